// The executable from the outside: options, headless scripts, exit statuses, no display.
#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct Ran {
    int status = -1;
    std::string out, err;
    std::vector<std::string> outLines() const {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
};

class Executable : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/greenplot-app-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Runs the game in the test's folder with `args` (shell words), `input` on standard input.
    // `store` is the store option, given last.
    Ran Run(const std::string& args, const std::string& input = "", const std::string& env = "",
            const std::string& store = "--store store.db") {
        Write("stdin.txt", input);
        const std::string command = "cd '" + dir_.string() + "' && " + env + " '" GREENPLOT_EXE "' " + args +
                                    " " + store + " < stdin.txt > out.txt 2> err.txt";
        const int raw = std::system(command.c_str());
        Ran r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Read(dir_ / "out.txt");
        r.err = Read(dir_ / "err.txt");
        return r;
    }

    fs::path dir_;
};

TEST_F(Executable, HeadlessScriptStatePrintsOneJsonLine) {
    Write("s.txt", "# a short run\nframes 2\n\nstate\nquit\nbogus\n");
    const Ran r = Run("--headless --script s.txt --seed 7");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.outLines();
    ASSERT_EQ(lines.size(), 1u) << r.out;
    const auto j = nlohmann::json::parse(lines[0]);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j.size(), 2u);
    EXPECT_TRUE(j.contains("save") && j["save"].is_object());
    EXPECT_TRUE(j.contains("live") && j["live"].is_object());
}

TEST_F(Executable, HeadlessFramesFollowTheFixedStep) {
    struct Case {
        const char* args;
        int frames;
    };
    for (const Case c :
         {Case{"--headless", 60}, Case{"--headless --dt 0.5", 2}, Case{"--headless --script -", 60}}) {
        const Ran r = Run(c.args, "wait 1\ntime\n");
        ASSERT_EQ(r.status, 0) << c.args << "\n" << r.err;
        const auto lines = r.outLines();
        ASSERT_EQ(lines.size(), 1u) << c.args;
        EXPECT_EQ(nlohmann::json::parse(lines[0])["frame"], c.frames) << c.args;
    }
}

TEST_F(Executable, FailingLineExitsWithTwoNamingTheLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"frames 1\n# comment\nbogus\nstate\n", "line 3: unknown command 'bogus'"},
        {"frames x\n", "line 1: frames: expected a whole number"},
        {"\nwait -1\n", "line 2: wait: expected seconds"},
        {"screenshot shot.png\n", "line 1: screenshot: not available yet"},
    };
    for (const auto& c : cases) {
        Write("s.txt", c.script);
        const Ran r = Run("--headless --script s.txt");
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_THAT(r.err, HasSubstr(c.error)) << c.script;
        EXPECT_EQ(r.out, "") << c.script;
    }
}

TEST_F(Executable, BadOptionsAreRefused) {
    for (const char* args : {"--lang xx", "--dt 0", "--dt -1", "--dt nan", "--seed abc",
                             "--content /no/such/dir", "--clock-offset soon", "--no-such-option"}) {
        const Ran r = Run(std::string("--headless ") + args, "state\n");
        EXPECT_NE(r.status, 0) << args;
        EXPECT_NE(r.err, "") << args;
        EXPECT_EQ(r.out, "") << args << ": nothing may run";
    }
    const Ran ok = Run("--headless --lang tr --touch --clock-offset -3600 --seed 1", "state\n");
    EXPECT_EQ(ok.status, 0) << ok.err;
}

TEST_F(Executable, MissingScriptFileIsAnError) {
    const Ran r = Run("--headless --script no-such-script.txt");
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr("no-such-script.txt"));
}

