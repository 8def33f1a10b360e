// The game in a window on a virtual display with software GL, driven by console scripts and judged
// by its screenshots: what a player would see at each step of a new game. Skipped without xvfb-run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Rgb {
    int r = 0, g = 0, b = 0;
    int distance(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class Picture {
public:
    explicit Picture(const fs::path& file) {
        unsigned char* p = stbi_load(file.string().c_str(), &w_, &h_, nullptr, 3);
        if (p) {
            pixels_.assign(p, p + static_cast<size_t>(w_) * h_ * 3);
            stbi_image_free(p);
        }
    }
    bool ok() const { return !pixels_.empty(); }
    int width() const { return w_; }
    int height() const { return h_; }
    // The average of a small square around (x, y), from the top-left; steadier than one pixel.
    Rgb At(double x, double y, int half = 2) const {
        long r = 0, g = 0, b = 0, n = 0;
        for (int dy = -half; dy <= half; ++dy) {
            for (int dx = -half; dx <= half; ++dx) {
                const int px = static_cast<int>(std::lround(x)) + dx,
                          py = static_cast<int>(std::lround(y)) + dy;
                if (px < 0 || py < 0 || px >= w_ || py >= h_) continue;
                const size_t i = (static_cast<size_t>(py) * w_ + px) * 3;
                r += pixels_[i];
                g += pixels_[i + 1];
                b += pixels_[i + 2];
                ++n;
            }
        }
        if (n == 0) return {};
        return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
    }
    // Pixels of leaf green within `half` pixels of (x, y).
    int CountGreen(double x, double y, int half) const {
        int n = 0;
        for (int dy = -half; dy <= half; ++dy) {
            for (int dx = -half; dx <= half; ++dx) {
                const Rgb c = At(x + dx, y + dy, 0);
                n += c.g > c.r + 10 && c.g > c.b + 30;
            }
        }
        return n;
    }
    size_t DistinctColours() const {
        std::set<int> seen;
        for (size_t i = 0; i + 2 < pixels_.size(); i += 3) {
            seen.insert((pixels_[i] >> 3) << 10 | (pixels_[i + 1] >> 3) << 5 | (pixels_[i + 2] >> 3));
        }
        return seen.size();
    }

private:
    int w_ = 0, h_ = 0;
    std::vector<unsigned char> pixels_;
};

struct Ran {
    int status = -1;
    std::vector<json> lines;  // the JSON lines the script printed, in order
    std::string err;
};

class Window : public testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed";
        char pattern[] = "/tmp/greenplot-window-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    Ran Run(const std::string& script, const std::string& args = "", bool window = true) {
        std::ofstream(dir_ / "script.txt") << script;
        const std::string game = "'" GREENPLOT_EXE "' --script script.txt --store store.db --seed 3 " + args;
        const std::string command =
            "cd '" + dir_.string() +
            "' && ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 " +
            (window ? "xvfb-run -a -s '-screen 0 1280x720x24' " + game : game + " --headless") +
            " > out.txt 2> err.txt";
        const int raw = std::system(command.c_str());
        Ran r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream out(dir_ / "out.txt");
        for (std::string l; std::getline(out, l);) {
            if (!l.empty() && l[0] == '{') r.lines.push_back(json::parse(l, nullptr, false));
        }
        std::ifstream err(dir_ / "err.txt");
        r.err.assign(std::istreambuf_iterator<char>(err), {});
        return r;
    }
    Picture Shot(const std::string& name) const { return Picture(dir_ / name); }

    // Authored content with the farm's gold chance raised to every specimen, for the gold pictures.
    std::string GoldContent() {
        const fs::path content = dir_ / "content";
        fs::copy(GREENPLOT_CONTENT_DIR, content, fs::copy_options::recursive);
        const fs::path farm = content / "Scene" / "Main" / "20-farm.json";
        json doc = json::parse(std::ifstream(farm));
        doc[0]["components"][0]["goldChance"] = 100;
        std::ofstream(farm) << doc.dump(2);
        return "--content '" + content.string() + "'";
    }

    fs::path dir_;
};

