/*
 * Plays a small puppet described in text through the animation code and checks where its pieces
 * end up. The fixture writes the animation set, spawns the puppet with an Animator or a
 * ClipPlayer, and keeps a component on it that records events, animated values and state
 * callbacks. Expected values follow from the clips' keys and from frames of a sixtieth of a second
 * unless a test passes another length. The curve and the messages for faulty files are checked
 * without the puppet.
 */
#include "engine/animation/animation_set.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/assets/assets.h"
#include "engine/reflection/type_of.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
using test::Near;
using testing::ElementsAre;
using testing::HasSubstr;

// Stands at the receiving end of the animations: clip events call OnStep by its name, the track
// ".alpha" drives _alpha, and the state callbacks write to heard. The description at its end is
// what makes the private OnStep reachable by name.
class PuppetEars : public Component {
public:
    int steps = 0;
    float _alpha = 1;
    bool hidesOnStep = false;
    std::vector<std::string> heard;

private:
    void OnStep() {
        ++steps;
        // Hides the puppet from within its own event, while the animator is still busy with the
        // frame.
        if (hidesOnStep) Owner().SetActive(false);
    }

    BOOST_DESCRIBE_CLASS(PuppetEars, (Component), (_alpha), (), (OnStep))
};
ENGINE_REGISTER(PuppetEars);

// Writes "+" and its note on entering a state and "-" and its note on leaving, so a test can read
// the order of both. The note comes from the animation file.
class PuppetStateNote : public StateCallback {
    void OnStateEnter(Animator& animator) override {
        animator.GetComponent<PuppetEars>()->heard.push_back("+" + _note);
    }
    void OnStateExit(Animator& animator) override { animator.GetComponent<PuppetEars>()->heard.push_back("-" + _note); }

    std::string _note;

    BOOST_DESCRIBE_CLASS(PuppetStateNote, (StateCallback), (), (), (_note))
};
ENGINE_REGISTER(PuppetStateNote);

// The hashes must be made from the same names as the parameters in PUPPET_SET; a name it does not
// know does nothing but warn.
constexpr int SPEED = ParameterHash("Speed");
constexpr int IS_UP = ParameterHash("IsUp");
constexpr int HIT = ParameterHash("Hit");
constexpr int INDEX = ParameterHash("Index");

constexpr const char* PUPPET_SET = R"(
asset: AnimationSet
parameters: {Speed: float, IsUp: bool, Hit: trigger, Index: int}
clips:
  Idle: {length: 1, loop: true}
  Walk:
    length: 0.5
    loop: true
    mirror: 0.5
    tracks: {Body.y: 2, ArmR.position: [[1, 0, 1], [0, 0, -1]]}
    events: {0: OnStep}
  Up: {length: 1, tracks: {Body.y: 10, ArmR.y: 10}}
  Hit: {length: 0.5, tracks: {Body.size: [1, 3, 1]}, events: {0.5: OnStep}}
  Reach: {length: 2, tracks: {ArmR.y: {0: 0, 2: 4, ease: LINEAR}, Body.y: 99}}
  Spin: {length: 1, loop: true, tracks: {Body.ry: {0: 0, 1: 360}, .alpha: 0.25}}
layers:
  - states:
      Move: {blend: Speed, clips: {0: Idle, 2: Walk}}
      Up: {clip: Up, callbacks: {PuppetStateNote: {note: up}}}
      Hit: Hit
    transitions:
      - {from: any, to: Hit, when: [Hit, Index == 0], fade: 0}
      - {from: Hit, to: Move, after: 1.1}
      - {from: Move, to: Up, when: IsUp, fade: 0.5}
      - {from: Up, to: Move, when: not IsUp, fade: 0.5}
  - mask: [ArmR]
    states: {Empty: {}, Reach: {clip: Reach, speed: 0}}
    transitions: [{from: Reach, to: Empty, wait: 0.05}]
)";

