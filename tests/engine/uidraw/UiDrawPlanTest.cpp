// What the interface's GL painter draws, worked out without GL: scissor boxes in GL's bottom-up
// pixels, commands that cannot show left out (their indices too), and every list's vertices reached
// through the place its commands' attributes start (no base-vertex draws in the browser).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "engine/uidraw/UiDrawPlan.h"

using namespace eng;

namespace eng {
// gtest finds this printer by argument-dependent lookup, so it has to sit in the namespace of the
// type. The bracket and parenthesis show a half-open range: [5, 6) is vertex 5 alone.
void PrintTo(const VertexRange& r, std::ostream* os) {
    *os << "[" << r.first << ", " << r.end << ")";
}
void PrintTo(const ScissorBox& b, std::ostream* os) {
    *os << "(" << b.x << ", " << b.y << ") " << b.width << "x" << b.height;
}
}  // namespace eng

namespace {

// Turns a small number into a texture handle that is compared but not dereferenced. The numbers
// differ per texture so that a step carrying the wrong one shows up.
ImTextureID Texture(intptr_t name) {
    return reinterpret_cast<ImTextureID>(name);
}

// Fills in one draw command as ImGui would leave it. Fields not set here, the callback among them,
// keep what ImDrawCmd's constructor gives them, which is zero. The default clip is the whole
// 640x360 screen.
ImDrawCmd Command(unsigned count, unsigned idxOffset, unsigned vtxOffset, intptr_t texture,
                  ImVec4 clip = {0.f, 0.f, 640.f, 360.f}) {
    ImDrawCmd c;
    c.ClipRect = clip;
    c.TextureId = Texture(texture);
    c.VtxOffset = vtxOffset;
    c.IdxOffset = idxOffset;
    c.ElemCount = count;
    return c;
}

// Marks each vertex with its origin: x holds the list's tag and y its place in the list. A vertex
// found through the plan can then be told from its neighbours and from those of the other list.
void Vertices(ImDrawList& list, int n, float tag) {
    for (int i = 0; i < n; ++i) {
        ImDrawVert v;
        v.pos = {tag, static_cast<float>(i)};
        v.uv = {0.f, 0.f};
        v.col = IM_COL32_WHITE;
        list.VtxBuffer.push_back(v);
    }
}

void Indices(ImDrawList& list, std::initializer_list<ImDrawIdx> indices) {
    for (ImDrawIdx i : indices) list.IdxBuffer.push_back(i);
}

// Stands in for a user callback. The test compares its address and does not need it to run.
void Noop(const ImDrawList*, const ImDrawCmd*) {}

}  // namespace

TEST(UiDrawPlan, ScissorBoxesCountFromTheBottomAndDropWhatCannotShow) {
    // An empty box means that the command cannot show and has to be dropped.
    struct Case {
        const char* what;
        ImVec4 clip;
        ImVec2 origin, scale;
        std::optional<ScissorBox> box;
    };
    // The clip is (left, top, right, bottom) from the top, the box counts from the bottom. For
    // {10, 20, 110, 70} the bottom is 360 - 70 = 290. With origin (100, 50) and scale 2, {110, 60,
    // 160, 110} becomes 20..120 both ways, so y is 360 - 120 = 240. For the fractions, 360 - 40.2
    // = 319.8 is cut to 319 and the height 19.8 to 19. A box that hangs off the left keeps its
    // negative x, and one that merely touches an edge from outside is dropped.
    const Case cases[] = {
        {"the whole screen", {0, 0, 640, 360}, {0, 0}, {1, 1}, ScissorBox{0, 0, 640, 360}},
        {"a box near the top", {10, 20, 110, 70}, {0, 0}, {1, 1}, ScissorBox{10, 290, 100, 50}},
        {"moved by the display and scaled",
         {110, 60, 160, 110},
         {100, 50},
         {2, 2},
         ScissorBox{20, 240, 100, 100}},
        {"fractions cut towards zero",
         {10.6f, 20.4f, 30.9f, 40.2f},
         {0, 0},
         {1, 1},
         ScissorBox{10, 319, 20, 19}},
        {"partly off the left", {-20, 0, 30, 10}, {0, 0}, {1, 1}, ScissorBox{-20, 350, 50, 10}},
        {"no width", {50, 50, 50, 80}, {0, 0}, {1, 1}, std::nullopt},
        {"upside down", {60, 50, 40, 80}, {0, 0}, {1, 1}, std::nullopt},
        {"wholly right of the screen", {640, 0, 700, 50}, {0, 0}, {1, 1}, std::nullopt},
        {"wholly above the screen", {0, -50, 100, 0}, {0, 0}, {1, 1}, std::nullopt},
        {"wholly below the screen", {0, 360, 100, 400}, {0, 0}, {1, 1}, std::nullopt},
        {"off once scaled", {330, 0, 400, 10}, {0, 0}, {2, 2}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.box, UiDrawPlan::Scissor(c.clip, c.origin, c.scale, 640, 360)) << c.what;
    }
}

