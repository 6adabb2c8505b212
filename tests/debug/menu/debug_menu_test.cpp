// The debug menu's pages, buttons and manager, on a scene that holds only the menu and an event system.
#include "debug/menu/debug_menu_support.h"
#include "engine/canvas/events/event_system.h"
#include "ui/framework/ui_input_blocker.h"

namespace {

using testing::ElementsAre;
using MenuPtr = std::shared_ptr<VeltoDebugMenu>;

// Writes the scene file and then names it as the first scene. It runs as the argument of the
// game's constructor, so the file exists before the engine starts.
engine::EngineConfig MenuScene() {
    test::WriteContent("scenes/Menu", R"(
objects:
  - name: Events
    components: {EventSystem:}
  - name: DebugMenu
    components:
      VeltoDebugMenuManager: {titleTextStyle: {fontSize: 20}, infoTextStyle: {fontSize: 20}, buttonTextStyle: {fontSize: 10}}
)");
    return {.firstScene = "Menu"};
}

class DebugMenu : public testing::Test {
protected:
    // The members are built before this body runs, so the scene has had one frame by the time a
    // test starts.
    DebugMenu() { game.Step(); }

    static VeltoDebugMenuManager& Manager() { return test::MenuUser::Manager(); }

    static MenuPtr Page(const std::string& name) { return std::make_shared<VeltoDebugMenu>(name, false); }

    // Makes a button for the page without putting it there; AddButton does that. Making it already
    // uses up one of the page's button numbers.
    static std::shared_ptr<VeltoDebugMenuButton> Button(
        VeltoDebugMenu& page, std::string label, VeltoDebugMenuButton::Action onPress = [] {}) {
        return std::make_shared<VeltoDebugMenuButton>(page, std::move(label), std::move(onPress));
    }

