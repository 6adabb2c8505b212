// Opens the real window on an X server of its own, and works it with xdotool.
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/on_screen_stick.h"
#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/render/display/display.h"
#include "engine/render/display/screen.h"
#include "support/test_engine.h"

namespace {

using namespace engine;

// The longest that one Expect waits; a condition that is met sooner ends the wait at once.
constexpr double PATIENCE_SECONDS = 20;

/// Starts a server that ends with this process, and makes it the display.
void StartXServer() {
    // With -displayfd the server picks a free display number and writes it to the pipe once it is
    // ready, so reading the number also waits for the start.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    if (fork() == 0) {
        // Set in the child before exec, which keeps the setting, so the server gets SIGTERM when
        // its parent dies, even by a crash.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execlp("Xvfb", "Xvfb", "-displayfd", std::to_string(ends[1]).c_str(), "-screen", "0", "1280x800x24", "-noreset",
               nullptr);
        // Reached when exec fails. _exit leaves out the exit handlers and buffered output copied
        // from the parent.
        _exit(EXIT_FAILURE);
    }
    // While this process held the writing end open, the read below would never see the end of the
    // pipe if the server died.
    close(ends[1]);
    std::string number;
    for (char digit; read(ends[0], &digit, 1) == 1 && digit != '\n';) number += digit;
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    setenv("DISPLAY", fmt::format(":{}", number).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

/// In `commands`, %1 is the game's window.
void Xdotool(const std::string& commands) {
    EXPECT_EQ(std::system(("xdotool search --name WindowTest " + commands).c_str()), 0) << commands;
}

class WindowUser : public Component {
public:
    std::vector<bool> focusChanges;

private:
    void OnStart() override { StartRoutine(Play()); }
    void OnFocusChanged(bool hasFocus) override {
        focusChanges.push_back(hasFocus);
        // Focus is handed back from the callback because frames stop without focus, and a routine
        // waiting for the next frame could not do it.
        if (!hasFocus) Xdotool("windowfocus %1");
    }

    // Waits frame by frame until the condition holds or patience runs out, measured in real time.
    // A failure is reported and the routine goes on. The condition is taken by value because it
    // must outlive the co_awaits.
    Routine Expect(const char* what, std::function<bool()> condition) {
        const double limit = time::RealSinceStart() + PATIENCE_SECONDS;
        while (!condition() && time::RealSinceStart() < limit) co_await NextFrame();
        EXPECT_TRUE(condition()) << what;
    }

    Routine Play() {
        GetComponentInChildren<Button>()->OnClick.Subscribe(this, [this] { ++_clicks; });
        Xdotool("windowfocus %1 windowsize %1 300 700");
        co_await Expect("the screen follows the window", [] { return screen::Size() == glm::ivec2(300, 700); });

        Xdotool("mousemove --window %1 20 20 click 1");
        co_await Expect("the button at the top left is pressed", [this] { return _clicks == 1; });

        Xdotool("mousemove --window %1 150 500 mousedown 1");
        // Gives the press some frames of its own before the drag begins.
        co_await Seconds(0.2f);
        // 100 pixels right and 100 up, as window rows count downwards. The diagonal gives the axes
        // 0.707 each, a vector of length 1.
        Xdotool("mousemove --window %1 250 400");
        co_await Expect("the stick goes right and up",
                        [] { return glm::distance(OnScreenStick::AxesOf("Joystick"), Vec2(0.707f)) < 0.05f; });
        Xdotool("mouseup 1");
        co_await Expect("the stick is let go", [] { return OnScreenStick::AxesOf("Joystick") == Vec2(0); });

        // Forgets the changes from gaining focus at the start, so that exactly one loss and one
        // return are compared.
        focusChanges.clear();
        // A search of depth 0 finds the root window, which takes the focus away from the game.
        EXPECT_EQ(std::system("xdotool search --maxdepth 0 --name '' windowfocus %1"), 0);
        co_await Expect("focus goes and comes back", [this] { return focusChanges == std::vector{false, true}; });
        // Ends display.Run, and with it the test.
        std::raise(SIGTERM);
    }

    int _clicks = 0;

    BOOST_DESCRIBE_CLASS(WindowUser, (Component), (), (), ())
};
ENGINE_REGISTER(WindowUser);

TEST(Window, FitsTheDesktopAndTakesAPressADragAResizeAndASignal) {
    // The server must run before the Display is made, since that reads the environment set here.
    // An ASSERT leaves just the function it stands in, so the wrapper is needed to stop this test
    // as well.
    ASSERT_NO_FATAL_FAILURE(StartXServer());
    Display display("WindowTest");
    EXPECT_LT(screen::Height(), 800);
    EXPECT_NEAR(screen::Aspect(), 9.0f / 16, 0.005f);

    test::TestEngine game;
    ASSERT_TRUE(LoadScene("RenderSample"));
    game.Spawn(R"(
components: {WindowUser: , EventSystem: }
children:
  - {template: ui/joystick, components: {JoystickFader: {canvasGroup: ~}}}
  - components: {Canvas: }
    children: [{template: ui/kit/button, components: {UiRect: {anchor: TOP_LEFT}}}]
)");
    display.Run(*game);
    EXPECT_GT(display.Stats().sceneTriangles, 0);
}

}  // namespace
