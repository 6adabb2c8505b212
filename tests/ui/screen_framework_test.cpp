/*
 * Runs the screen facade with probe screens that write down what happens to them, and compares the
 * order of those entries with the expected one. The fixture spawns the facade with an event system
 * and a back key handler, and makes probes that switch at once or play one-second tweens.
 * Callbacks given to the facade write into the same list as the probes. The later tests add the
 * screen loader and the scene loader, which find their content through files written by the test.
 */
#include "engine/canvas/events/event_system.h"
#include "engine/reflection/type_of.h"
#include "engine/render/display/screen.h"
#include "framework/scenes/default_scene_loader.h"
#include "framework/startup/initialisation_object.h"
#include "support/toucher.h"
#include "ui/framework/back_button_handler.h"
#include "ui/framework/screen_facade.h"
#include "ui/framework/screen_overlay_requests.h"
#include "ui/framework/ui_input_blocker.h"

namespace {

using engine::Ref;
using testing::ElementsAre;
using testing::HasSubstr;

// Written by probes and by Note callbacks alike, so that their order relative to each other can be
// checked.
std::vector<std::string> story;

// Empties the list as it returns it, so the next expectation sees only what happened after this
// one.
std::vector<std::string> TakeStory() {
    return std::exchange(story, {});
}

// The line is captured by value, because the action may run long after this call has returned.
ScreenBase::Action Note(std::string line) {
    return [line] { story.push_back(line); };
}

/// Tells the story what happens to it.
class Probe : public ScreenBase {
public:
    // Makes the probe end its own flow from inside OnShowScreen, before the show is complete.
    bool endsAtOnce = false;
    // When false, the key is passed on, as from A to its layer Bar in the layers test.
    bool handlesBack = true;

private:
    void OnShowScreen() override {
        ScreenBase::OnShowScreen();
        story.push_back("+" + Name());
        if (endsAtOnce) EndFlow();
    }
    void OnScreenExitComplete() override {
        // Noted before the base call, so that "-" stands ahead of anything the base call sets off.
        story.push_back("-" + Name());
        ScreenBase::OnScreenExitComplete();
    }
    void OnDeviceBackButtonPressed(bool& isHandled) override {
        story.push_back("back " + Name());
        isHandled = handlesBack;
    }

    BOOST_DESCRIBE_CLASS(Probe, (ScreenBase), (), (), ())
};
ENGINE_REGISTER(Probe);

// Polled by Gate on each update, so setting it lets a waiting job finish without a reference to
// that job.
bool isGateOpen = false;

/// A start-up job that waits for the test.
class Gate : public InitialisationObject {
    void startInitialising() override { _currentState = InitialisationState::INITIALISING; }
    InitialisationState updateInitialisation() override {
        return isGateOpen ? InitialisationState::FINISHED : _currentState;
    }

    BOOST_DESCRIBE_CLASS(Gate, (InitialisationObject), (), (), ())
};
ENGINE_REGISTER(Gate);

class Screens : public testing::Test {
protected:
    // Member initialisers run before this body, so the facade is already spawned when the first
    // frame is stepped.
    Screens() { game.Step(); }

    /// Unregistered, because all probes are of one type.
    Probe& Make(const std::string& name, int depth = 0, const std::string& more = "") {
        // Doubled braces come out of fmt as single ones. For depth 20 and no extras the text ends
        // in "Probe: {screenDepth: 20}, }}". The probe starts inactive, so it is up to the facade
        // to bring it out.
        const auto& object = game.Spawn(fmt::format(
            "{{name: {}, active: false, components: {{Canvas: , CanvasGroup: , Image: {{takesPointer: true}}, "
            "Probe: {{screenDepth: {}}}, {}}}}}",
            name, depth, more));
        object.GetTransform().SetParent(facade.GetTransform());
        return *object.GetComponent<Probe>();
    }

    /// Its tweens take a second each.
    Probe& MakeTweened(const std::string& name, const std::string& animations) {
        // The one clip takes alpha from 0.5 to 1. The animations text decides whether showing,
        // exiting or both play it.
        return Make(name, 0,
                    "ClipPlayer: {animations: {clips: {Fade: {length: 1, tracks: {.alpha: [0.5, 1]}}}}}, "
                    "ScreenAnimations: {" +
                        animations + "}");
    }