TEST(UiDrawPlan, JoinsTheListsAndReachesEachCommandsOwnVertices) {
    // The lists get no shared ImGui data, so the test fills their buffers by hand instead of
    // calling ImGui's drawing functions.
    ImDrawList first(nullptr), second(nullptr);
    Vertices(first, 5, 1.f);
    // Twelve indices in three runs: 0-5 for the first command, 6-8 for the one off the screen and
    // 9-11 for the last. Leaving out the middle run moves the last one down to 6 in the plan.
    Indices(first, {0, 1, 2, 0, 2, 3, 0, 1, 2, 1, 2, 0});
    first.CmdBuffer.push_back(Command(6, 0, 0, 7));
    first.CmdBuffer.push_back(Command(0, 6, 0, 7));                             // nothing to draw
    first.CmdBuffer.push_back(Command(3, 6, 2, 8, {700.f, 0.f, 800.f, 10.f}));  // off the screen
    first.CmdBuffer.push_back(Command(3, 9, 2, 8));  // past 64K it would start here
    Vertices(second, 4, 2.f);
    Indices(second, {2, 1, 0});
    // A callback has no elements either, yet it must stay in the plan, unlike the empty command in
    // the first list.
    ImDrawCmd callback = Command(0, 0, 0, 0);
    callback.UserCallback = &Noop;
    second.CmdBuffer.push_back(callback);
    second.CmdBuffer.push_back(Command(3, 0, 1, 9, {10.f, 20.f, 110.f, 70.f}));

    // The draw data only points at these lists, and the plan's steps point back into them, so they
    // have to outlive both.
    ImDrawList* lists[] = {&first, &second};
    ImDrawData data;
    data.Valid = true;
    data.CmdLists = lists;
    data.CmdListsCount = 2;
    data.DisplayPos = {0.f, 0.f};
    data.DisplaySize = {640.f, 360.f};
    data.FramebufferScale = {1.f, 1.f};

    UiDrawPlan plan;
    plan.Build(data);
    EXPECT_EQ(640, plan.width());
    EXPECT_EQ(360, plan.height());
    std::vector<ImDrawVert> vertices;
    plan.CopyVertices(vertices);
    ASSERT_EQ(9u, vertices.size());
    EXPECT_TRUE(plan.ChangedSince(vertices).empty());
    ASSERT_EQ(12u, plan.indices().size()) << "only the indices drawn, of 15";
    ASSERT_EQ(4u, plan.steps().size());
    struct Want {
        ImTextureID texture;
        unsigned count;
        size_t firstIndex, firstVertex;
        ScissorBox scissor;
    };
    // The first vertex is the list's start plus the command's own offset: the second list starts
    // at 5, so its command with offset 1 gets 6. The first index counts the indices kept so far: 6
    // + 3 = 9 for the last step. The callback's row just keeps the places aligned.
    const Want want[] = {{Texture(7), 6, 0, 0, {0, 0, 640, 360}},
                         {Texture(8), 3, 6, 2, {0, 0, 640, 360}},
                         {nullptr, 0, 0, 0, {}},
                         {Texture(9), 3, 9, 6, {10, 290, 100, 50}}};
    const ImDrawList* owner[] = {&first, &first, &second, &second};
    const ImDrawCmd* source[] = {&first.CmdBuffer[0], &first.CmdBuffer[3], &second.CmdBuffer[0],
                                 &second.CmdBuffer[1]};
    for (size_t s = 0; s < plan.steps().size(); ++s) {
        const UiDrawStep& step = plan.steps()[s];
        SCOPED_TRACE(testing::Message() << "step " << s);
        // A callback step is checked by its function, list and command, which is what is needed to
        // call it. Its drawing fields are not compared.
        if (s == 2) {
            EXPECT_EQ(&Noop, step.callback);
            EXPECT_EQ(&second, step.list);
            EXPECT_EQ(source[s], step.command);
            continue;
        }
        EXPECT_EQ(nullptr, step.callback);
        EXPECT_EQ(want[s].texture, step.texture);
        EXPECT_EQ(want[s].count, step.count);
        EXPECT_EQ(want[s].firstIndex, step.firstIndex);
        EXPECT_EQ(want[s].firstVertex, step.firstVertex);
        EXPECT_EQ(want[s].scissor, step.scissor);
        // Each index drawn reaches the very vertex the command meant in its own list.
        const ImDrawCmd& cmd = *source[s];
        // For step 1 and k = 0 the command means vertex 2 + 1 = 3 of the first list, and the plan
        // has to get there from firstVertex 2. For step 3 and k = 0 it is vertex 1 + 2 = 3 of the
        // second list, which is 5 + 3 = 8 in the joined buffer.
        for (unsigned k = 0; k < step.count; ++k) {
            const ImDrawVert& got = vertices[step.firstVertex + plan.indices()[step.firstIndex + k]];
            const ImDrawVert& meant = owner[s]->VtxBuffer[static_cast<int>(
                cmd.VtxOffset + owner[s]->IdxBuffer[static_cast<int>(cmd.IdxOffset + k)])];
            EXPECT_EQ(meant.pos.x, got.pos.x);
            EXPECT_EQ(meant.pos.y, got.pos.y);
        }
    }

    // The same plan is built again, so the four steps and nine vertices of the frame before have
    // to be gone.
    data.DisplaySize = {0.f, 360.f};  // a minimised window
    plan.Build(data);
    EXPECT_TRUE(plan.steps().empty());
    EXPECT_EQ(0u, plan.vertexCount());
}