    // Must be declared before user, whose initialiser takes a reference to it; members are built
    // in the order of their declaration.
    test::TestEngine game{MenuScene()};
    test::MenuUser user{game};
};

// Tries both launch inputs on either side of their limits: F1 for 0.9 and 1.1 seconds, then two,
// three and four fingers for 1.1 seconds. Three fingers open the menu, while one more or one fewer
// do not.
TEST_F(DebugMenu, OpensOnceTheLaunchInputHasBeenHeldForASecond) {
    user.HoldF1(0.9f);
    EXPECT_FALSE(Manager()._pIsShowing());
    user.HoldF1(1.1f);
    ASSERT_TRUE(Manager()._pIsShowing());
    EXPECT_EQ(&test::MenuUser::Top(), Manager()._pMainMenu().get());
    Manager().ExitAllMenus();

    for (const int fingers : {2, 3, 4}) {
        for (int finger = 1; finger <= fingers; ++finger) engine::input::Device().Press({100.f * finger, 100}, finger);
        game.Run(1.1f);
        for (int finger = 1; finger <= fingers; ++finger) engine::input::Device().Release(finger);
        game.Step(2);
        EXPECT_EQ(Manager()._pIsShowing(), fingers == 3) << fingers << " fingers";
        // Also runs after two and four fingers, when nothing is open, so closing an empty menu
        // must do no harm. It gives the next count a closed menu to start from.
        Manager().ExitAllMenus();
    }
}

TEST_F(DebugMenu, HeldOnTheLaunchInputOpensTheMenuOnlyOnce) {
    engine::input::Device().PressKey(engine::KeyCode::F1);
    game.Run(1.1f);
    Manager().ExitAllMenus();
    // Two seconds is well past the opening time, with the key still down since before the menu
    // closed. The hold has been used up, and a release with a frame after it is needed before a
    // new hold counts.
    game.Run(2);
    EXPECT_FALSE(Manager()._pIsShowing());
    engine::input::Device().ReleaseKey(engine::KeyCode::F1);
    game.Step();
    user.Open();
}

TEST_F(DebugMenu, WhileItIsOpenTheCanvasesTakeNoPointer) {
    // Fetched before opening, because Current gives nothing while the menu shows. The last check
    // needs it to prove that the same event system comes back.
    const auto events = engine::EventSystem::Current();
    user.Open();
    EXPECT_TRUE(VeltoEngine::UIInputBlocker::_pIsInputBlocked());
    EXPECT_FALSE(engine::EventSystem::Current());
    // The main page is the lowest one, so its back button closes the whole menu.
    ASSERT_TRUE(user.Tap("..."));
    EXPECT_FALSE(Manager()._pIsShowing());
    EXPECT_FALSE(VeltoEngine::UIInputBlocker::_pIsInputBlocked());
    EXPECT_EQ(engine::EventSystem::Current(), events);
}

TEST_F(DebugMenu, APageStartsWithItsBackButtonAndNumbersTheButtonsMadeForIt) {
    const MenuPtr page = Page("Coins");
    ASSERT_EQ(page->_pDebugMenuButtons().size(), 1u);
    const auto back = page->_pDebugMenuButtons()[0];
    EXPECT_EQ(back->_pButtonId(), "Coins_Button_0");
    EXPECT_EQ(back->_pButtonText(), "") << "a label from a function waits for the first show";
    EXPECT_EQ(back->ToString(), "Coins_Button_0 [VeltoDebugMenuButton]");

    const auto add = Button(*page, "Add 50");
    // Never added to the page, yet it takes number 2, as the numbers are given out when a button
    // is made.
    Button(*page, "Unused");
    page->AddButton(add);
    // The second call changes nothing, and neither does removing a button that is not on the page:
    // the labels checked below hold "Add 50" once.
    page->AddButton(add);
    page->RemoveButton(Button(*page, "Elsewhere"));
    page->AddInfoTextFunction([] { return "info"; }, true);
    page->_pOverrideBackButtonText("");
    Manager().NavigateTo(page);
    EXPECT_THAT(test::MenuUser::Labels(), ElementsAre("...", "Add 50", "Refresh Info"));
    EXPECT_EQ(add->_pButtonId(), "Coins_Button_1");

    page->_pOverrideBackButtonText("Close");
    EXPECT_EQ(back->_pButtonText(), "...") << "until the page is shown again";
    // Covering the page and coming back counts as a new show, which is when the back button asks
    // for its label again.
    Manager().NavigateTo(Page("Other"));
    Manager().NavigateToPrevious();
    EXPECT_EQ(back->_pButtonText(), "Close");

    page->RemoveAllButtons();
    ASSERT_EQ(page->_pDebugMenuButtons().size(), 1u);
    // The new back button gets the next free number: 0 was the first back button, 1 "Add 50", 2
    // "Unused", 3 "Elsewhere" and 4 "Refresh Info". Numbers are not used again after a removal.
    EXPECT_EQ(page->_pDebugMenuButtons()[0]->_pButtonId(), "Coins_Button_5");
    EXPECT_EQ(page->_pDebugMenuButtons()[0]->_pButtonText(), "Close") << "added to a showing page";
}

// The counter in the text tells how often the function has run. Showing the page runs it once and
// replaces the set text with "own 1"; reading _pInfoText runs it again, but the text on view
// stays. A page without a function has nothing to replace the set text with.
TEST_F(DebugMenu, ASetInfoTextStaysUntilThePageTakesItsOwnAgain) {
    int refreshes = 0;
    const MenuPtr withFunction = Page("With");
    withFunction->AddInfoTextFunction([&] { return "own " + std::to_string(++refreshes); }, false);
    withFunction->_pInfoText("set");
    EXPECT_EQ(withFunction->_pDebugText(), "set");
    Manager().NavigateTo(withFunction);
    EXPECT_EQ(withFunction->_pDebugText(), "own 1");
    EXPECT_EQ(withFunction->_pInfoText(), "own 2") << "the getter asks the function and shows nothing";
    EXPECT_EQ(withFunction->_pDebugText(), "own 1");

    const MenuPtr without = Page("Without");
    without->_pInfoText("set");
    Manager().NavigateTo(without);
    EXPECT_EQ(without->_pDebugText(), "set");
    EXPECT_EQ(without->_pInfoText(), "");
}

TEST_F(DebugMenu, TheLayoutFollowsTheScreensSize) {
    const MenuPtr open = Page("Open");
    open->AddInfoTextFunction([] { return "text"; }, false);
    Manager().NavigateTo(open);
    struct Case {
        glm::ivec2 screen;
        int titleFont, buttonFont;
        float scrollBar;
    };
    // Sizes grow with the screen's height, and a height of 768 leaves the scene's own 20 and 10 as
    // they are. At 1536 they double. At 1080 the factor is 1080 / 768 = 1.406, so 20 becomes 28.1
    // and is cut to 28, and 10 becomes 14.
    for (const Case& each :
         {Case{{540, 768}, 20, 10, 20}, Case{{600, 1536}, 40, 20, 40}, Case{{540, 1080}, 28, 14, 28}}) {
        engine::screen::SetSize(each.screen);
        // The manager takes up the new size during a frame, so the checks must come after one.
        game.Step();
        EXPECT_EQ(Manager()._pTitleTextStyle().fontSize, each.titleFont) << each.screen.y;
        // Shares the title's expected size because the scene gives both styles a font size of 20.
        EXPECT_EQ(Manager()._pInfoTextStyle().fontSize, each.titleFont) << each.screen.y;
        EXPECT_EQ(Manager()._pButtonTextStyle().fontSize, each.buttonFont) << each.screen.y;
        EXPECT_EQ(Manager()._pScrollBarWidth(), each.scrollBar) << each.screen.y;
        const engine::Rect info = Manager()._pMenuInfoDisplayArea();
        // The text sits 5 inside the box on every side, which takes 10 off the width and the
        // height.
        EXPECT_EQ(Manager()._pInfoTextDisplayArea(),
                  (engine::Rect{info.x + 5, info.y + 5, info.width - 10, info.height - 10}));
        // The buttons take the lowest 45% of the screen over its full width; y counts downwards
        // from the top here.
        EXPECT_EQ(Manager()._pMenuButtonArea(),
                  (engine::Rect{0, 0.55f * each.screen.y, float(each.screen.x), 0.45f * each.screen.y}));
        EXPECT_EQ(open->_pTextContentRect().Min(), Manager()._pInfoTextDisplayArea().Min()) << "the open page follows";
    }
}

// The grid has 6 columns and 4 visible rows with gaps of 5 between and around the cells. A cell is
// (600 - 7 * 5) / 6 = 94.1667 wide and (400 - 5 * 5) / 4 = 93.75 high. Position 7 is the second
// cell of the second row, so x is 5 + 94.1667 + 5 and y is 5 + 93.75 + 5.
TEST_F(DebugMenu, ButtonsFillTheGridRowByRow) {
    // Set by hand so that the numbers below do not depend on the screen's size.
    Manager()._pMenuButtonArea({0, 0, 600, 400});
    const engine::Rect cell = Manager().GetButtonPosition(7);
    EXPECT_NEAR(cell.x, 104.1667f, 1e-3f);
    EXPECT_NEAR(cell.y, 103.75f, 1e-3f);
    EXPECT_NEAR(cell.width, 94.1667f, 1e-3f);
    EXPECT_NEAR(cell.height, 93.75f, 1e-3f);

    const MenuPtr single = Page("Single");
    single->_pIsSingleColumn(true);
    EXPECT_EQ(single->_pColumnCount(), 1);
    // One column is 600 - 2 * 5 = 590 wide, and its rows keep their height: y is 5 + 5 * 98.75 =
    // 498.75, past the area's 400, where it has to be scrolled to.
    EXPECT_EQ(Manager().GetButtonPosition(5, single.get()), (engine::Rect{5, 498.75f, 590, 93.75f}))
        << "below the four rows on view";
}

TEST_F(DebugMenu, ClosingShowsEachLowerPageOnceMoreBeforeHidingIt) {
    std::vector<std::string> events;
    const MenuPtr pages[] = {Page("A"), Page("B"), Page("C")};
    for (const MenuPtr& page : pages) {
        page->_onShown.Subscribe(&game, [&](VeltoDebugMenu& shown) {
            events.push_back("show " + shown._pDebugMenuName() + " " + std::to_string(shown._pMenuDepth()));
        });
        page->_onHidden.Subscribe(
            &game, [&](VeltoDebugMenu& hidden) { events.push_back("hide " + hidden._pDebugMenuName()); });
        Manager().NavigateTo(page);
    }
    // A is already the lowest page and goes on top a second time, so the stack is A, B, C, A. It
    // still reports depth 0, the place of its first entry.
    Manager().NavigateTo(pages[0]);
    Manager().ExitAllMenus();
    // The first four are the navigations; a page that gets covered is not told that it is hidden.
    // Closing then works from the top down, and each page uncovered on the way is shown before it
    // is hidden in turn.
    EXPECT_THAT(events, ElementsAre("show A 0", "show B 1", "show C 2", "show A 0", "hide A", "show C 2", "hide C",
                                    "show B 1", "hide B", "show A 0", "hide A"));
    EXPECT_FALSE(Manager()._pIsShowing());
    EXPECT_EQ(pages[1]->_pMenuDepth(), -1);
    // With no page open this must simply return; the test passes if nothing breaks.
    Manager().NavigateToPrevious();
}

TEST_F(DebugMenu, RootPagesAreTellApartByObjectNotByName) {
    // Root pages are there before the test adds its own, so the later count is taken relative to
    // them.
    const size_t builtIn = VeltoDebugMenuManager::_pRootMenus().size();
    const MenuPtr first = Page("Levels"), second = Page("Levels");
    VeltoDebugMenuManager::RegisterRootDebugMenu(first);
    VeltoDebugMenuManager::RegisterRootDebugMenu(first);
    VeltoDebugMenuManager::RegisterRootDebugMenu(second);
    EXPECT_EQ(VeltoDebugMenuManager::_pRootMenus().size(), builtIn + 2);
    // Removes one page of that name, the earlier one, and leaves its namesake; the call with the
    // pointer below then removes exactly that object.
    VeltoDebugMenuManager::UnregisterRootDebugMenu("Levels");
    EXPECT_EQ(VeltoDebugMenuManager::_pRootMenus().back(), second);
    EXPECT_TRUE(VeltoDebugMenuManager::HasRootDebugMenu("Levels"));
    VeltoDebugMenuManager::UnregisterRootDebugMenu(second);
    EXPECT_FALSE(VeltoDebugMenuManager::HasRootDebugMenu("Levels"));
}

// The button that is being pressed is removed by its own action, and the page is closed in the
// same call. The menu must keep both alive until the press has been dealt with.
TEST_F(DebugMenu, APressMayRebuildItsPageAndLetGoOfIt) {
    MenuPtr page = Page("Rebuilt");
    // The action reaches its page through this weak pointer. A shared one would make the page own
    // a button that owns the page, and it would never expire.
    const std::weak_ptr<VeltoDebugMenu> held = page;
    int presses = 0;
    // Needs a named std::function rather than auto, because its body passes itself on to the new
    // button.
    std::function<void()> rebuild = [&] {
        ++presses;
        const MenuPtr self = held.lock();
        self->RemoveAllButtons();
        self->AddButton(Button(*self, "Again", rebuild));
        Manager().ExitAllMenus();
    };
    page->AddButton(Button(*page, "Rebuild", rebuild));
    // Hands over the test's own reference and leaves page null, so that the menu alone keeps the
    // page alive and the last check means something.
    Manager().NavigateTo(std::exchange(page, nullptr));
    game.Step();
    ASSERT_TRUE(user.Tap("Rebuild"));
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(Manager()._pIsShowing());
    EXPECT_TRUE(held.expired()) << "the page goes once the pass that closed it has ended";
}

TEST_F(DebugMenu, AFailingPressIsLoggedAndThePageGoesOn) {
    const MenuPtr page = Page("Broken");
    int later = 0;
    page->AddButton(Button(*page, "Throw", [] { throw std::runtime_error("no game"); }));
    page->AddButton(Button(*page, "Count", [&] { ++later; }));
    Manager().NavigateTo(page);
    game.Step();
    ASSERT_TRUE(user.Tap("Throw"));
    // The log names the button by its ToString. It has number 1 because the page's back button
    // took 0.
    EXPECT_THAT(game.TakeErrors(), ElementsAre("Exception in Broken_Button_1 [VeltoDebugMenuButton]: no game"));
    ASSERT_TRUE(user.Tap("Count"));
    EXPECT_EQ(later, 1);
}

TEST_F(DebugMenu, ASecondManagerRemovesItself) {
    const auto first = VeltoDebugMenuManager::_pInstance();
    // The error is logged during the spawn itself. The count of managers is checked after a frame,
    // when the second one has gone, and the instance is still the first.
    game.Spawn("components: {VeltoDebugMenuManager:}");
    EXPECT_THAT(game.TakeErrors(), ElementsAre("[VeltoDebugMenuManager] Singleton instance already exists"));
    game.Step();
    EXPECT_EQ(VeltoDebugMenuManager::_pInstance(), first);
    EXPECT_EQ(engine::FindAllInScene<VeltoDebugMenuManager>().size(), 1u);
}

}  // namespace