    /// How many more popups can be open at once.
    int FreeFlows() {
        // Takes flows until the facade hands out none, then returns each of them, so that counting
        // leaves the pool as it was.
        std::vector<Ref<ScreenFlow>> flows;
        while (const auto flow = facade.CreateScreenFlow({})) flows.push_back(flow);
        for (const auto& flow : flows) facade.DestroyScreenFlow(flow);
        return static_cast<int>(flows.size());
    }

    // Has to be declared before the facade, whose initialiser spawns into it.
    test::TestEngine game;
    ScreenFacade& facade = *game.Spawn("components: {Canvas: , EventSystem: , BackButtonHandler: , ScreenFacade: }")
                                .GetComponent<ScreenFacade>();
};

TEST_F(Screens, PopupsStackByDepthTakeTheBackKeyAndGiveTheirFlowsBack) {
    Probe &hud = Make("Hud"), &high = Make("High", 20), &low = Make("Low", 10);
    facade.ShowScreen(hud, false, true);
    facade.ShowPopupOverlay(high, Note("shown"), Note("flow ended"));
    facade.ShowPopupOverlay(low);
    // The order is by depth and not by time: High was shown first but stands last, with 20 against
    // Low's 10.
    EXPECT_EQ(facade._pCurrentLocation(), "Hud.Low.High");
    EXPECT_EQ(engine::EventSystem::ObjectAt({100, 100}), &high.Owner());
    // Three popups fit at once and two are open. Hud is shown with ShowScreen and takes none of
    // these flows.
    EXPECT_EQ(FreeFlows(), 1);

    test::TapKey(game, engine::KeyCode::BACK);
    // The callback given with the popup runs first ("flow ended"), then the one given here
    // ("ended").
    high.EndFlow(Note("ended"));
    test::TapKey(game, engine::KeyCode::BACK);
    low.EndFlow();
    EXPECT_THAT(TakeStory(), ElementsAre("+Hud", "+High", "shown", "+Low", "back High", "-High", "flow ended", "ended",
                                         "back Low", "-Low"));
    EXPECT_EQ(facade._pCurrentScreen(), &hud);
    // The location went from Hud.Low.High to Hud.Low to Hud, so the previous one is the last step
    // and not the longest path.
    EXPECT_EQ(facade._pPreviousLocation(), "Hud.Low");
    EXPECT_EQ(FreeFlows(), 3);
}

TEST_F(Screens, ARefusedPopupTakesNoFlow) {
    Probe& first = Make("First");
    facade.ShowPopupOverlay(first);
    // First is still open in its own flow, so this request is refused. Neither callback may run,
    // and the count of 2 below shows that no flow was lost on the way.
    facade.ShowPopupOverlay(first, Note("never"), Note("never"));
    EXPECT_EQ(FreeFlows(), 2);
    // First holds one of the three flows, so Second and Third still fit and Fourth does not.
    for (const char* name : {"Second", "Third", "Fourth"}) facade.ShowPopupOverlay(Make(name));
    EXPECT_THAT(TakeStory(), ElementsAre("+First", "+Second", "+Third"));
    EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("'First' already has a different screen flow set"),
                                               HasSubstr("Failed to create new flow")));
}

TEST_F(Screens, ALateEndFlowSparesThePopupThatNowHasTheFlow) {
    Probe& offer = Make("Offer");
    facade.ShowPopupOverlay(offer);
    offer.EndFlow();
    // Three popups fill all the flows, so one of them must now have the flow that Offer gave back.
    for (const char* name : {"A", "B", "C"}) facade.ShowPopupOverlay(Make(name));
    TakeStory();
    // Offer is closed already. The call must still run its callback, but may not close A, B or C.
    offer.EndFlow(Note("callback"));
    EXPECT_THAT(TakeStory(), ElementsAre("callback"));
    EXPECT_EQ(FreeFlows(), 0);
}

TEST_F(Screens, AnExitedScreenOfTheMainFlowStillEndsThatFlow) {
    Probe &loading = Make("Loading"), &hud = Make("Hud");
    facade.ShowScreen(loading, false, true);
    facade.ShowScreen(hud, false, true);
    // Loading has left the screen, but it shares the main flow with Hud, so ending it takes Hud
    // away too. Popups differ here, as the test above shows.
    loading.EndFlow();
    EXPECT_FALSE(hud._pIsShowing());
}

