/*
 * Checks how the engine tells that OpenGL will run in software and that it then turns on Mesa's GL
 * thread. Expected weighs the environment variables and the device folder it is given;
 * TuneBeforeContext acts on the same question and returns the setting it made, or an empty string.
 * The tests change the real process environment, so each case runs inside an Environment object
 * that restores it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/SoftwareGl.h"

using namespace eng;

namespace {

// Sets the variables for one case and puts back what was there.
class Environment {
public:
    // All three variables are saved and cleared before the new values go in, so the settings of
    // the machine running the tests cannot sway a case.
    Environment(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const char* name : {"LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER", "mesa_glthread"}) {
            // The value is copied into a string, because the pointer from getenv may no longer
            // hold once the variable is changed.
            const char* old = std::getenv(name);
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            ::unsetenv(name);
        }
        for (const auto& [name, value] : values) ::setenv(name, value, 1);
    }
    // Variables set later in the case are put back too, such as the mesa_glthread that
    // TuneBeforeContext sets. One that was unset before is unset again rather than left empty.
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name, value->c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

std::filesystem::path Devices(bool renderNode);

TEST(SoftwareGl, AskedForSoftwareGetsTheGlThreadUnlessThePlayerChose) {
    const auto gpu = Devices(true);
    struct Case {
        const char* name;
        const char* value;
        const char* playerChoice;  // mesa_glthread as the player set it, or null
        const char* expected;      // mesa_glthread afterwards
    };
    for (const Case& c : {Case{"LIBGL_ALWAYS_SOFTWARE", "1", nullptr, "true"},
                          Case{"GALLIUM_DRIVER", "llvmpipe", nullptr, "true"},
                          Case{"GALLIUM_DRIVER", "softpipe", nullptr, "true"},
                          Case{"LIBGL_ALWAYS_SOFTWARE", "1", "false", "false"}}) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        Environment env{{c.name, c.value}};
        // Set after the Environment is built, as its constructor clears this variable.
        if (c.playerChoice) ::setenv("mesa_glthread", c.playerChoice, 1);
        EXPECT_TRUE(software_gl::Expected(gpu));  // asked for, even with a GPU there
        const std::string set = software_gl::TuneBeforeContext(gpu);
        // A choice the player made is left alone, and the empty string reports that nothing was
        // set.
        EXPECT_EQ(c.playerChoice ? "" : "mesa_glthread=true", set);
        ASSERT_NE(nullptr, std::getenv("mesa_glthread"));
        EXPECT_STREQ(c.expected, std::getenv("mesa_glthread"));
    }
    std::filesystem::remove_all(gpu);
}

// A folder standing in for /dev/dri, with a GPU render node or without one.
std::filesystem::path Devices(bool renderNode) {
    // The process id keeps test runs side by side out of each other's folders. The caller removes
    // the folder.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("greenplot-dri-" + std::to_string(::getpid()) + (renderNode ? "-gpu" : "-none"));
    std::filesystem::create_directories(dir);
    // The card is there in both folders, so only the render node can make the difference.
    std::ofstream(dir / "card0");
    if (renderNode) std::ofstream(dir / "renderD128");
    return dir;
}

TEST(SoftwareGl, TheMachineDecidesWhenNothingIsAsked) {
    const auto gpu = Devices(true), none = Devices(false);
    const auto missing = none / "not-there";
    for (const char* off : std::initializer_list<const char*>{"0", "false", nullptr}) {
        SCOPED_TRACE(off ? off : "unset");
        // Naming a hardware driver does not count as asking for software, nor do "0" and "false"
        // below.
        Environment env{{"GALLIUM_DRIVER", "radeonsi"}};
        if (off) ::setenv("LIBGL_ALWAYS_SOFTWARE", off, 1);
        // The folder with a GPU has to come first: the tuning at the end of the pass sets
        // mesa_glthread, which would spoil the check that it is unset.
        EXPECT_FALSE(software_gl::Expected(gpu));
        EXPECT_EQ("", software_gl::TuneBeforeContext(gpu));
        EXPECT_EQ(nullptr, std::getenv("mesa_glthread"));
        EXPECT_TRUE(software_gl::Expected(none));
        EXPECT_TRUE(software_gl::Expected(missing));  // no /dev/dri at all: a container, no GPU
        EXPECT_EQ("mesa_glthread=true", software_gl::TuneBeforeContext(none));
    }
    std::filesystem::remove_all(gpu);
    std::filesystem::remove_all(none);
}

}  // namespace