class AnimationTest : public testing::Test {
protected:
    // Builds a new puppet with the given player and points puppet and ears at it, so a test may
    // call it repeatedly. The set is written first because the spawned component loads it by name.
    // Spare is inactive and holds a second ArmR, for checking that pieces sharing a name move
    // together.
    template <class Player>
    Player& Make(const std::string& fields = "") {
        test::WriteContent("puppet", PUPPET_SET);
        puppet = game.Spawn(fmt::format(R"(
components:
  {}: {{animations: puppet, {}}}
  PuppetEars:
children:
  - name: Body
    position: [0, 1, 0]
    children: [{{name: ArmL}}, {{name: ArmR}}, {{name: Spare, active: false, children: [{{name: ArmR}}]}}]
)",
                                        TypeName(typeid(Player)), fields));
        ears = puppet->GetComponent<PuppetEars>();
        return *puppet->GetComponent<Player>();
    }

    // The path must exist, as the result of Find is used without a check.
    Transform& Piece(std::string_view path) { return *puppet->GetTransform().Find(path); }
    // Body rests at a height of 1, so taking that off leaves what the animation adds.
    float BodyLift() { return Piece("Body").LocalPosition().y - 1; }

    test::TestEngine game;
    Ref<SceneObject> puppet;
    Ref<PuppetEars> ears;
};

TEST(Curve, FlowsThroughItsKeysWithoutOvershootOrASeam) {
    // The keys loop over a length of 1, so the curve also runs from 4 at 0.8 through the end to 0
    // at 0.2. The two equal keys must give a flat stretch, without a bulge above 10.
    const Curve curve({{0.2f, 0, {}}, {0.3f, 10, {}}, {0.6f, 10, {}}, {0.8f, 4, {}}}, 1);
    EXPECT_FLOAT_EQ(curve.Sample(0.45f), 10);
    EXPECT_FLOAT_EQ(curve.Sample(0.8f), 4);
    for (int i = 0; i < 1000; ++i) {
        const float value = curve.Sample(i / 1000.0f);
        ASSERT_THAT(value, testing::AllOf(testing::Ge(-1e-4f), testing::Le(10.0001f)));
        // The remainder pairs the last sample, 0.999, with 0, so the seam is tested like any other
        // step. The steepest part climbs 10 in 0.1, on average 0.1 per sample, and an eased curve
        // peaks at about one and a half times that.
        ASSERT_NEAR(value, curve.Sample((i + 1) % 1000 / 1000.0f), 0.16f) << i;
    }
}

TEST_F(AnimationTest, APoseIsRelativeToRestMirroredAndGivenToEveryPieceOfTheName) {
    Animator& animator = Make<Animator>();
    ASSERT_TRUE(animator.Pose("Walk", 0.25f));
    EXPECT_THAT(Piece("Body").LocalPosition(), Near({0, 3, 0}));
    EXPECT_THAT(Piece("Body/ArmR").LocalPosition(), Near({0, 0, -1}));
    EXPECT_THAT(Piece("Body/Spare/ArmR").LocalPosition(), Near({0, 0, -1}));
    // The left arm plays the right arm's track half a loop away with x turned round: 0.25 + 0.25
    // wraps to the first key [1, 0, 1], which becomes [-1, 0, 1].
    EXPECT_THAT(Piece("Body/ArmL").LocalPosition(), Near({-1, 0, 1}));

    // 1.25 wraps to 0.25 in a clip of one second, and a quarter of 360 degrees turns the body to
    // the right. Spin has no track for the height, so the lift from Walk must be gone.
    animator.Pose("Spin", 1.25f);
    EXPECT_THAT(Piece("Body").Forward(), Near(RIGHT));
    EXPECT_THAT(Piece("Body").LocalPosition(), Near({0, 1, 0}));
    EXPECT_EQ(ears->_alpha, 0.25f);
    EXPECT_EQ(animator.ClipLength("Reach"), 2);
}

TEST_F(AnimationTest, AnEventFiresOnceALoopAtAnyFrameRateAndSpeed) {
    for (const int rate : {15, 60, 144}) {
        for (const float speed : {1.0f, 2.0f}) {
            Animator& animator = Make<Animator>();
            // A value of 2 lies on Walk's own point of the blend, so Walk plays alone.
            animator.SetFloat(SPEED, 2);
            animator.SetSpeed(speed);
            // Stops one frame short of ten seconds. Walk lasts half a second, so its event at 0
            // fires at 0, 0.5 and so on up to 9.5, 20 times in all; the frame left out would start
            // the next loop. At double speed it is 40.
            game.Step(rate * 10 - 1, 1.0f / rate);
            EXPECT_EQ(ears->steps, 20 * speed) << rate;
        }
    }
}

