// Choosing the display: without one the program says what is missing, in one line, and
// keeps its headless back end.
#include "vcl/platform/headless.h"
#include "vcl/platform/sdl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

using namespace vcl;

// Sets the display variables for one test and restores them after it.
class DisplayEnvironment : public ::testing::Test {
protected:
    // Only variables that are set are remembered; a missing entry tells TearDown to unset the
    // variable again.
    void SetUp() override {
        for (const char* name : Names)
            if (const char* value = std::getenv(name)) FSaved[name] = value;
    }
    void TearDown() override {
        for (const char* name : Names) {
            auto saved = FSaved.find(name);
            if (saved != FSaved.end())
                setenv(name, saved->second.c_str(), 1);
            else
                unsetenv(name);
        }
    }
    // Tells two states apart: nullopt removes the variable, while an empty string leaves it set
    // but empty.
    void Set(const char* name, std::optional<std::string> value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // What UseSdlBackend writes to standard error when it refuses.
    std::string Refusal(const char* program) {
        ::testing::internal::CaptureStderr();
        // The capture surrounds this one call, so the returned text holds nothing but the refusal.
        bool used = UseSdlBackend(program);
        std::string written = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(used);
        // A refusal must leave the headless back end installed, so the program still has one to
        // run on.
        EXPECT_NE(dynamic_cast<THeadlessBackend*>(&Backend()), nullptr);
        return written;
    }

    static constexpr const char* Names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

private:
    std::map<std::string, std::string> FSaved;
};

TEST_F(DisplayEnvironment, WithoutADisplayOneLineSaysWhatIsMissingAndHowToRunIt) {
    // The first round leaves DISPLAY unset, the second sets it to an empty string; both count as
    // no display and give the same line.
    for (const char* empty : {static_cast<const char*>(nullptr), ""}) {
        Set("DISPLAY", empty ? std::optional<std::string>(empty) : std::nullopt);
        Set("WAYLAND_DISPLAY", std::nullopt);
        Set("SDL_VIDEODRIVER", std::nullopt);
        // The message starts with the bare file name but repeats the full path in the suggested
        // command, so that it can be copied as it stands.
        std::string line = Refusal("build/demo/lumifan");
        EXPECT_EQ(line, "lumifan: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                        "run it in a desktop session, or under a virtual display: "
                        "xvfb-run -a build/demo/lumifan\n");
    }
}

TEST_F(DisplayEnvironment, ADisplayThatCannotBeOpenedIsNamedWithTheReason) {
    Set("DISPLAY", ":4711");
    Set("WAYLAND_DISPLAY", std::nullopt);
    // Naming the x11 driver makes SDL try the display above.
    Set("SDL_VIDEODRIVER", "x11");
    std::string line = Refusal("./lumifan");
    // rfind from position 0 can match only at the start, so this is a prefix test. The reason in
    // brackets is SDL's own wording and is left open.
    EXPECT_EQ(line.rfind("lumifan: cannot open the display :4711 (", 0), 0u) << line;
    EXPECT_NE(line.find("); run it in a desktop session, or under a virtual display: "
                        "xvfb-run -a ./lumifan\n"),
              std::string::npos)
        << line;
    // The first newline is also the last character, which makes the message exactly one line.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
}

TEST_F(DisplayEnvironment, AVideoDriverThatNeedsNoDisplayIsUsed) {
    Set("DISPLAY", std::nullopt);
    Set("WAYLAND_DISPLAY", std::nullopt);
    Set("SDL_VIDEODRIVER", "dummy");
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(UseSdlBackend("lumifan"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(dynamic_cast<THeadlessBackend*>(&Backend()), nullptr);
    // Takes the SDL back end out again, so that the next test does not start with it.
    SetBackend(nullptr);
}

} // namespace
