/*
 * Checks how DpadUI moves the focus, using screens made of plain data. DpadUI asks Page and Spot
 * for rectangles, depths and flags, and tells a Spot when it gains or loses the focus, which Lit
 * reads back. A page needs both show calls before it has the focus, and ShowIn makes them. The
 * first test goes through keys and AnalogDpad, while the others call ChangeFocus directly; a
 * positive y points up.
 */
#include <deque>

#include "support/toucher.h"
#include "ui/input/analog_dpad.h"
#include "ui/input/dpad_ui.h"

namespace {

using engine::KeyCode;
using VeltoEngine::DpadUI;

struct Spot : DpadUI::IElement {
    Spot(DpadUI::IScreen* owner, engine::Vec2 place) : screen(owner), rect{place.x, place.y, 10, 10} {}

    DpadUI::IScreen* _pScreen() const override { return screen; }
    engine::Rect _pRect() const override { return rect; }
    int _pDepth() const override { return depth; }
    bool _pIsVisible() const override { return isVisible; }
    void RefreshRect() override {}
    void OnGainedFocus() override { isLit = true; }
    void OnLostFocus() override { isLit = false; }

    DpadUI::IScreen* screen;
    engine::Rect rect;
    int depth = 0;
    bool isVisible = true;
    bool isLit = false;
};

// Spots keep a pointer to their page, so a Page must stay where it was made.
struct Page : DpadUI::IScreen {
    explicit Page(const std::vector<engine::Vec2>& places) {
        for (const engine::Vec2& place : places) spots.emplace_back(this, place);
    }

    void ShowIn(DpadUI& ui) {
        ui.OnShowScreen(this);
        ui.OnShowScreenComplete(this);
    }

    /// The spot that has the focus, or -1.
    int Lit() const {
        const auto lit = std::ranges::find(spots, true, &Spot::isLit);
        return lit == spots.end() ? -1 : static_cast<int>(lit - spots.begin());
    }

    int _pElementCount() const override { return static_cast<int>(spots.size()); }
    DpadUI::IElement* GetElement(int index) const override { return &spots[index]; }
    DpadUI::IElement* _pInitialFocusElement() const override { return GetElement(initial); }
    int _pDepth() const override { return depth; }
    bool _pIsBlocking() const override { return isBlocking; }
    bool _pIsScrollingHorizontal() const override { return scrolls; }
    bool _pIsScrollingVertical() const override { return false; }
    // Writes the depth out and tests it in one go; 0 means that no panel is open.
    bool GetBlockingElementDepth(int& panel) const override { return (panel = panelDepth) > 0; }
    void OnElementGainedFocus(DpadUI::IElement&) override {}
    void OnElementLostFocus(DpadUI::IElement&) override {}