TEST_F(Screens, AScreenThatEndsWhileBeingShownNeverShows) {
    Probe& shy = MakeTweened("Shy", "showScreenAnimID: Fade");
    shy.endsAtOnce = true;
    facade.ShowPopupOverlay(shy, Note("never"), Note("flow ended"));
    // Longer than the one-second entrance, so a tween that was left running would have had time to
    // bring Shy back.
    game.Run(2);
    EXPECT_THAT(TakeStory(), ElementsAre("+Shy", "-Shy", "flow ended"));
    EXPECT_FALSE(shy._pIsShowing() || shy.Owner().IsActive());
    EXPECT_EQ(FreeFlows(), 3);

    // The same probe shows normally afterwards, so the broken-off show leaves nothing behind in
    // it.
    shy.endsAtOnce = false;
    facade.ShowPopupOverlay(shy);
    EXPECT_TRUE(shy._pIsShowing());
}

TEST_F(Screens, ANewShowRedirectsAnExitAndCutsOffAnEntrance) {
    Probe &a = MakeTweened("A", "exitScreenAnimID: Fade"), &b = Make("B");
    Probe &c = MakeTweened("C", "showScreenAnimID: Fade, exitScreenAnimID: Fade"), &d = Make("D");
    facade.ShowScreen(a, false, true);
    facade.ShowScreen(b, false, true, Note("never"));
    // A's exit is half done when C takes B's place as the next screen. With the 0.8 seconds below,
    // 1.3 have passed: A left at 1.0, and C's entrance still has about 0.7 to go.
    game.Run(0.5f);
    facade.ShowScreen(c, false, true, Note("never"));
    EXPECT_THAT(TakeStory(), ElementsAre("+A"));
    game.Run(0.8f);
    EXPECT_THAT(TakeStory(), ElementsAre("-A", "+C"));
    EXPECT_TRUE(facade._pIsAnyScreenTweening());

    facade.ShowScreen(d, false, true, Note("D done"));
    // Both steps back are asked for while C has yet to leave, and take effect in order after D.
    // The first leads to A and not to C, whose entrance was cut off; the second finds nothing
    // earlier and only runs its callback.
    facade.ShowPreviousScreen();
    facade.ShowPreviousScreen(Note("no history"));
    game.Run(2);
    EXPECT_THAT(TakeStory(), ElementsAre("-C", "+D", "D done", "-D", "+A", "no history"));
}

TEST_F(Screens, AnExitThatDoesNotBlockOverlapsTheNextScreen) {
    facade.ShowScreen(MakeTweened("A", "exitScreenAnimID: Fade, isExitScreenAnimBlocking: false"), false, true);
    facade.ShowScreen(Make("B"), false, true, Note("B done"));
    // Two frames are enough for B to be done, while A's fade needs a full second and ends only in
    // the run below.
    game.Step(2);
    EXPECT_THAT(TakeStory(), ElementsAre("+A", "+B", "B done"));
    game.Run(1.1f);
    EXPECT_THAT(TakeStory(), ElementsAre("-A"));
}

TEST_F(Screens, LayersComeAndGoWithTheirScreenUnlessTheNextHasThemToo) {
    Probe &a = Make("A"), &b = Make("B"), &bar = Make("Bar"), &icons = Make("Icons");
    a.SetLayers({bar, icons});
    b.AddLayer(bar);
    a.handlesBack = false;
    facade.ShowScreen(a, false, true);
    // A does not handle the key, so Bar is asked next. Bar does, so Icons gets no entry.
    test::TapKey(game, engine::KeyCode::BACK);
    // Both screens have Bar, so it stays through the change with neither "-Bar" nor a second
    // "+Bar". Icons belongs to A alone and leaves with it.
    facade.ShowScreen(b, false, true);
    b.RemoveAllLayers();
    EXPECT_THAT(TakeStory(), ElementsAre("+A", "+Bar", "+Icons", "back A", "back Bar", "-A", "-Icons", "+B", "-Bar"));
}