// A point of the picture: `screenpoint`'s answer.
struct Point {
    double x, y;
};
Point At(const json& j) {
    return {j.value("x", -1.0), j.value("y", -1.0)};
}

bool Brown(const Rgb& c) {
    return c.r > c.b + 25 && c.r > c.g;
}

TEST_F(Window, ANewFarmFromBuyingAPlotToTheHarvest) {
    // Plot 1 sits at (-3.5, 0, 4); its plant grows in the middle of it.
    // The pictures are of the world: the first start's controls help, the daily rewards page and, after
    // time away, the while-away card go, by keys that play no click (a click's pitch is a random draw,
    // and the plants are drawn from the same seeded stream).
    const Ran first = Run(R"(frames 3
key tap Escape
frames 1
key tap Escape
frames 1
# the camera follows the player: stand south of the plots, with the bots still, to see them
bots off
tp 0 0.93 11
frames 2
screenpoint -2 0.05 5.5
screenshot locked.png
coins 1000
use BuyGarden1
frames 2
screenshot bought.png
give 1 3
select 2
plant Garden1
# the planting burst has settled
wait 1.5
screenpoint -3.5 0.12 4
screenshot seedling.png
state
quit
)");
    ASSERT_EQ(0, first.status) << first.err;
    ASSERT_EQ(3u, first.lines.size());
    const Point plot = At(first.lines[0]);
    const Point plant = At(first.lines[1]);

    const Picture locked = Shot("locked.png"), bought = Shot("bought.png"), seedling = Shot("seedling.png");
    ASSERT_TRUE(locked.ok() && bought.ok() && seedling.ok());
    EXPECT_EQ(1280, locked.width());
    EXPECT_EQ(720, locked.height());
    // A drawn world, not a cleared screen.
    EXPECT_GT(locked.DistinctColours(), 200u);

    // The plot's dirt: grey while locked, brown once bought.
    const Rgb lockedDirt = locked.At(plot.x, plot.y), boughtDirt = bought.At(plot.x, plot.y);
    EXPECT_FALSE(Brown(lockedDirt)) << lockedDirt;
    EXPECT_TRUE(Brown(boughtDirt)) << boughtDirt;
    EXPECT_GT(lockedDirt.distance(boughtDirt), 30) << lockedDirt << " " << boughtDirt;

    // An hour later the carrot has grown: its leaves stand where the seedling was.
    const json& state = first.lines[2];
    ASSERT_EQ(1u, state["live"]["plants"].size());
    const Ran later = Run(R"(frames 3
key tap Escape
frames 1
frames 3
ui AwayUI/Card
bots off
tp 0 0.93 11
frames 2
screenshot grown.png
state
quit
)",
                          "--clock-offset 3600");
    ASSERT_EQ(0, later.status) << later.err;
    ASSERT_EQ(1u, later.lines.size());
    const json& plants = later.lines[0]["live"]["plants"];
    ASSERT_EQ(1u, plants.size());
    EXPECT_TRUE(plants[0]["isGrown"].get<bool>());
    // Leaves cover much more of the plant's corner of the picture than the sprout did.
    const int sproutGreen = seedling.CountGreen(plant.x, plant.y, 30);
    const int grownGreen = Shot("grown.png").CountGreen(plant.x, plant.y, 30);
    EXPECT_GT(grownGreen, 60);
    EXPECT_GE(grownGreen, 3 * sproutGreen) << sproutGreen << " " << grownGreen;

    // Harvested, the plot shows its dirt again once the harvest's sparkles have flown.
    const std::string name = plants[0]["object"].get<std::string>();
    const Ran harvest = Run("frames 3\nkey tap Escape\nframes 1\nbots off\ntp 0 0.93 11\nframes 2\nuse " +
                                name + "\nwait 2\nscreenshot harvested.png\nquit\n",
                            "--clock-offset 3600");
    ASSERT_EQ(0, harvest.status) << harvest.err;
    const Rgb after = Shot("harvested.png").At(plant.x, plant.y, 1);
    EXPECT_TRUE(Brown(after)) << after;
}

