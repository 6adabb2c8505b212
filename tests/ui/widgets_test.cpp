/*
 * Drives a pooled list, a scrolling text popup and an analog button through a test engine, mixing
 * simulated touches with direct calls, and checks what is shown, where and when. Every test has an
 * engine of its own, and scene time moves as that engine is stepped, so layout and animation are
 * read after a step or a run. For the lists, the row owner is both data source and witness: the
 * list asks it for a count and hands it views, and its map of live rows is what the tests read.
 */
#include <map>

#include "engine/assets/assets.h"
#include "engine/reflection/type_of.h"
#include "engine/system/device.h"
#include "support/finger.h"
#include "support/toucher.h"
#include "ui/framework/screen_facade.h"
#include "ui/widgets/analog_button.h"
#include "ui/widgets/hyperlink_handler.h"
#include "ui/widgets/screen_wall_of_text_popup.h"
#include "ui/widgets/scrolling_pooled_list.h"

namespace {

using namespace VeltoEngine;
using engine::Ref;
using engine::SceneObject;
using engine::UiRect;
using testing::ElementsAre;

/// Remembers which object shows which row.
class RowOwner : public engine::Component, public ScrollingPooledListBase::IOwner {
public:
    int _pElementCount() const override { return count; }
    // A row must be released before its index is shown again: emplace refuses a duplicate index,
    // and the erase below must find exactly one.
    void InitialiseElementUI(SceneObject& row, int index) override { EXPECT_TRUE(rows.emplace(index, row).second); }
    void UninitialiseElementUI(SceneObject&, int index) override { EXPECT_EQ(rows.erase(index), 1u); }

    std::vector<int> Live() const {
        // The map is ordered by index, so front() is the lowest live row and back() the highest.
        std::vector<int> indices;
        for (const auto& row : rows) indices.push_back(row.first);
        return indices;
    }

    int count = 10'000;
    std::map<int, Ref<SceneObject>> rows;

    BOOST_DESCRIBE_CLASS(RowOwner, (engine::Component), (), (), ())
};
// Lets the scene text in Make create this component by name.
ENGINE_REGISTER(RowOwner);

class PooledList : public testing::Test {
protected:
    /// 300 units each way, in the middle of the screen.
    void Make(const std::string& direction, int poolSize, const std::string& moreRowComponents = "") {
        // Written before the spawn, whose text refers to this template.
        test::WriteContent("templates/row", "components: {UiRect: {size: 50}, Image: , " + moreRowComponents + "}");
        // The direction is joined to the component's name, so "Vertical" gives
        // VerticalScrollingPooledList. Doubled braces come out of fmt as single ones.
        const auto& root = game.Spawn(fmt::format(
            "{{components: {{Canvas: , EventSystem: , RowOwner: }}, children: [{{components: {{UiRect: {{size: 300}}, "
            "{}ScrollingPooledList: {{owner: /, listElementUIPrefab: $templates/row, listElementUIPoolSize: {}, "
            "listPadding: [10, 10, 0, 0], listElementSpacing: 10, listElementAllocPadding: 1}}}}}}]}}",
            direction, poolSize));
        owner = root.GetComponent<RowOwner>();
        list = root.GetComponentInChildren<ScrollingPooledListBase>();
        game.Step();
    }

    // Works for live rows only, since at() throws for an index that no view shows.
    engine::Rect RectOf(int row) const { return owner->rows.at(row)->GetComponent<UiRect>()->WorldRect(); }