TEST_F(AnimationTest, BlendsByParameterAndFadesWithoutAJumpWhenInterrupted) {
    Animator& animator = Make<Animator>();
    animator.SetFloat(SPEED, 1);
    game.Step();
    // Speed 1 is halfway between Idle at 0 and Walk at 2, which gives half of Walk's lift of 2.
    EXPECT_FLOAT_EQ(BodyLift(), 1);

    // A fade takes 0.5 seconds, or 30 frames. The first two changes are cut short after 15 and 5
    // frames, and the last has 40 to finish. Each new fade must start from the pose on view: the
    // lift of 10 spreads over 30 frames, so a restart from a full pose would break the limit of
    // 0.7.
    for (const auto& [isUp, frames] : {std::pair{true, 15}, {false, 5}, {true, 40}}) {
        animator.SetBool(IS_UP, isUp);
        EXPECT_TRUE(animator.IsInTransition());
        for (int frame = 0; frame < frames; ++frame) {
            const float before = BodyLift();
            game.Step();
            ASSERT_NEAR(BodyLift(), before, 0.7f);
        }
    }
    EXPECT_FLOAT_EQ(BodyLift(), 10);
    EXPECT_FALSE(animator.IsInTransition());
    // A state is told that it has ended when it has faded out, so the first Up leaves after the
    // second has been entered.
    EXPECT_THAT(ears->heard, ElementsAre("+up", "+up", "-up"));
}

TEST_F(AnimationTest, ATriggerSetAtActivationWaitsUntilATransitionUsesIt) {
    Animator& animator = Make<Animator>();
    animator.SetBool(IS_UP, true);
    game.Step();
    // Switching the puppet off and on starts the animator afresh: IsUp no longer holds, so the
    // puppet stays in Move below.
    puppet->SetActive(false);
    puppet->SetActive(true);
    animator.SetTrigger(HIT);
    // Holds the transition back, as it also asks for an Index of 0. The trigger has to stay set
    // meanwhile.
    animator.SetInt(INDEX, 3);
    game.Step(10);
    EXPECT_EQ(animator.StateName(), "Move");

    animator.SetInt(INDEX, 0);
    // The transition has no fade, so 15 frames reach the middle of the half-second Hit, where the
    // size peaks at 3. Using the transition has also cleared the trigger.
    game.Step(15);
    EXPECT_THAT(Piece("Body").LocalScale(), Near(Vec3(3)));
    EXPECT_FALSE(animator.GetBool(HIT));
    game.Run(2);
    EXPECT_EQ(animator.StateName(), "Move");
    EXPECT_EQ(ears->steps, 1);
}

TEST_F(AnimationTest, AMaskedLayerIsScrubbedAndLetsGoWhenLeftAlone) {
    Animator& animator = Make<Animator>();
    animator.Play("Up");
    // Keeps the lower layer in Up; otherwise its transition for "not IsUp" would lead back to
    // Move.
    animator.SetBool(IS_UP, true);
    for (const float phase : {1.0f, 0.75f, 0.25f, 0.0f}) {
        // Reach has speed 0, so the phase given here alone decides the pose, and its straight
        // track gives 4 * phase. Playing it anew every frame also keeps the layer from leaving,
        // although a frame of 0.1 is longer than the wait of 0.05.
        animator.Play("Reach", 1, phase);
        game.Step(1, 0.1f);
        EXPECT_FLOAT_EQ(Piece("Body/ArmR").LocalPosition().y, 4 * phase);
        EXPECT_FLOAT_EQ(BodyLift(), 10);
    }
    // Without further calls the layer goes to its empty state, and the arm falls back to the 10
    // that Up gives it below.
    game.Run(0.5f);
    EXPECT_FLOAT_EQ(Piece("Body/ArmR").LocalPosition().y, 10);
}