// The default store that cannot be used does not stop the game: it runs, and says it cannot save.
TEST_F(Executable, AnUnusableDefaultStoreRunsUnsavedAndSaysSo) {
    Write("xdg", "a file where the data folder should be");
    const Ran r = Run("--headless", "state\nsave\n", "XDG_DATA_HOME='" + (dir_ / "xdg").string() + "'", "");
    EXPECT_EQ(r.status, 2) << "the save command must fail";
    const auto lines = r.outLines();
    ASSERT_EQ(lines.size(), 1u) << r.out;
    const auto saving = nlohmann::json::parse(lines[0])["live"]["saving"];
    EXPECT_EQ(saving["state"], "disabled");
    EXPECT_THAT(saving["reason"].get<std::string>(), HasSubstr("Progress cannot be saved"));
    EXPECT_THAT(r.err, HasSubstr("save: the document could not be written"));
}

// A script, store or clock that cannot be used stops the game with a clear line before anything runs,
// and leaves the files it names as they were.
TEST_F(Executable, UnusableFilesAndClockAreRefusedBeforeTheGameStarts) {
    fs::create_directory(dir_ / "folder");
    Write("notes.txt", std::string(5000, '#'));
    Write("s.txt", "state\n");
    struct Case {
        const char* args;
        const char* store;
        int status;
        const char* error;
    };
    const Case cases[] = {
        {"--script folder", "--store store.db", 2, "folder"},
        {"--script s.txt", "--store ''", 2, "empty file name"},
        {"--script s.txt", "--store folder", 2, "folder"},
        {"--script s.txt", "--store notes.txt", 2, "notes.txt"},
        {"--script s.txt", "--store notes.txt/inside.db", 2, "inside.db"},
        {"--script s.txt", "--store /proc/nope/x.db", 2, "/proc/nope/x.db"},
        {"--script s.txt", "--store /dev/null", 2, "not a regular file"},
        {"--script s.txt", "--store /dev/zero", 2, "not a regular file"},
        {"--script s.txt --clock-offset 1e17", "--store store.db", 105, "100 years"},
        {"--script s.txt --clock-offset -3.2e9", "--store store.db", 105, "100 years"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.args) + " " + c.store);
        const Ran r = Run(std::string("--headless ") + c.args, "", "", c.store);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_THAT(r.err, HasSubstr(c.error));
        // Ours is one line; CLI11's refusals add a line pointing to --help.
        if (c.status == 2) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(Read(dir_ / "notes.txt"), std::string(5000, '#'));
    EXPECT_FALSE(fs::exists(dir_ / "store.db")) << "a refused run created its store";
    for (const auto& entry : fs::directory_iterator(dir_)) {
        EXPECT_NE(entry.path().extension(), ".lock") << "a refused run left " << entry.path();
    }
    // A store the player may not write, with the one-line refusal; as root the game runs as nobody,
    // so that the file's mode counts.
    ASSERT_EQ(Run("--headless --script s.txt", "", "", "--store ro.db").status, 0);
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir_ / "ro.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string asPlayer = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    const Ran ro = Run("--headless --script s.txt", "", asPlayer, "--store ro.db");
    EXPECT_EQ(ro.status, 2) << ro.err;
    EXPECT_THAT(ro.err, HasSubstr("read-only"));
    // Within the limits the clock offset is taken.
    EXPECT_EQ(Run("--headless --script s.txt --clock-offset 3.1e9").status, 0);
}

