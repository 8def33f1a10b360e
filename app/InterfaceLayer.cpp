/*
 * Runs the interface's draw lists through the window's hooks and gives a focused text field the
 * keyboard. Changed may build the lists before a frame to see whether they differ from the shown
 * ones; BuildForFrame then reuses those or builds new ones, Prepare does the GL work and Draw puts
 * the result over the world. The digest fields and prebuilt_ carry that decision from one hook to
 * the next, and prepareMs_ adds up the time of the drawing steps. The hooks and the icon source
 * hold a pointer to this object, so they may run only while it lives.
 */
#include "app/InterfaceLayer.h"

#include <imgui.h>

#include "app/GameApp.h"
#include "app/Screenshot.h"
#include "app/WindowRunner.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/UiSystem.h"
#include "engine/uidraw/SpriteArt.h"

namespace app {

InterfaceLayer::InterfaceLayer(GameApp& app, WindowRunner& window)
    : app_(app), window_(window), ui_(std::make_unique<eng::UiRenderer>()) {
    ui_->Init(true);
    window.buildInterface = [this](glm::ivec2 pixels) { BuildForFrame(pixels); };
    window.prepareInterface = [this](glm::ivec2) { Prepare(); };
    window.drawInterface = [this](glm::ivec2 pixels) { Draw(pixels); };
    window.eventFilter = [this](const SDL_Event& e) { return Filter(e); };
    // The package's desktop icon is one of these pictures, taken from the game itself.
    app.console().Register("icon", "icon NAME FILE", [this](const eng::CommandArgs& a) {
        if (a.size() != 2) return eng::CommandResult::BadUsage();
        const std::vector<uint8_t> pixels = icons_.ReadCell(a[0]);
        // An unknown name and an atlas that was not built both end here, before any file is
        // written.
        if (pixels.empty())
            return eng::CommandResult::Error("no rendered picture named '" + std::string(a[0]) + "'");
        std::string error;
        if (!Screenshot::SaveRgba(std::string(a[1]), eng::IconAtlas::kCell, eng::IconAtlas::kCell,
                                  pixels.data(), error))
            return eng::CommandResult::Error(error);
        return eng::CommandResult::Ok();
    });
    window.interfaceChanged = [this] { return Changed(); };
}

// The sprite source and the icon command both capture this object, while their holders can outlive
// it. The source is dropped, and the command name gets a handler that captures nothing.
InterfaceLayer::~InterfaceLayer() {
    eng::SpriteArt::SetSource(nullptr);
    app_.console().Register("icon", "icon NAME FILE",
                            [](const eng::CommandArgs&) { return eng::CommandResult::NotAvailable(); });
}

// Must follow the building of the scene, whose asset system, meshes and materials it reads. The
// sprite source is installed last, so a missing list or a failed build returns with the drawn
// pictures still in use.
void InterfaceLayer::BuildIcons() {
    const eng::AssetSystem* system = app_.scene().GetSystem<eng::AssetSystem>();
    const eng::AssetLoader* assets = system ? &system->loader() : nullptr;
    const auto list = assets ? assets->LoadJson("UI/Icons") : std::nullopt;
    if (!list) return;
    const uint64_t start = SDL_GetPerformanceCounter();
    auto& world = eng::RenderWorld::Of(app_.scene());
    const std::vector<eng::IconModel> models =
        eng::IconAtlas::FromList(*list, world.meshes(), world.materials());
    std::string error;
    if (!icons_.Build(models, error)) {
        eng::Log::Warning("icons: the drawn pictures stay: {}", error);
        return;
    }
    const double ms = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                      static_cast<double>(SDL_GetPerformanceFrequency());
    eng::Log::Info("icons: {} rendered from their models in {:.1f} ms", icons_.count(), ms);
    eng::SpriteArt::SetSource([this](std::string_view name, eng::SpriteTexture& out) {
        const eng::IconAtlas::Cell* cell = icons_.Find(name);
        // False tells the caller that the atlas has no such picture, so the drawn one stays.
        if (!cell) return false;
        // The texture name is a small integer, widened to pointer size before it becomes an
        // ImTextureID.
        out.texture = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(icons_.texture()));
        out.uv0 = {cell->uv0.x, cell->uv0.y};
        out.uv1 = {cell->uv1.x, cell->uv1.y};
        return true;
    });
}

namespace {
// FNV-1a over the draw lists: what the interface would put on screen, to the byte.
uint64_t Digest(const ImDrawData* data) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* bytes, size_t n) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    if (!data) return h;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        // ImGui's Size counts elements, not bytes, hence the multiplication.
        mix(list->VtxBuffer.Data, static_cast<size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert));
        mix(list->IdxBuffer.Data, static_cast<size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
        // The same vertices can look different under another clip rectangle or texture, so these
        // are mixed in as well. They go in field by field, which keeps the command's other members
        // out of the digest.
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            mix(&cmd.ClipRect, sizeof(cmd.ClipRect));
            mix(&cmd.TextureId, sizeof(cmd.TextureId));
            mix(&cmd.ElemCount, sizeof(cmd.ElemCount));
        }
    }
    // Zero is kept free because shownDigest_ uses it for "not known".
    return h == 0 ? 1 : h;
}
}  // namespace