TEST(UiDrawPlan, FindsTheVerticesThatChangedSinceAnUpload) {
    ImDrawList first(nullptr), second(nullptr);
    Vertices(first, 4, 1.f);
    Indices(first, {0, 1, 2});
    first.CmdBuffer.push_back(Command(3, 0, 0, 7));
    // The second list has vertices but no commands. Its vertices still count towards the eight, so
    // a vertex's place does not depend on what is drawn.
    Vertices(second, 4, 2.f);
    ImDrawList* lists[] = {&first, &second};
    ImDrawData data;
    data.CmdLists = lists;
    data.CmdListsCount = 2;
    data.DisplaySize = {640.f, 360.f};
    data.FramebufferScale = {1.f, 1.f};
    UiDrawPlan plan;
    plan.Build(data);
    std::vector<ImDrawVert> now;
    plan.CopyVertices(now);
    ASSERT_EQ(8u, now.size());

    // What the buffer held against the lists as they are now (vertices 0-3 in the first list, 4-7
    // in the second).
    struct Case {
        const char* what;
        std::function<void(std::vector<ImDrawVert>&)> held;
        VertexRange changed;
    };
    // The inner lambda copies the positions, so the edit stays valid inside the std::function
    // after this call has returned.
    const auto recolour = [](std::vector<size_t> at) {
        return [at](std::vector<ImDrawVert>& v) {
            for (size_t i : at) v[i].col = IM_COL32_BLACK;
        };
    };
    // One range has to cover everything that differs, with whatever lies between: changes at 2 and
    // 6 give [2, 7). A vertex missing from the held ones counts as changed. When the counts differ
    // and a change is found, the range runs to the end: with nine held and vertex 3 changed it is
    // [3, 8), not [3, 4).
    const Case cases[] = {
        {"the same", [](auto&) {}, {}},
        {"one in the second list", recolour({5}), {5, 6}},
        {"one in each list", recolour({2, 6}), {2, 7}},
        {"the first and the last", recolour({0, 7}), {0, 8}},
        {"one fewer held", [](auto& v) { v.pop_back(); }, {7, 8}},
        {"more held, the rest the same", [](auto& v) { v.push_back(v.back()); }, {}},
        {"more held and one changed", [&](auto& v) { recolour({3})(v), v.push_back(v.back()); }, {3, 8}},
        {"nothing held", [](auto& v) { v.clear(); }, {0, 8}},
    };
    for (const Case& c : cases) {
        std::vector<ImDrawVert> held = now;
        c.held(held);
        const VertexRange changed = plan.ChangedSince(held);
        EXPECT_EQ(c.changed, changed) << c.what;
        // Copying just those makes the held vertices the lists' own.
        plan.CopyVertices(held, changed);
        // The copy also has to set the size: it grows from 0 or 7 to 8 and shrinks from 9, even
        // where the changed range is empty.
        ASSERT_EQ(now.size(), held.size()) << c.what;
        EXPECT_EQ(0, std::memcmp(now.data(), held.data(), now.size() * sizeof(ImDrawVert))) << c.what;
    }
}