TEST_F(Window, AGoldSpecimenIsDrawnInGold) {
    const std::string content = GoldContent();
    // A pumpkin: a big body to look at.
    const Ran planted =
        Run("frames 3\nkey tap Escape\nframes 1\nkey tap Escape\nframes 1\ncoins "
            "1000\nuse BuyGarden1\ngive 13 1\nselect 2\nplant Garden1\nframes 2\nstate\nquit\n",
            content);
    ASSERT_EQ(0, planted.status) << planted.err;
    ASSERT_EQ(1u, planted.lines.size());
    const json& plants = planted.lines[0]["live"]["plants"];
    ASSERT_EQ(1u, plants.size());
    ASSERT_TRUE(plants[0]["isGold"].get<bool>());
    const double w = plants[0]["weight"].get<double>();

    const Ran grown =
        Run("frames 3\nkey tap Escape\nframes 1\nbots off\ntp 0 0.93 11\nframes 2\nscreenpoint -3.5 " +
                std::to_string(0.2 * w) + " 4\nscreenshot gold.png\nquit\n",
            content + " --clock-offset 36000");
    ASSERT_EQ(0, grown.status) << grown.err;
    ASSERT_EQ(1u, grown.lines.size());
    const Point body = At(grown.lines[0]);
    const Rgb c = Shot("gold.png").At(body.x, body.y);
    EXPECT_GT(c.r, 150) << c;
    EXPECT_GT(c.r, c.g) << c;
    EXPECT_GT(c.g, c.b + 40) << c;
}

// What would differ between two runs whatever they do: clock stamps and real-time countdowns.
void DropVolatile(json& j) {
    if (j.is_object()) {
        for (const char* key :
             {"plantedTime", "progress", "timer", "time", "lastTime", "playTime", "restockTime",
              "lastLoginTime", "serverTime", "timeLeft", "secondsLeft", "callBackTimer", "rewardFailReportCD",
              // the bots wander on frame time, which a window does not keep fixed
              "bots"}) {
            j.erase(key);
        }
        for (auto& [k, v] : j.items()) DropVolatile(v);
    } else if (j.is_array()) {
        for (auto& v : j) DropVolatile(v);
    }
}

// The window hands a frame to the driver and shows it on its next pass: a run that quits right
// after its first frame still shows it, and says when.
TEST_F(Window, ARunThatQuitsAfterItsFirstFrameStillShowsIt) {
    const Ran r = Run("frames 1\nquit\n");
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_NE(r.err.find("start-up: first frame "), std::string::npos) << r.err;
}

TEST_F(Window, TheWindowAndTheHeadlessRunAgree) {
    const std::string script =
        "frames 3\ncoins 1000\nuse BuyGarden1\ngive 1 3\nselect 2\nplant Garden1\nframes 5\nstate\nquit\n";
    const Ran window = Run(script);
    ASSERT_EQ(0, window.status) << window.err;
    fs::remove(dir_ / "store.db");
    const Ran headless = Run(script, "", false);
    ASSERT_EQ(0, headless.status) << headless.err;
    ASSERT_EQ(1u, window.lines.size());
    ASSERT_EQ(1u, headless.lines.size());
    json a = window.lines[0], b = headless.lines[0];
    DropVolatile(a);
    DropVolatile(b);
    EXPECT_EQ(a, b) << json::diff(a, b).dump();
}

TEST_F(Window, InTheTouchModeTheMouseAsFingerZeroWalksWithTheJoystickAndJumps) {
    // At 1280x720 the joystick's centre is at (147, 253) and the jump button's at (1050, 170),
    // in pixels from the bottom-left corner.
    const std::string script =
        "frames 10\nkey tap Escape\nframes 5\nkey tap Escape\nframes 5\nstate\n"
        "pointer 147 253\nkey down Mouse0\nframes 3\npointer 147 380\nframes 60\nkey up Mouse0\n"
        "frames 10\nstate\npointer 1050 170\nkey down Mouse0\nframes 6\nstate\nkey up Mouse0\nframes 2\n"
        "quit\n";
    const Ran r = Run(script, "--touch");
    ASSERT_EQ(0, r.status) << r.err;
    ASSERT_EQ(3u, r.lines.size());
    const auto player = [&](size_t i) { return r.lines[i]["live"]["player"]; };
    const auto planar = [](const json& a, const json& b) {
        return std::hypot(a["position"]["x"].get<double>() - b["position"]["x"].get<double>(),
                          a["position"]["z"].get<double>() - b["position"]["z"].get<double>());
    };
    EXPECT_GT(planar(player(0), player(1)), 1.0) << "the stick pushed forward walks";
    EXPECT_LT(planar(player(1), player(2)), 0.2) << "released, the player stops";
    EXPECT_GT(player(2)["position"]["y"].get<double>(), player(1)["position"]["y"].get<double>() + 0.05)
        << "the jump button jumps";
}

