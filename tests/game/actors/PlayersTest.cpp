/*
 * Checks how the players manager fills its names from names.txt, hands them to bots and names the
 * real player, and how a nickname label follows its target. The fixture points an asset loader at
 * a temporary folder that is still empty after SetUp. A test of the list therefore writes the file
 * first, calls ReadNames, adds bots, and then calls InitializationAllPlayers. Queued random
 * integers fix which names are drawn, and the log shows how bad or missing input was reported.
 */
#include <fstream>
#include <string>

#include "ActorsFixture.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Random.h"
#include "engine/store/TempFolder.h"
#include "game/actors/Nickname.h"
#include "game/core/Session.h"

namespace {

// A content folder with a names list of `count` lines ("Name1".."NameN"), with or without a line
// feed after the last.
class Names : public test::ActorsFixture {
protected:
    // With 51 and no trailing feed the file holds 50 line feeds between 51 names. With the
    // trailing one it holds 51, and the reader sees a 52nd, empty name.
    void WriteNames(int count, bool trailingNewline) {
        std::ofstream out(content / "names.txt", std::ios::binary);
        for (int i = 1; i <= count; ++i) {
            out << "Name" << i;
            if (i < count || trailingNewline) out << '\n';
        }
    }
    void SetUp() override {
        ActorsFixture::SetUp();
        loader = std::make_unique<eng::AssetLoader>(content.path());
        BuildWorld();
        game::Session::Of(*scene).assets = loader.get();
        manager = scene->CreateObject("Players")->AddComponent<game::PlayersManager>();
    }
    // Wires up a bot by hand. Its label starts inactive, so a test can see that naming the bot
    // switches it on. Bots are named in the order they are added here, which decides who gets
    // which queued number.
    game::Player* Bot(const char* name) {
        eng::GameObject* o = scene->CreateObject(name);
        auto* p = o->AddComponent<game::Player>();
        eng::GameObject* label = scene->CreateObject("Name", o);
        p->_nicknameView = label->AddComponent<game::Nickname>();
        label->SetActive(false);
        manager->allPlayers.emplace_back(p);
        return p;
    }

    // Declared before the loader, so it is destroyed after it and the folder outlasts the loader
    // reading from it.
    TempFolder content;
    std::unique_ptr<eng::AssetLoader> loader;
    game::PlayersManager* manager = nullptr;
};

// Nothing is queued here, yet the result is fixed: draws start at index 50, and 51 names leave
// just that one. The second bot finds the name taken, so the search for a free one has to end by
// accepting a duplicate.
TEST_F(Names, FiftyOneNamesAlwaysGiveTheFiftyFirst) {
    WriteNames(51, false);
    manager->ReadNames();
    ASSERT_EQ(manager->playersNicknames.size(), 51u);
    game::Player* a = Bot("A");
    game::Player* b = Bot("B");
    manager->InitializationAllPlayers();
    EXPECT_EQ(a->nickname, "Name51");
    EXPECT_EQ(b->nickname, "Name51") << "bots may share a name";
    EXPECT_EQ(a->_nicknameView->text, "Name51");
    EXPECT_TRUE(a->_nicknameView->gameObject().activeSelf()) << "the label is shown";
}

// Queued integers are zero-based indexes, so 51 means the 52nd name. The first goes to A and the
// other two to B.
TEST_F(Names, ANameABotAlreadyWearsIsDrawnAgain) {
    WriteNames(53, false);
    manager->ReadNames();
    game::Player* a = Bot("A");
    game::Player* b = Bot("B");
    eng::Random::QueueInt(51);  // A: Name52
    eng::Random::QueueInt(51);  // B: Name52 again, worn by A: drawn again
    eng::Random::QueueInt(50);  // B: Name51
    manager->InitializationAllPlayers();
    EXPECT_EQ(a->nickname, "Name52");
    EXPECT_EQ(b->nickname, "Name51");
}

// The 51 names take indexes 0 to 50, which puts the empty one at 51, inside the range of the draw.
TEST_F(Names, ALineFeedAfterTheLastNameAddsAnEmptyOneThatCanBeDrawn) {
    WriteNames(51, true);
    manager->ReadNames();
    ASSERT_EQ(manager->playersNicknames.size(), 52u);
    EXPECT_EQ(manager->playersNicknames.back(), "");
    eng::Random::QueueInt(51);
    EXPECT_EQ(manager->GetRandomNickName(), "");
    eng::Random::QueueInt(50);
    EXPECT_EQ(manager->GetRandomNickName(), "Name51");
}

TEST_F(Names, CarriageReturnsStayPartOfTheName) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // ReadNames. The 100 line feeds make empty names 0 to 99, which puts Ann at 100 and Bo at 101.
    std::ofstream(content / "names.txt", std::ios::binary)
        << std::string(50 * 2, '\n').replace(0, 0, "") << "Ann\r\nBo";
    manager->ReadNames();
    ASSERT_EQ(manager->playersNicknames.size(), 102u);
    EXPECT_EQ(manager->playersNicknames[100], "Ann\r");
}