    test::TestEngine game;
    Ref<RowOwner> owner;
    Ref<ScrollingPooledListBase> list;
};

TEST_F(PooledList, ScrollsTenThousandRowsWithAScreenfulOfViews) {
    Make("Vertical", 8);
    EXPECT_THAT(owner->Live(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
    // The list spans x 120 to 420 and y 330 to 630. Row 3 starts 10 + 3 * (50 + 10) = 190 below
    // the top, and padding narrows it from 300 to 290.
    EXPECT_EQ(RectOf(3), (engine::Rect{130, 630 - 190 - 50, 290, 50}));
    EXPECT_EQ(list->GetElementPosition(3), -190);
    // Taken once the pool is filled, so the later comparison fails if scrolling leaves extra
    // objects behind.
    const int objects = engine::ObjectCount();

    test::Toucher finger(game);
    finger.Press({270, 350});
    finger.MoveBy({0, 260}, 20);
    // Row 2 ends 10 + 2 * 60 + 50 = 180 below the content's top, so a drag of 260 puts rows 0 to 2
    // well out of view.
    EXPECT_GE(owner->Live().front(), 3);
    finger.Release();

    // The content is 600,000 units high and the view 300, so a step moves about 599,700 / 3000 =
    // 200 units, more than three rows at once.
    constexpr int STEPS = 3000;
    for (int step = 0; step <= STEPS; ++step) {
        list->_pScrollRect()->SetNormalizedPosition(engine::VERTICAL, 1 - static_cast<float>(step) / STEPS);
        game.Step();
        // The live rows must cover the view: at most a gap of 10 may show above the first, and the
        // last must reach the bottom edge at 330. The extra 0.5 allows for rounding.
        ASSERT_GE(RectOf(owner->Live().front()).Max().y, 630 - 10.5f) << step;
        ASSERT_LE(RectOf(owner->Live().back()).y, 330.5f) << step;
    }
    EXPECT_EQ(owner->Live().back(), 9999);
    EXPECT_EQ(engine::ObjectCount(), objects);

    // The list stands at its very end here, so shrinking it must release the rows near 9999; going
    // from 0 to 2 then fills it again from nothing.
    for (const int count : {0, 2}) {
        owner->count = count;
        list->OnElementCountChanged();
        game.Run(3);
        EXPECT_EQ(std::ssize(owner->rows), count);
    }
}

TEST_F(PooledList, ScrollsSidewaysAndSwitchesElementsByTheirCanvas) {
    Make("Horizontal", 5, "Canvas: ");
    EXPECT_THAT(owner->Live(), ElementsAre(0, 1, 2, 3, 4));
    // 10 of padding plus one row and its spacing, 50 + 10.
    EXPECT_EQ(RectOf(1).x, 120 + 70);

    test::Toucher finger(game);
    finger.Press({400, 480});
    finger.MoveBy({-200, 0}, 20);
    EXPECT_GE(owner->Live().front(), 2);
    EXPECT_EQ(owner->rows.size(), 5u);

    // Held apart from the map, because the reset erases the row's entry while its view is still to
    // be examined.
    const Ref<SceneObject> view = owner->rows.begin()->second;
    EXPECT_TRUE(view->GetComponent<engine::Canvas>()->IsActiveAndEnabled());
    owner->count = 0;
    list->FullReset();
    // A row with its own canvas is hidden by disabling that canvas, while its object stays active.
    EXPECT_TRUE(view->IsActive());
    EXPECT_FALSE(view->GetComponent<engine::Canvas>()->IsEnabled());
}

class TextPopup : public testing::Test {
protected:
    void Show(const std::string& body) {
        popup->SetText("Credits", body);
        screens.ShowPopupOverlay(popup, {}, [this] { ++endings; });
        game.Step();
    }

    // How far the content's top has risen above the view's top: 0 at the start, growing as the
    // text moves up.
    float Scrolled() const { return View().Content()->WorldRect().Max().y - View().GetRect().WorldRect().Max().y; }
    engine::ScrollView& View() const { return *popup->GetComponentInChildren<engine::ScrollView>(); }

    // Declaration order matters: the screens are spawned in this engine, and the popup is loaded
    // through those screens.
    test::TestEngine game;
    ScreenFacade& screens =
        *game.Spawn("components: {Canvas: , EventSystem: , BackButtonHandler: , ScreenFacade: {mainCanvas: .}}")
             .GetComponent<ScreenFacade>();
    Ref<ScreenWallOfTextPopup> popup =
        screens.LoadScreenPrefab(*engine::LoadTemplate("screens/ScreenWallOfTextPopup")->GetComponent<ScreenBase>())
            .As<ScreenWallOfTextPopup>();
    int endings = 0;
};

TEST_F(TextPopup, ScrollsAfterAPauseUnlessTouchedAndClosesOnce) {
    game.Step();
    std::string body;
    for (int line = 0; line < 60; ++line) body += "Plank by plank\n";
    Show(body);
    // Both checks count from the same showing: the text still rests after 1.3 s, and has moved
    // about 180 units by 2.375 s.
    game.Run(1.3f);
    EXPECT_NEAR(Scrolled(), 0, 0.1f);
    game.Run(1.075f);
    EXPECT_NEAR(Scrolled(), 180, 10);

    test::Toucher finger(game);
    // Merely holding a finger in the screen's corner must stop the text; the exact comparison
    // below allows no drift.
    finger.Press({5, 5});
    const float held = Scrolled();
    game.Run(1);
    EXPECT_EQ(Scrolled(), held);
    finger.Release();
    game.Run(15);
    EXPECT_NEAR(View().NormalizedPosition(engine::VERTICAL), 0, 1e-5f);

    // The second press comes while the popup is still closing, and must not report another ending.
    test::TapKey(game, engine::KeyCode::BACK);
    test::TapKey(game, engine::KeyCode::BACK);
    EXPECT_TRUE(popup->_pIsShowing());
    game.Run(0.5f);
    EXPECT_EQ(endings, 1);

    // The same popup is shown again after it scrolled to the end and closed, so scroll and alpha
    // must both start afresh.
    Show(body);
    game.Run(0.5f);
    EXPECT_NEAR(Scrolled(), 0, 0.1f);
    EXPECT_EQ(popup->_pAlpha(), 1);
    EXPECT_TRUE(test::Finger([this] { game.Step(); }).Tap(popup, "OnBtnBack"));
    game.Run(0.5f);
    EXPECT_EQ(endings, 2);
}

TEST_F(TextPopup, ATappedLinkGoesToOneHandlerOnly) {
    game.Step();
    std::vector<std::string> story;
    engine::device::SetUrlOpener([&](const std::string& url) { story.push_back("browser " + url); });
    Show("<link=https://example.org>Terms of use</link>\nPlain words");
    game.Run(0.5f);
    HyperlinkHandler& handler = *popup->GetComponentInChildren<HyperlinkHandler>();
    const engine::Rect words = handler.GetRect().WorldRect();
    // 12 below the top lies on the link in the first line. The first tap, 12 above the bottom,
    // lies on the plain second line and must add nothing to the story.
    const engine::Vec2 onLink{words.x + 30, words.Max().y - 12};

    test::Toucher finger(game);
    finger.Tap({onLink.x, words.y + 12});
    finger.Tap(onLink);
    // The override replaces the browser, and the subscriber added next comes before the override,
    // so each tap on the link adds a single entry.
    HyperlinkHandler::SetOpenURLFunction([&](const std::string&) { story.push_back("override"); });
    finger.Tap(onLink);
    handler._OnHandleLink.Subscribe(&game, [&](const std::string&) { story.push_back("subscriber"); });
    finger.Tap(onLink);
    EXPECT_THAT(story, ElementsAre("browser https://example.org", "override", "subscriber"));
}

TEST(AnalogButton, RampsAlongItsCurvesAndYieldsToItsOpposite) {
    test::TestEngine game;
    const auto& pair = game.Spawn(R"(
        children:
          - components: {AnalogButton: {params: {downTime: 0.5, downCurve: [0, 2], upTime: 1}, oppositeButton: /Toggle}}
          - {name: Toggle, components: {AnalogButton: {isToggle: true}}})");
    const auto buttons = pair.GetComponentsInChildren<AnalogButton>();
    AnalogButton &held = *buttons[0], &toggle = *buttons[1];
    game.Step();
    held.OnPressed();
    game.Step(3, 0.1f);
    // 0.3 s of the 0.5 s downTime is 0.6 of the way, and downCurve runs from 0 to 2, which gives
    // 1.2.
    EXPECT_NEAR(held._pValue(), 1.2f, 1e-4f);
    held.OnReleased();
    game.Step(1, 0.1f);
    // The 0.5 fits progress falling from 0.6 by 0.1 / 1, without the doubling that downCurve
    // gives.
    EXPECT_NEAR(held._pValue(), 0.5f, 1e-4f);

    toggle.OnPressed();
    toggle.OnReleased();
    game.Step();
    // An upTime of 1 s would leave some value after so short a step; it is 0 because the opposite
    // button is on.
    EXPECT_EQ(held._pValue(), 0);
    EXPECT_EQ(toggle._pValue(), 1);
    // A toggle keeps its value through release, and the next press clears it at once, without a
    // step.
    toggle.OnPressed();
    EXPECT_EQ(toggle._pValue(), 0);
}

}  // namespace