// The sky and the ground under each kind of weather, as the cycle brings them.
TEST_F(Window, EachWeatherHasItsSkyAndItsGround) {
    // Two steps per weather: the first starts the blend, the second completes it. The first start's
    // help and the daily page go by keys; the player stands south of the plots with the bots still.
    const Ran r = Run(R"(frames 3
key tap Escape
frames 1
key tap Escape
frames 1
bots off
tp 0 0.93 11
frames 2
screenpoint 3 0.02 12
screenshot day.png
weather next
weather next
frames 3
screenshot rain.png
weather next
weather next
weather next
weather next
frames 3
screenshot night.png
weather next
weather next
frames 3
screenshot blood.png
state
quit
)");
    ASSERT_EQ(0, r.status) << r.err;
    ASSERT_EQ(2u, r.lines.size());
    EXPECT_EQ("BloodNight", r.lines[1]["live"]["weather"]["current"]);
    // The sky at the top edge, between the balance and the tutorial's banner; the grass beside the
    // player, where the camera projects a ground point.
    const Point skyPoint{400, 12}, groundPoint = At(r.lines[0]);
    struct Look {
        Rgb sky, ground;
    };
    auto look = [&](const char* file) {
        const Picture p = Shot(file);
        EXPECT_TRUE(p.ok()) << file;
        return Look{p.At(skyPoint.x, skyPoint.y, 4), p.At(groundPoint.x, groundPoint.y, 4)};
    };
    auto sum = [](const Rgb& c) { return c.r + c.g + c.b; };
    const Look day = look("day.png"), rain = look("rain.png"), night = look("night.png"),
               blood = look("blood.png");

    // Day: a bright blue sky over a lit field.
    EXPECT_GT(day.sky.b, day.sky.r + 20) << day.sky;
    EXPECT_GT(sum(day.sky), 400) << day.sky;
    // Rain: a grey sky, no longer blue, and a darker field.
    EXPECT_LT(std::abs(rain.sky.r - rain.sky.b), 40) << rain.sky;
    EXPECT_LT(sum(rain.sky), sum(day.sky)) << rain.sky << " " << day.sky;
    EXPECT_LT(sum(rain.ground), sum(day.ground)) << rain.ground << " " << day.ground;
    // Night: a dark indigo sky and a field in the dark.
    EXPECT_LT(sum(night.sky), sum(day.sky) / 2) << night.sky;
    EXPECT_GT(night.sky.b, night.sky.r) << night.sky;
    EXPECT_LT(sum(night.ground), sum(day.ground) * 2 / 3) << night.ground << " " << day.ground;
    // Blood night: a red sky and a field lit red.
    EXPECT_GT(blood.sky.r, blood.sky.g + 30) << blood.sky;
    EXPECT_GT(blood.sky.r, blood.sky.b + 30) << blood.sky;
    EXPECT_GT(blood.ground.r, blood.ground.b) << blood.ground;
    EXPECT_LT(sum(blood.ground), sum(day.ground)) << blood.ground << " " << day.ground;
}

// The player's shirt (a lit blue, darker than the sky).
bool Shirt(const Rgb& c) {
    return c.b > c.r + 35 && c.b > c.g + 12 && c.r + c.g + c.b < 480;
}
// Pixels of shirt in the rectangle [x0, x1) x [y0, y1), every other pixel.
int CountShirt(const Picture& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, p.height()); y += 2) {
        for (int x = std::max(x0, 0); x < std::min(x1, p.width()); x += 2) n += Shirt(p.At(x, y, 0));
    }
    return n;
}