// Bytes that are not UTF-8 could be neither shown nor reported: such a line is left out, told with
// its line number, and the names after it move up one.
TEST_F(Names, LinesThatAreNotUtf8AreSkippedWithAWarning) {
    std::ofstream out(content / "names.txt", std::ios::binary);
    for (int i = 1; i <= 51; ++i) out << "Name" << i << '\n';
    // The bytes ff and fe never occur in UTF-8, and c3 needs a continuation byte that the line
    // feed is not. The last line is valid.
    out << "Bad\xff\xfeName\n"
        << "Half\xc3\n"
        << "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd";
    // Unlike a temporary stream, this one lives to the end of the test, so it must be closed or
    // ReadNames could miss buffered text.
    out.close();
    eng::Log::Clear();
    manager->ReadNames();
    // 54 lines less the two skipped ones. The last line of the file therefore lands at index 51.
    ASSERT_EQ(manager->playersNicknames.size(), 52u);
    EXPECT_EQ(manager->playersNicknames[50], "Name51");
    EXPECT_EQ(manager->playersNicknames[51], "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd");
    EXPECT_TRUE(eng::Log::Contains("names.txt line 52", eng::LogLevel::Warning));
    EXPECT_TRUE(eng::Log::Contains("names.txt line 53", eng::LogLevel::Warning));
}

TEST_F(Names, AMissingListIsReportedAndLeavesTheNamesUnset) {
    manager->ReadNames();
    EXPECT_TRUE(manager->playersNicknames.empty());
    EXPECT_TRUE(eng::Log::Contains("names", eng::LogLevel::Error));
    // Naming must also get through an empty list, where there is no index to draw.
    game::Player* a = Bot("A");
    manager->InitializationAllPlayers();
    EXPECT_EQ(a->nickname, "");
}

TEST_F(Names, TheRealPlayerIsNamedFromTheEnvironment) {
    struct Case {
        const char* name;
        const char* language;
        const char* shown;
    };
    // A placeholder name is replaced by a word for "you" in the languages that have one here. An
    // ordinary name, or a language without such a word, leaves the name as it is.
    const Case cases[] = {{"Player", "en", "Player"},
                          {"anonymous", "tr", "Siz"},
                          {"unauthorized", "ru", "Ты"},
                          {"anonymous", "en", "You"},
                          {"anonymous", "de", "anonymous"}};
    manager->allPlayers.emplace_back(player);
    for (const Case& c : cases) {
        game::Session::Of(*scene).playerName = c.name;
        game::Session::Of(*scene).language = c.language;
        manager->InitializationOnlyPlayer();
        EXPECT_EQ(player->nickname, c.shown) << c.name << " " << c.language;
    }
    // The test never sets realPlayer: the manager has to find it among allPlayers.
    EXPECT_EQ(manager->realPlayer.get(), player);
    EXPECT_EQ(manager->GetRealPlayerPosition(), root->transform().position());
}

TEST_F(Names, TheLabelFloatsOverItsCharacter) {
    eng::GameObject* label = scene->CreateObject("Label");
    auto* nick = label->AddComponent<game::Nickname>();
    nick->target = root;
    nick->heightOffset = 2.f;
    root->transform().SetPosition({3, 0.92f, -2});
    // The expected height is 0.92 + 2 = 2.92. The tolerance leaves room for a label that has not
    // quite arrived.
    Step(2);
    EXPECT_LT(glm::length(label->transform().position() - eng::Vec3(3, 2.92f, -2)), 0.05f);
}

}  // namespace