TEST_F(Screens, RequestsHoldTheBackKeyTheInputAndAnOverlayUntilTheLastIsWithdrawn) {
    Probe& overlay = Make("Overlay");
    VeltoEngine::ScreenOverlayRequests overlayRequests(overlay);
    // Two separate sources. A hold counts per source, so withdrawing the first leaves the second's
    // in force.
    const BooleanStateRequests::Context first, second;
    const auto request = [&](bool isWanted, const engine::Object& source) {
        BackButtonHandler::BlockBackButton(isWanted, source);
        VeltoEngine::UIInputBlocker::RequestInputBlocked(isWanted, source);
        overlayRequests.RequestState(isWanted, source);
    };
    facade.ShowScreen(Make("Hud"), false, true);
    request(true, first);
    request(true, second);
    request(false, first);
    test::TapKey(game, engine::KeyCode::BACK);
    // Blocked input shows as the lack of a current event system.
    EXPECT_FALSE(engine::EventSystem::Current());
    request(false, second);
    // Only this tap reaches Hud. The earlier one fell into the block, hence a single "back Hud",
    // after "-Overlay".
    test::TapKey(game, engine::KeyCode::BACK);
    EXPECT_TRUE(engine::EventSystem::Current());
    EXPECT_THAT(TakeStory(), ElementsAre("+Hud", "+Overlay", "-Overlay", "back Hud"));
}

TEST_F(Screens, TheLoaderMakesAScreenAFrameWhichThenFollowsTheSafeArea) {
    test::WriteContent(
        "screens/Menu",
        "{template: ui/kit/screen, name: Menu, components: {Probe: {screenDepth: 5, screenSafeRect: Safe}}}");
    test::WriteContent("screens/Plain", "{template: ui/kit/screen, name: Plain, components: {ScreenBase: }}");
    game.Spawn("components: {ScreenLoader: {screensToLoad: [[$screens/Menu, true], [$screens/Plain, true]]}}");
    ASSERT_TRUE(game.RunUntil([&] { return facade.FindScreen("Menu") != nullptr; }));
    // The screens arrive one after the other: when Menu can first be found, Plain is not there
    // yet.
    EXPECT_FALSE(facade.FindScreen("Plain"));
    game.Step(2);
    EXPECT_EQ(facade._pCurrentLocation(), "Menu");
    EXPECT_EQ(facade.GetTransform().Child(0).Name(), "Plain") << "siblings follow depth";

    // The insets come off both ends of the y axis, so the safe part runs from 30 to the height
    // less 90. Menu is already showing and has to follow without being shown again.
    engine::screen::SetSafeInsets(0, 30, 0, 90);
    game.Step();
    const engine::Rect safe = facade._pCurrentScreen()->_pScreenSafeRect()->WorldRect();
    EXPECT_NEAR(safe.y, 30, 0.01);
    EXPECT_NEAR(safe.Max().y, engine::screen::Height() - 90, 0.01);
}

TEST_F(Screens, ASupersededLoadLeavesTheNewLoadsHoldOnStartScreens) {
    test::WriteContent("scenes/Level", "objects: [{components: {ScreenFlowInit: {screenName: Start}}}]");
    facade.RegisterScreen(Make("Start"));
    DefaultSceneLoader::LoadLevel("Level", true, false, true, Note("first"), true, true);
    // Ends the first load, whose callback still runs. If that end also lifted the hold on start
    // screens, "+Start" would turn up in the story.
    DefaultSceneLoader::LoadLevel("Level", true, false, true, Note("second"), true, true);
    game.Run(1);
    EXPECT_THAT(TakeStory(), ElementsAre("first", "second"));

    // A plain reload does show Start, so the hold does not outlast the loads that asked for it.
    DefaultSceneLoader::ReloadLevel();
    game.Run(1);
    EXPECT_THAT(TakeStory(), ElementsAre("+Start"));
}

TEST_F(Screens, ALoadWaitingForItsScenesJobsEndsWhenANewLoadSupersedesIt) {
    test::WriteContent("scenes/Gated", "objects: [{components: {Gate: }}]");
    test::WriteContent("scenes/Level", "objects: [{components: {ScreenFlowInit: {screenName: Start}}}]");
    facade.RegisterScreen(Make("Start"));
    DefaultSceneLoader::LoadLevel("Gated", true, false, true, Note("first"), true, true);
    ASSERT_TRUE(game.RunUntil([] { return engine::ActiveSceneName() == "Gated"; }));
    // The scene is active by now, but its Gate job is unfinished, so the load is left waiting for
    // it.
    game.Step();
    DefaultSceneLoader::LoadLevel("Level", true, false, true, Note("second"), true, true);
    // Checked without a frame in between: the waiting load is ended inside the new LoadLevel call.
    EXPECT_THAT(TakeStory(), ElementsAre("first"));

    // The old job could finish from here on. Neither a second "first" nor "+Start" may come of it.
    isGateOpen = true;
    game.Run(1);
    EXPECT_THAT(TakeStory(), ElementsAre("second")) << "the start screen is still held back";
}

}  // namespace
