/*
 * Tests how content is read from a root folder: entry files gathered from a directory tree, single
 * text and JSON files, and paths or links that lead out of the root. The shared fixture's loader
 * reads fixed test data, while the link and nesting tests write their own folder first and then
 * build a loader on it. A refusal shows up twice, as an empty result and as an error line in the
 * static log, so the tests check the return value and then search the log for the path.
 */
#include <cstdlib>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/store/TempFolder.h"

using namespace eng;

namespace {

class AssetLoaderTest : public ::testing::Test {
protected:
    // The print level is static and outlives the test, so TearDown has to set it back. It sets
    // Info outright and does not restore whatever level was there before.
    void SetUp() override { Log::SetPrintLevel(LogLevel::Error); }
    void TearDown() override { Log::SetPrintLevel(LogLevel::Info); }
    AssetLoader loader{GREENPLOT_TEST_DATA_DIR "/data/content"};
};

// Flattens each entry to class:id@file, such as Seed:1@GameData/Items/a_seeds.json, so that one
// vector comparison covers class, id, source file and order. The id is written as JSON text, so a
// string id would keep its quotes, and at() throws for an entry without an id.
std::vector<std::string> Ids(const std::vector<AssetEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.className + ":" + e.fields.at("id").dump() + "@" + e.file);
    return out;
}

}  // namespace