TEST_F(AnimationTest, DisablingFreezesItAndAnEventMayHideIt) {
    Animator& animator = Make<Animator>();
    animator.SetTrigger(HIT);
    game.Step(15);
    animator.SetEnabled(false);
    game.Run(2);
    EXPECT_THAT(Piece("Body").LocalScale(), Near(Vec3(3)));

    ears->hidesOnStep = true;
    animator.SetEnabled(true);
    // 15 and 14 frames make 29, one short of the event at 0.5 seconds. The two seconds spent
    // disabled do not count, or the event would have fired already.
    game.Step(14);
    EXPECT_TRUE(puppet->IsActive());
    game.Step(3);
    EXPECT_FALSE(puppet->IsActive());
}

TEST_F(AnimationTest, UnknownNamesWarnOnceAndChangeNothing) {
    Animator& animator = Make<Animator>();
    for (int frame = 0; frame < 3; ++frame) {
        animator.SetTrigger(ParameterHash("Nothing"));
        animator.Play("Nowhere");
        animator.Play("Up", 7);
        animator.SetFloat(SPEED, std::nanf(""));
        game.Step();
    }
    // Twelve calls in three frames leave three warnings, so repeated mistakes are not logged
    // again.
    EXPECT_THAT(game.TakeWarnings(), testing::SizeIs(3));
    EXPECT_EQ(animator.StateName(), "Move");
    // Had the NaN reached the blend, the lift would be NaN as well and would not equal 0.
    EXPECT_EQ(BodyLift(), 0);
    EXPECT_EQ(animator.ClipLength("Nothing"), 0);
}

TEST_F(AnimationTest, ClipPlayerStopsWhereItIsOrHoldsTheEnd) {
    ClipPlayer& player = Make<ClipPlayer>("clip: Spin, playOnEnable: true");
    // 75 frames are 1.25 seconds, a full turn and a quarter. Stopping must leave the body there
    // instead of returning it to rest.
    game.Step(75);
    player.Stop();
    game.Step(10);
    EXPECT_THAT(Piece("Body").Forward(), Near(RIGHT));

    player.Play("Reach");
    // Reach lasts 2 seconds, or 120 frames: one frame before that it still plays, one frame after
    // it has ended and holds its last key.
    game.Step(119);
    EXPECT_TRUE(player.IsPlaying());
    game.Step(2);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(Piece("Body/ArmR").LocalPosition().y, 4);
    EXPECT_FALSE(player.Play("Nothing"));
}

TEST_F(AnimationTest, MistakesInAFileAreNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"clips: {A: {length: 0}}", "above 0"},
        {"clips: {A: {length: 1, tracks: {B.colour: 1}}}", "'colour'"},
        {"clips: {A: {length: 1, tracks: {B.x: {0.5: 1, 0.2: 0}}}}", "must rise"},
        {"clips: {A: {length: 1, tracks: {B.x: {2: 1}}}}", "outside the clip"},
        {"clips: {A: {length: 1, tracks: {B: [1, 2]}}}", "[x, y, z]"},
        {"clips: {A: {length: 1, tracks: {B: [1, 2, 3], B.rx: 1}}}", "overlaps"},
        {"layers: [{states: {A: Missing}}]", "no clip 'Missing'"},
        {"layers: [{states: {A: {}}, transitions: [{from: A, to: B}]}]", "no state 'B'"},
        {"layers: [{states: {A: {}}, transitions: [{from: A, to: A, when: Go}]}]", "no parameter 'Go'"},
        {"layers: [{states: {A: {callbacks: {PuppetEars: {}}}}}]", "not a state callback"},
    };
    int number = 0;
    for (const auto& [yaml, problem] : cases) {
        // Every case gets a name of its own, so none can meet what an earlier one left under the
        // same name.
        const std::string name = fmt::format("bad{}", ++number);
        // The text goes in as an argument, so its braces are not taken for places to fill in.
        test::WriteContent(name, fmt::format("asset: AnimationSet\n{}", yaml));
        EXPECT_FALSE(LoadAsset<AnimationSet>(name)) << yaml;
        EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr(problem))) << yaml;
    }
}

}  // namespace