void InterfaceLayer::Build(glm::ivec2 pixels, uint64_t now) {
    const double tick = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    const glm::ivec2 size = window_.window().size();
    const eng::Vec2 windowSize{static_cast<float>(size.x), static_cast<float>(size.y)};
    // Drawable pixels per window unit: 2560 pixels across a window 1280 wide give 2. A window
    // without an area gets 1 instead of a division by zero.
    const eng::Vec2 scale = size.x > 0 && size.y > 0
                                ? eng::Vec2{pixels.x / windowSize.x, pixels.y / windowSize.y}
                                : eng::Vec2{1.f};
    // Seconds since the last build, whether or not that build was drawn; the first build gets 0.
    // Tick is in milliseconds, hence the division by 1000.
    const double dt = lastDraw_ ? static_cast<double>(now - lastDraw_) * tick / 1000.0 : 0.0;
    lastDraw_ = now;
    ui_->BuildFrame(&app_.scene(), windowSize, scale, dt, {&app_.console().buffer(), showFrameTimes_});
}

bool InterfaceLayer::Changed() {
    Build(window_.window().drawableSize(), SDL_GetPerformanceCounter());
    // Lists kept from the last frame are the ones digested then.
    const bool kept = shownDigest_ != 0 && ui_->listsBuilt() == digestedLists_;
    // Hashing every vertex is the costly part, so the old digest serves again when the renderer
    // has built no new lists since it was taken.
    const uint64_t digest = kept ? shownDigest_ : Digest(ui_->drawData());
    digestedLists_ = ui_->listsBuilt();
    // Only a changed interface is drawn, at once, from these lists.
    prebuilt_ = digest != shownDigest_;
    // When nothing changed this stores the same value again; when something did, BuildForFrame is
    // expected to show these very lists.
    shownDigest_ = digest;
    return prebuilt_;
}

void InterfaceLayer::BuildForFrame(glm::ivec2 pixels) {
    const uint64_t start = SDL_GetPerformanceCounter();
    const double tick = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    // A frame drawn without a check first leaves what is shown unknown to the next check.
    if (!prebuilt_) {
        Build(pixels, start);
        // Digest never returns 0, so the next call of Changed is bound to report a change and
        // digest the lists afresh.
        shownDigest_ = 0;
    }
    prebuilt_ = false;
    // Assigned, not added: this starts the frame's sum, which Prepare adds to and Draw reads and
    // clears. Building done earlier in Changed is not part of it.
    prepareMs_ = static_cast<double>(SDL_GetPerformanceCounter() - start) * tick;
}

void InterfaceLayer::Prepare() {
    const uint64_t start = SDL_GetPerformanceCounter();
    const double tick = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    ui_->PrepareGl();
    prepareMs_ += static_cast<double>(SDL_GetPerformanceCounter() - start) * tick;
}

void InterfaceLayer::Draw(glm::ivec2 pixels) {
    const uint64_t start = SDL_GetPerformanceCounter();
    const double tick = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    ui_->RenderGl();
    const float uiMs =
        static_cast<float>(prepareMs_ + static_cast<double>(SDL_GetPerformanceCounter() - start) * tick);
    prepareMs_ = 0.0;

    // The window's own account of the frame before this one, with this frame's interface share.
    const auto last = window_.frameTimes().Summarize(1);
    // No entry is added until the window has a finished frame to report. With a single frame, the
    // median is that frame's own time.
    if (last.frames == 1) {
        const float total = static_cast<float>(last.p50);
        const float draw = static_cast<float>(last.drawShare) * total;
        // The shares are fractions of the total. With 16 ms in all, a logic share of 0.25, a draw
        // share of 0.5 and 2 ms of interface, the entry is 4, 6, 2 and 16. The interface time
        // comes from a later frame than the draw time and can exceed it, so the difference is held
        // at 0.
        ui_->frameHistory().Add(
            {static_cast<float>(last.logicShare) * total, std::max(0.f, draw - uiMs), uiMs, total});
    }
}

bool InterfaceLayer::Filter(const SDL_Event& event) {
    // Tested before the console and the text field, so F3 works while either has the keyboard.
    // Ignoring repeats makes a held key toggle once.
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F3 && !event.key.repeat) {
        showFrameTimes_ = !showFrameTimes_;
        return true;
    }
    if (app_.console().buffer().open()) return false;  // the panel takes the keyboard
    eng::UiSystem* ui = app_.scene().GetSystem<eng::UiSystem>();
    // SDL's text input follows the focus at the next event: it is stopped here once no field is
    // focused, and started below when one is.
    if (!ui || !ui->focusedField()) {
        if (SDL_IsTextInputActive()) SDL_StopTextInput();
        return false;
    }
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
    switch (event.type) {
        // Characters arrive as text events, already shaped by the keyboard layout; the key events
        // below serve only for editing and leaving the field.
        case SDL_TEXTINPUT:
            ui->TypeText(event.text.text);
            return true;
        case SDL_KEYDOWN:
            switch (event.key.keysym.scancode) {
                case SDL_SCANCODE_BACKSPACE:
                    ui->Backspace();
                    break;
                case SDL_SCANCODE_RETURN:
                case SDL_SCANCODE_KP_ENTER:
                    // Submitting comes first, while the field still has the focus; Escape leaves
                    // without it.
                    ui->Submit();
                    ui->Focus(nullptr);
                    break;
                case SDL_SCANCODE_ESCAPE:
                    ui->Focus(nullptr);
                    break;
                case SDL_SCANCODE_GRAVE:
                    return false;  // the console key still opens the panel
                default:
                    break;
            }
            return true;  // typing into a field must not also steer the game
        case SDL_KEYUP:
            return true;
        // Mouse, touch and window events still go on while a field is focused.
        default:
            return false;
    }
}

}  // namespace app
