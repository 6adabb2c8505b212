/*
 * Checks small framework helpers, one test apiece: singletons, per-frame callbacks, a job counter,
 * prioritised boolean requests, named scene references and the Android device id. Tests that
 * involve scene objects create an engine and step it, because destruction shows its effect after a
 * step. The others record callbacks in a string or vector and compare the order.
 */
#include "engine/reflection/type_of.h"
#include "engine/system/phone_bridge.h"
#include "framework/boolean_state_requests.h"
#include "framework/job_counter.h"
#include "framework/platform/platform_utils.h"
#include "framework/scenes/scene_object_reference.h"
#include "framework/update_manager.h"
#include "framework/velto_mono_singleton.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

struct Harbour : VeltoMonoSingleton<Harbour> {
    void OnInitialise() override { ++initialisations; }

    // Tells a newly created instance, which has 1, from one that was initialised again.
    int initialisations = 0;

    BOOST_DESCRIBE_CLASS(Harbour, (VeltoMonoSingleton<Harbour>), (), (), ())
};
ENGINE_REGISTER(Harbour);

TEST(Singletons, TheFirstWinsAndOnlyOneThatAllowsItIsEverReplaced) {
    test::TestEngine game;
    // The permission to be destroyed belongs to this instance. The replacement made on demand
    // further down lacks it, so once that one is destroyed _pInstance returns null.
    const auto first = game.Spawn("components: {Harbour: {allowBeingDestroyed: true}}").GetComponent<Harbour>();
    const Ref<SceneObject> rival = game.Spawn("components: {Harbour: }");
    game.Step();
    EXPECT_FALSE(rival);
    EXPECT_EQ(Harbour::_pInstance(), first);

    Destroy(first);
    game.Step();
    // _pExists merely looks, whereas _pInstance on the next line creates a replacement. Swapping
    // the two lines would make this check fail.
    EXPECT_FALSE(Harbour::_pExists());
    EXPECT_EQ(Harbour::_pInstance()->initialisations, 1);

    Destroy(Harbour::_pInstance());
    game.Step();
    EXPECT_FALSE(Harbour::_pInstance());
}

TEST(UpdateManager, ACallbackRemovedDuringTheFrameStillRunsInIt) {
    struct Ticker : Object {
        void Tick(float) { ++ticks; }
        int ticks = 0;
    } ticker;
    test::TestEngine game;
    // Registered first, so it removes Tick before Tick's turn in the same frame. Tick still runs
    // in that frame and not in the two after it, hence one tick in three steps.
    UpdateManager::AddUpdate(&ticker, [&](float) { UpdateManager::RemoveUpdate(&ticker, &Ticker::Tick); });
    UpdateManager::AddUpdate(&ticker, &Ticker::Tick);
    game.Step(3);
    EXPECT_EQ(ticker.ticks, 1);
}

TEST(JobCounter, AOneShotCallbackMayBeginTheNextBusyPeriod) {
    std::string calls;
    VeltoEngine::JobCounter counter([&] { calls += '['; }, [&] { calls += ']'; });
    // With no job running this must change nothing. A count of -1 would make the next BeginJob
    // reach 0 and lose the opening bracket.
    counter.EndJob();
    counter.BeginJob([&] { calls += 'a'; });
    // Runs when the count falls to zero and begins a job at once, so the new '[' is written before
    // the ']' of the period that is ending. The last EndJob then adds "c]".
    counter.BeginJob([&] { counter.BeginJob([&] { calls += 'c'; }); });
    for (int i = 0; i < 3; ++i) counter.EndJob();
    EXPECT_EQ(calls, "[a[]c]");
}

TEST(BooleanStateRequests, PriorityDecidesAndTheSetterHearsOnlyOfChanges) {
    bool state = true;
    std::vector<bool> sets;
    // The setter stores the value as well as recording it, so the getter reports the current state
    // and unchanged values can be left out.
    BooleanStateRequests requests([&](bool value) { sets.push_back(state = value); }, [&] { return state; });
    const BooleanStateRequests::Context a;
    const BooleanStateRequests::Context b;

    requests.RequestState(true, a, 5, true);
    requests.RequestState(true, b, 3, false);
    EXPECT_TRUE(state);
    // Replaces b's earlier request at priority 3, which had lost to a's 5.
    requests.RequestState(true, b, 5, false);
    EXPECT_FALSE(state) << "a tie that disagrees falls back to the default";
    requests.RequestState(false, b);
    requests.RequestState(false, a);
    // In order: the default applied to a state that began as true, a's request, the tie, a alone
    // after b withdraws, and the default again. The losing request at priority 3 made no call.
    EXPECT_THAT(sets, ElementsAre(false, true, false, true, false));
}

TEST(SceneObjectReference, DestroyingARefusedDuplicateKeepsTheFirst) {
    test::TestEngine game;
    const char* yaml = "components: {SceneObjectReference: {nameOverride: Mast}}";
    SceneObject& first = game.Spawn(yaml);
    // The duplicate never owned the name, so its destruction must not remove the entry of the
    // first.
    Destroy(game.Spawn(yaml));
    game.Step();
    EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("Already registered reference named 'Mast'")));
    EXPECT_EQ(SceneObjectReference::FindComponent<Transform>("Mast"), &first.GetTransform());
}

TEST(AndroidUtils, TheSystemIdStandsInAccordingToTheBehaviourAskedFor) {
    struct Phone : PhoneBridge {
        // Two ways of having no telephony id: an exception or an empty string. The flag is read at
        // each call, so the test can switch it after Install.
        std::string TelephonyDeviceId() override { return isRefused ? throw std::runtime_error("refused") : ""; }
        std::string SecureSettingsId() override { return "abc"; }
        bool isRefused = false;
    };
    const auto phone = std::make_shared<Phone>();
    PhoneBridge::Install(phone);
    for (const bool isRefused : {false, true}) {
        phone->isRefused = isRefused;
        const std::string abcHash = "900150983cd24fb0d6963f7d28e17f72";
        // With true, an empty telephony id leads to the hash of the system id; with false, a
        // refusal does. The opposite pairings must give something else.
        EXPECT_EQ(VeltoEngine::AndroidUtils::GetDeviceUniqueIdentifier_ReadPhoneState(!isRefused), abcHash);
        EXPECT_NE(VeltoEngine::AndroidUtils::GetDeviceUniqueIdentifier_ReadPhoneState(isRefused), abcHash);
    }
}

}  // namespace