TEST_F(AssetLoaderTest, LoadAllReadsFilesInNameOrderAndSkipsBadFilesAndEntries) {
    const auto entries = loader.LoadAll("GameData/Items");
    // d_mixed.json still gives one entry although three others in it are logged below, so a bad
    // entry does not cost the whole file. c_broken.json gives none, and the last line shows that
    // subfolders are read too.
    const std::vector<std::string> expected = {
        "Seed:1@GameData/Items/a_seeds.json",
        "Seed:2@GameData/Items/a_seeds.json",
        "Vegetable:3@GameData/Items/b_carrot.json",
        "Item:0@GameData/Items/d_mixed.json",
        "SprinklerItem:8@GameData/Items/more/e_sprinkler.json",
    };
    EXPECT_EQ(expected, Ids(entries));
    // The class is the entry's kind, not one of its fields.
    for (const auto& e : entries) EXPECT_FALSE(e.fields.contains("class"));
    EXPECT_EQ("Carrot", entries[2].fields.at("itemName"));

    EXPECT_TRUE(Log::Contains("GameData/Items/c_broken.json", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("GameData/Items/d_mixed.json' entry 1", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("GameData/Items/d_mixed.json' entry 2", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("GameData/Items/d_mixed.json' entry 3", LogLevel::Error));
    EXPECT_FALSE(Log::Contains("notes.txt"));
}

TEST_F(AssetLoaderTest, LoadAllKeepsOnlyTheAskedClasses) {
    const auto entries = loader.LoadAll("GameData/Items", {"Vegetable", "SprinklerItem"});
    // Of the folder's five entries only two have an asked class. ASSERT ends the test on another
    // count, before the indexing below could run past the end.
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ("Vegetable", entries[0].className);
    EXPECT_EQ("SprinklerItem", entries[1].className);
    EXPECT_FLOAT_EQ(2.5f, entries[1].fields.at("range").get<float>());
}

TEST_F(AssetLoaderTest, MissingOrEscapingPathsAreLoggedAndGiveNothing) {
    EXPECT_TRUE(loader.LoadAll("GameData/Nothing").empty());
    EXPECT_TRUE(Log::Contains("GameData/Nothing", LogLevel::Error));
    // This path leads back to the very folder the first test reads, yet it must give nothing:
    // leaving the root is refused even when the path comes back in.
    EXPECT_TRUE(loader.LoadAll("../content/GameData/Items").empty());
    EXPECT_FALSE(loader.LoadText("../data/content/names").has_value());
    // With std::filesystem, joining an absolute path to a root drops the root, so this case is
    // different from climbing out with dots.
    EXPECT_FALSE(loader.LoadText("/etc/hostname").has_value());
    EXPECT_FALSE(loader.LoadJson("Scene/../../content/Scene/Tiny").has_value());
    EXPECT_TRUE(Log::Contains("not a path inside the content folder", LogLevel::Error));
}

// A link in the content folder may point within it; one that leads outside is refused with its path,
// whatever reads through it.
TEST_F(AssetLoaderTest, LinksLeadingOutsideTheContentFolderAreRefused) {
    namespace fs = std::filesystem;
    TempFolder outside, content;
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // loader opens the file.
    std::ofstream(outside / "secret.txt") << "root:x:0:0";
    std::ofstream(outside / "secret.json") << R"([{"class": "Seed", "id": 9}])";
    std::ofstream(outside / "secret.wav") << "RIFF";
    fs::create_directories(content / "GameData/Items");
    fs::create_directories(content / "Audio");
    std::ofstream(content / "names.txt") << "Alpha\nBravo";
    fs::create_symlink(outside / "secret.txt", content / "passwd.txt");
    // The target is a well-formed Seed entry, so following the link would make LoadAll return it.
    // The empty result below therefore means refusal and not a parse failure.
    fs::create_symlink(outside / "secret.json", content / "GameData/Items/leak.json");
    fs::create_symlink(outside.path(), content / "GameData/Items/linked");
    fs::create_symlink(outside.path(), content / "Elsewhere");
    fs::create_symlink(outside / "secret.wav", content / "Audio/Leak.wav");
    fs::create_symlink(content / "names.txt", content / "again.txt");
    AssetLoader links(content.path());

    // Cleared after the links are set up, so that the matches below can only come from the loads
    // in this test.
    Log::Clear();
    EXPECT_FALSE(links.LoadText("passwd").has_value());
    EXPECT_TRUE(Log::Contains("'" + (outside / "secret.txt").string() + "', outside the content folder",
                              LogLevel::Error));
    EXPECT_TRUE(links.LoadAll("GameData/Items").empty());
    EXPECT_TRUE(Log::Contains("GameData/Items/leak.json", LogLevel::Error));
    EXPECT_FALSE(links.LoadJson("Elsewhere/secret").has_value());
    EXPECT_TRUE(Log::Contains("Elsewhere/secret.json", LogLevel::Error));
    // Four bytes are no complete sound, so a null clip alone could also mean a failed decode. The
    // log line with the target's path tells the two apart.
    EXPECT_EQ(links.LoadClip("Audio/Leak"), nullptr);
    EXPECT_TRUE(Log::Contains("'" + (outside / "secret.wav").string() + "', outside", LogLevel::Error));
    EXPECT_EQ(links.LoadText("again").value_or(""), "Alpha\nBravo") << "a link within the folder is fine";
}

TEST_F(AssetLoaderTest, LoadTextAndLoadJsonByPathWithoutExtension) {
    EXPECT_EQ("Alpha\nBravo\nCharlie\n", loader.LoadText("names").value_or(""));
    EXPECT_FALSE(loader.LoadText("nicknames").has_value());
    EXPECT_TRUE(Log::Contains("nicknames", LogLevel::Error));

    auto scene = loader.LoadJson("Scene/Tiny");
    ASSERT_TRUE(scene.has_value());
    EXPECT_TRUE(scene->is_array());
    EXPECT_FALSE(loader.LoadJson("GameData/Items/c_broken").has_value());
    EXPECT_TRUE(Log::Contains("GameData/Items/c_broken.json", LogLevel::Error));
}

// Text nested deeper than any authored file is refused with its file and line, never recursed
// into: copying or reading such a value would exhaust the stack.
TEST_F(AssetLoaderTest, DeeplyNestedFilesAreRefusedWithTheirFile) {
    // mkdtemp overwrites the X characters in place with the name it made, so this must be a
    // writable array and not a pointer to a literal.
    char pattern[] = "/tmp/greenplot-assets-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path root = pattern;
    std::filesystem::create_directories(root / "GameData/Items");
    // Builds one entry whose x field is nested to the given depth: nested(2, "[", "]") gives
    // {"class":"Seed","id":1,"x":[[0]]}. The entry's own object adds one more level.
    const auto nested = [](size_t levels, const char* open, const char* close) {
        std::string text = "{\"class\":\"Seed\",\"id\":1,\"x\":";
        for (size_t i = 0; i < levels; ++i) text += open;
        text += "0";
        for (size_t i = 0; i < levels; ++i) text += close;
        return text + "}";
    };
    struct Case {
        const char* file;
        std::string text;
        bool loads;
    };
    // The limit has to lie between the 200 levels that load and the 5000 that do not. Brackets
    // inside a string are not nesting, so 5000 of them must still load.
    const Case cases[] = {
        {"arrays5000.json", nested(5000, "[", "]"), false},
        {"arrays200000.json", nested(200000, "[", "]"), false},
        {"objects5000.json", nested(5000, "{\"a\":", "}"), false},
        {"brackets-in-strings.json", "{\"class\":\"Seed\",\"id\":2,\"x\":\"" + std::string(5000, '[') + "\"}",
         true},
        {"shallow.json", nested(200, "[", "]"), true},
    };
    for (const Case& c : cases) std::ofstream(root / "GameData/Items" / c.file) << c.text;
    AssetLoader deep{root};
    // Turns off printing only: the refusals are still recorded, as the Log::Contains checks below
    // rely on.
    Log::SetPrinting(false);
    const auto entries = deep.LoadAll("GameData/Items");
    Log::SetPrinting(true);
    std::set<std::string> loaded;
    for (const auto& e : entries) loaded.insert(e.file);
    for (const Case& c : cases) {
        const std::string name = std::string("GameData/Items/") + c.file;
        EXPECT_EQ(loaded.count(name), c.loads ? 1u : 0u) << c.file;
        if (!c.loads) {
            EXPECT_TRUE(Log::Contains("'" + name + "': not valid JSON: nested deeper", LogLevel::Error))
                << c.file;
        }
    }
    // The checks in the loop are EXPECT, which lets the test run on, so the folder is removed even
    // when one of them fails.
    std::filesystem::remove_all(root);
}