// Whether a running game holds the store's lock (the file beside the store).
bool StoreHeld(const fs::path& store) {
    const int fd = ::open((store.string() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// Two games on one store never both write: a second one named with --store is refused, one on the
// default store runs unsaved and says so, and the first game's saves stand.
TEST_F(Executable, ASecondGameOnAStoreInUseNeverWritesIt) {
    const std::string xdg = "XDG_DATA_HOME='" + (dir_ / "xdg").string() + "'";
    const fs::path store = dir_ / "xdg" / "greenplot" / "settings.db";
    // The first game reads its commands from a pipe, so it runs until the pipe closes.
    const std::string command = "cd '" + dir_.string() + "' && " + xdg +
                                " '" GREENPLOT_EXE "' --headless > first.txt 2> first-err.txt";
    FILE* first = ::popen(command.c_str(), "w");
    ASSERT_NE(first, nullptr);
    std::fputs("coins 2000\nsave\n", first);
    std::fflush(first);
    for (int i = 0; i < 600 && !StoreHeld(store); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(StoreHeld(store)) << Read(dir_ / "first-err.txt");

    const Ran named = Run("--headless", "coins 5\nsave\n", "", "--store '" + store.string() + "'");
    EXPECT_EQ(named.status, 2);
    EXPECT_THAT(named.err, HasSubstr("this save is in use by another running game"));
    EXPECT_EQ(std::count(named.err.begin(), named.err.end(), '\n'), 1) << named.err;
    EXPECT_EQ(named.out, "");

    const Ran byDefault = Run("--headless", "coins 5\nstate\nsave\n", xdg, "");
    EXPECT_EQ(byDefault.status, 2) << "its save command must fail";
    const auto lines = byDefault.outLines();
    ASSERT_EQ(lines.size(), 1u) << byDefault.out << byDefault.err;
    const auto saving = nlohmann::json::parse(lines[0])["live"]["saving"];
    EXPECT_EQ(saving["state"], "disabled");
    EXPECT_THAT(saving["reason"].get<std::string>(),
                HasSubstr("this save is in use by another running game"));

    std::fputs("state\n", first);
    EXPECT_EQ(::pclose(first), 0) << Read(dir_ / "first-err.txt");
    EXPECT_THAT(Read(dir_ / "first.txt"), HasSubstr("\"saving\":{\"state\":\"ok\"}"));
    const Ran after = Run("--headless", "state\n", xdg, "");
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(nlohmann::json::parse(after.outLines().at(0))["live"]["coins"], 2000);
}

// Beyond the file-size limit a save fails as on a full disk, and is told; the game is not killed.
TEST_F(Executable, TheFileSizeLimitFailsSavesInsteadOfKillingTheGame) {
    std::string script;
    for (int i = 0; i < 300; ++i) script += "coins " + std::to_string(100 + i) + "\nsave\n";
    // 512-byte blocks: room for the new store, not for the log of three hundred saves.
    const Ran r = Run("--headless", script, "ulimit -f 400 &&");
    EXPECT_EQ(r.status, 2) << "killed, or every save reported done: " << r.err;
    EXPECT_THAT(r.err, HasSubstr("could not be written"));
}

TEST_F(Executable, WindowWithoutDisplaySaysSoInOneLine) {
    Write("s.txt", "quit\n");
    for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                            "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:87"}) {
        const Ran r = Run("--script s.txt", "", env);
        EXPECT_EQ(r.status, 1) << env;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << env << "\n" << r.err;
        EXPECT_THAT(r.err, HasSubstr("no display")) << env;
        EXPECT_THAT(r.err, HasSubstr("--headless")) << env;
        EXPECT_THAT(r.err, HasSubstr("xvfb-run")) << env;
    }
}

}  // namespace

TEST_F(Executable, AHeadlessScriptPlaysTheFarmingLoop) {
    const Ran r =
        Run("--headless --seed 7 --script '" GREENPLOT_TEST_DATA_DIR "/scripts/course-of-play.txt'");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.outLines();
    ASSERT_FALSE(lines.empty());
    const auto state = nlohmann::json::parse(lines.back());
    // 20 coins, minus a 10-coin seed, plus the carrot's price.
    EXPECT_GT(state["live"]["coins"].get<int>(), 10);
    EXPECT_EQ(state["save"]["playerData"]["trainingState"], 4);
    EXPECT_TRUE(state["live"]["plants"].empty());
}

namespace {

// The player as keys drive it in a headless run: walking with W, looking with the right button held
// and the mouse, jumping with Space.
TEST_F(Executable, ThePlayerWalksLooksAndJumpsThroughTheKeys) {
    Write("s.txt",
          "wait 0.5\nstate\nhold W 1\nwait 1.2\nstate\n"
          "key down Mouse1\nframes 1\npointer 800 360\nframes 1\nkey up Mouse1\nframes 1\n"
          "hold W 1\nwait 1.2\nstate\nkey tap Space\nframes 10\nstate\nquit\n");
    const Ran r = Run("--headless --script s.txt --seed 7");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.outLines();
    ASSERT_EQ(lines.size(), 4u) << r.out;
    auto at = [&](size_t i) { return nlohmann::json::parse(lines[i])["live"]["player"]; };
    const auto start = at(0)["position"], walked = at(1)["position"], turned = at(2)["position"];
    // A second of walking at 3 units a second, away from the camera (which looks toward -z).
    EXPECT_NEAR(walked["z"].get<double>() - start["z"].get<double>(), -3.0, 0.1);
    EXPECT_NEAR(walked["x"].get<double>(), start["x"].get<double>(), 0.01);
    // The mouse turned the view, so the second walk goes another way.
    EXPECT_GT(std::abs(turned["x"].get<double>() - walked["x"].get<double>()), 0.5);
    EXPECT_TRUE(at(2)["grounded"].get<bool>());
    EXPECT_FALSE(at(3)["grounded"].get<bool>());
    EXPECT_GT(at(3)["position"]["y"].get<double>(), turned["y"].get<double>() + 0.3);
}

}  // namespace

namespace {

// Values the options refuse with one line and status 2 before anything runs, and the edges they take.
TEST_F(Executable, OptionValuesOutsideTheirRangeStopTheGameWithTheReason) {
    fs::create_directories(dir_ / "empty-content");
    fs::create_directories(dir_ / "other/Scene");
    Write("a-file", "x");
    Write("s.txt", "state\n");
    struct Case {
        const char* args;
        const char* error;
    };
    const Case refused[] = {
        {"--script ''", "--script: an empty file name"},
        {"--script s.txt --seed ''", "--seed '': expected a whole number from 0 to 4294967295"},
        {"--script s.txt --seed -1", "--seed '-1'"},
        {"--script s.txt --seed 4294967296", "--seed '4294967296'"},
        {"--script s.txt --seed 7x", "--seed '7x'"},
        {"--script s.txt --dt 1e-30", "--dt '1e-30': expected seconds per frame from 0.0001 to 1"},
        {"--script s.txt --dt 0.00009", "--dt '0.00009'"},
        {"--script s.txt --dt 1.5", "--dt '1.5'"},
        {"--script s.txt --dt nan", "--dt 'nan'"},
        {"--script s.txt --dt ''", "--dt ''"},
        {"--script s.txt --content empty-content", "--content 'empty-content': it holds no game scene"},
        {"--script s.txt --content other", "--content 'other': it holds no game scene"},
        {"--script s.txt --content a-file", "--content 'a-file': it is not a folder"},
        {"--script s.txt --content no-such-dir", "--content 'no-such-dir': no such folder"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.args);
        const Ran r = Run(std::string("--headless ") + c.args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_THAT(r.err, HasSubstr(c.error));
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.out, "");
    }
    for (const char* args : {"--seed 0", "--seed 4294967295", "--dt 0.0001", "--dt 1"}) {
        const Ran r = Run(std::string("--headless --script s.txt ") + args);
        EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    }
}

// A folder with a scene that does not load is not a game: the run stops with 2, saying so.
TEST_F(Executable, ContentWhoseSceneDoesNotLoadExitsWithTwo) {
    fs::create_directories(dir_ / "broken/Scene");
    Write("broken/Scene/Main.json", "{\"not\": \"a scene\"}");
    Write("s.txt", "state\n");
    const Ran r = Run("--headless --script s.txt --content broken");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_THAT(r.err, HasSubstr("the game could not be loaded from the content folder 'broken'"));
    EXPECT_EQ(r.out, "");
}

}  // namespace