    // Mutable because GetElement is const but returns a plain pointer. A deque keeps that pointer
    // valid when spots are added at the end.
    mutable std::deque<Spot> spots;
    int initial = 0, depth = 0, panelDepth = 0;
    bool isBlocking = false, scrolls = false;
};

TEST(Dpad, TheKeysMoveTheFocusOneStepForEachPress) {
    test::TestEngine game;
    DpadUI ui("test");
    Page page({{100, 100}, {200, 100}, {300, 100}, {200, 200}});
    page.ShowIn(ui);
    AnalogDpad pad;
    int releases = 0;
    pad._pOnJustPressedRight.Subscribe(&game, [&] { ui.ChangeFocus({1, 0}); });
    pad._pOnJustPressedLeft.Subscribe(&game, [&] { ui.ChangeFocus({-1, 0}); });
    pad._pOnJustPressedUp.Subscribe(&game, [&] { ui.ChangeFocus({0, 1}); });
    pad._pOnJustPressedDown.Subscribe(&game, [&] { ui.ChangeFocus({0, -1}); });
    pad._pOnJustReleasedUp.Subscribe(&game, [&] { ++releases; });
    // A key stays down for five frames, so a focus that moved on each of them would show.
    const auto run = [&] {
        for (int frame = 0; frame < 5; ++frame) {
            game.Step();
            pad.OnUpdate();
        }
    };

    // From spot 0: right to 1, up to 3, up again with nothing above, so it stays, then down to 1
    // and left to 0.
    const std::pair<KeyCode, int> steps[] = {
        {KeyCode::RIGHT, 1}, {KeyCode::UP, 3}, {KeyCode::UP, 3}, {KeyCode::DOWN, 1}, {KeyCode::LEFT, 0}};
    for (const auto& [key, expected] : steps) {
        engine::input::Device().PressKey(key);
        run();
        engine::input::Device().ReleaseKey(key);
        run();
        EXPECT_EQ(page.Lit(), expected);
    }
    EXPECT_EQ(releases, 2);
}

TEST(Dpad, TheNarrowConeBeatsTheWideOneAndThenTheNearestWins) {
    // The focus starts at spot 0 and is pushed right, so an expected 0 means that it stayed. In
    // the first case spot 1 is nearer, but 60 across and 28 up is about 25 degrees off; spot 2, at
    // 210 and 27, is about 7 degrees off and wins. On a tie the earlier spot wins.
    const struct {
        const char* what;
        std::vector<engine::Vec2> places;
        bool scrolls;
        int expected;
    } cases[] = {
        {"straighter but further", {{0, 100}, {60, 128}, {210, 127}}, false, 2},
        {"equally near", {{0, 100}, {100, 105}, {100, 95}}, false, 1},
        {"61 degrees off", {{0, 100}, {110, 290.5f}}, false, 0},
        {"59 degrees off", {{0, 100}, {110, 276}}, false, 1},
        {"off the display", {{0, 100}, {600, 100}}, false, 0},
        {"scrolled out of view", {{0, 100}, {600, 100}}, true, 1},
    };
    for (const auto& each : cases) {
        DpadUI ui("test");
        Page page(each.places);
        page.scrolls = each.scrolls;
        page.ShowIn(ui);
        ui.ChangeFocus({3, 0});
        EXPECT_EQ(page.Lit(), each.expected) << each.what;
    }
}

TEST(Dpad, APopupOrAPanelTakesTheFocusAndGivesItBack) {
    test::TestEngine game;
    DpadUI ui("test");
    Page page({{100, 100}, {200, 100}}), popup({{100, 300}, {200, 300}});
    popup.depth = popup.initial = 1;
    popup.isBlocking = true;
    page.ShowIn(ui);

    ui.OnShowScreen(&popup);
    // The page loses the focus at once, and the popup gets it only when fully shown. Leaving works
    // the same way in reverse.
    EXPECT_EQ(ui._pFocusElement(), nullptr);
    ui.ChangeFocus({1, 0});
    EXPECT_THAT(game.TakeWarnings(),
                testing::ElementsAre("[DpadUI:test] Cannot change focus because no current focus"));
    ui.OnShowScreenComplete(&popup);
    // The page's spot 1 lies straight below, but the blocking popup keeps the focus.
    ui.ChangeFocus({0, -1});
    EXPECT_EQ(popup.Lit(), 1);
    ui.OnExitScreen(&popup);
    EXPECT_EQ(ui._pFocusElement(), nullptr);
    ui.OnExitScreenComplete(&popup);
    EXPECT_EQ(page.Lit(), 0);

    // Spot 1 is now on a panel at depth 2 with spot 0 behind it, so a push to the left must leave
    // the focus on 1.
    page.panelDepth = page.spots[1].depth = 2;
    ui.OnScreenLayoutChanged(&page, false);
    ui.ChangeFocus({-1, 0});
    EXPECT_EQ(page.Lit(), 1);
    page.spots[1].isVisible = false;
    ui.OnScreenLayoutChanged(&page, true);
    // Spot 0 is still visible but behind the panel, so nothing is lit.
    EXPECT_EQ(page.Lit(), -1);
}

}  // namespace