TEST_F(Window, TheCameraKeepsThePlayerInSightAgainstTheStallsATreeAndTheTower) {
    // Each view's wanted camera point lies behind an obstacle: the stalls' awnings, a tree's crown,
    // the tower's platform and its ladder.
    struct View {
        const char* name;
        const char* at;
        const char* look;
    };
    const View views[] = {
        {"seed stall", "8 0.93 -7", "20 0"},           {"gadget stall", "0 0.93 -7", "20 0"},
        {"vegetable stall", "-8 0.93 -7", "20 0"},     {"tree", "-31.33 0.93 -7.5", "20 0"},
        {"tower's platform", "-22 0.93 -10", "70 30"}, {"tower's ladder", "-20.085 0.93 -6.683", "10 30"},
    };
    std::string script = "frames 3\nkey tap Escape\nframes 1\nkey tap Escape\nframes 1\nbots off\n";
    for (size_t i = 0; i < std::size(views); ++i) {
        script += std::string("tp ") + views[i].at + "\nlook " + views[i].look + "\nframes 40\nstate\n";
        script += "screenshot view" + std::to_string(i) + ".png\n";
    }
    const Ran r = Run(script + "quit\n");
    ASSERT_EQ(0, r.status) << r.err;
    ASSERT_EQ(std::size(views), r.lines.size());
    for (size_t i = 0; i < std::size(views); ++i) {
        SCOPED_TRACE(views[i].name);
        const json camera = r.lines[i]["live"]["camera"];
        EXPECT_LT(camera["standingDistance"].get<double>(), camera["distance"].get<double>() - 1.0)
            << "it came in front of the obstacle";
        const Picture p = Shot("view" + std::to_string(i) + ".png");
        ASSERT_TRUE(p.ok());
        // The player is in the middle of the picture (the camera looks at the head) and not hidden;
        // nothing the camera sank into covers the frame.
        const int cx = p.width() / 2, cy = p.height() / 2;
        EXPECT_GT(CountShirt(p, cx - 200, cy - 150, cx + 200, cy + 250), 600);
        EXPECT_LT(CountShirt(p, 0, 0, p.width(), p.height()), p.width() * p.height() / 4 / 3);
    }
}

TEST_F(Window, InTheCampfireTheHealthBarAndTheFireMarkShow) {
    const Ran r = Run(R"(frames 3
key tap Escape
frames 1
key tap Escape
frames 1
bots off
tp 0 0.93 6
frames 10
screenshot cold.png
tp -22 0.93 -3
look 25 200
wait 3
state
screenshot burning.png
quit
)");
    ASSERT_EQ(0, r.status) << r.err;
    ASSERT_EQ(1u, r.lines.size());
    const json player = r.lines[0]["live"]["player"];
    EXPECT_TRUE(player["burning"].get<bool>());
    EXPECT_LT(player["health"].get<double>(), 100.0);
    // Under the balance: the bar, red up to the health left, and the flame mark beside it.
    const Picture cold = Shot("cold.png"), burning = Shot("burning.png");
    ASSERT_TRUE(cold.ok());
    ASSERT_TRUE(burning.ok());
    auto red = [](const Rgb& c) { return c.r > c.g + 80 && c.r > c.b + 80; };
    auto orange = [](const Rgb& c) { return c.r > 200 && c.g > 100 && c.b < 100; };
    const Rgb barStart = burning.At(140, 113), barStartCold = cold.At(140, 113);
    EXPECT_TRUE(red(barStart)) << barStart;
    EXPECT_FALSE(red(barStartCold)) << barStartCold << ": the bar is hidden while nothing hurts";
    int flame = 0, flameCold = 0;
    for (int y = 95; y < 135; y += 2) {
        for (int x = 343; x < 383; x += 2) {
            flame += orange(burning.At(x, y, 0));
            flameCold += orange(cold.At(x, y, 0));
        }
    }
    EXPECT_GT(flame, 10);
    EXPECT_EQ(flameCold, 0);
}

}  // namespace
