// The characters' code relies on their animators for its timing, so these are the rules that the art must keep.

#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/reflection/type_of.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "support/test_engine.h"

namespace {

using namespace engine;

// Counts the blows that an attack animation lands, without the game code that would normally
// receive them.
class BlowCounter : public Component {
public:
    int blows = 0;

private:
    void OnAttack() { ++blows; }

    // Nothing here calls OnAttack directly. It is described, private as it is, so that the engine
    // can find it by name when a clip reaches its blow.
    BOOST_DESCRIBE_CLASS(BlowCounter, (Component), (), (), (OnAttack))
};
ENGINE_REGISTER(BlowCounter);

class CharacterModels : public testing::Test {
protected:
    // The kind completes the template's path, so "zombie" loads templates/characters/zombie_model.
    // The reference belongs to a new instance in the scene, so parameters set on it do not carry
    // over to the next case.
    static Animator& Make(std::string_view kind) {
        return *Instantiate(*LoadTemplate(fmt::format("templates/characters/{}_model", kind)))
                    ->GetComponent<Animator>();
    }

    test::TestEngine game;
};

TEST_F(CharacterModels, EveryParameterLeadsToItsStateAndBack) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"player", "IsJumping", "Jump"},
        {"player", "IsCheering", "Cheer"},
        {"player", "TakeDamage", "TakeDamage"},
        {"player", "IsAttacking", "Attack"},
        {"player", "IsIdleWithBat", "IdleWithBat"},
        {"player", "IsAttackingWithBat", "AttackWithBat"},
        {"player", "IsUpgradingBat", "UpgradeBat"},
        {"helper", "IsJumping", "Jump"},
        {"helper", "IsCheering", "Cheer"},
        {"helper", "IsCrying", "Cry"},
        {"helper", "IsSitting", "Sit"},
        {"helper", "StartWorkNet", "WorkNet"},
        {"helper", "IsHammeringAnvil", "HammerAnvil"},
        {"helper", "IsIdleWithBat", "IdleWithBat"},
        {"helper", "IsAttackingWithBat", "AttackWithBat"},
        {"helper", "TakeDamage", "TakeDamage"},
        {"zombie", "IsJumping", "Climb"},
        {"zombie", "IsAttacking", "Attack"},
        {"zombie", "TakeDamage", "TakeDamage"},
        {"zombie", "NeckBite", "NeckBite"},
    };
    for (const auto& [kind, parameter, state] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", kind, parameter));
        Animator& animator = Make(kind);
        animator.SetBool(ParameterHash(parameter), true);
        // One step has to be enough to enter the state, because the characters' code sets a
        // parameter and counts on the animator following at once.
        game.Step();
        EXPECT_EQ(animator.StateName(), state);
        // Clearing the parameters must let the state run out into Move by itself, within 2.5
        // seconds.
        animator.ResetParameters();
        EXPECT_TRUE(game.RunUntil([&] { return animator.StateName() == "Move"; }, 2.5f));
    }
    EXPECT_THAT(game.TakeWarnings(), testing::IsEmpty());
}

TEST_F(CharacterModels, AttacksLandAtThePaceTheirCodeExpects) {
    // The columns are the model, the parameter, the seconds to run and the blows expected by then.
    // The two helper rows work together: with blows one second apart, none by 0.45 s and three by
    // 2.55 s put the first between 0.45 s and 0.55 s.
    const std::tuple<const char*, const char*, float, int> cases[] = {
        {"zombie", "IsAttacking", 1, 1},
        {"helper", "IsAttackingWithBat", 0.45f, 0},
        {"helper", "IsAttackingWithBat", 2.55f, 3},
        {"player", "IsAttackingWithBatMove", 0.3f, 1},
    };
    for (const auto& [kind, parameter, seconds, blows] : cases) {
        Animator& animator = Make(kind);
        // The counter sits on the animator's own object and is added before the attack starts, so
        // that the first blow is counted too.
        const BlowCounter& counter = animator.Owner().AddComponent<BlowCounter>();
        animator.SetBool(ParameterHash(parameter), true);
        game.Run(seconds);
        EXPECT_EQ(counter.blows, blows) << kind;
    }
    EXPECT_EQ(Make("helper").ClipLength("Sword And Shield Slash"), 1);
}

TEST_F(CharacterModels, AZombieHangsUntilItJumpsAboard) {
    Animator& zombie = Make("zombie");
    zombie.SetTrigger(ParameterHash("JumpToRaft"));
    // Three seconds without IsJumping show that hanging does not time out into the climb.
    game.Run(3);
    EXPECT_EQ(zombie.StateName(), "Hang");
    zombie.SetBool(ParameterHash("IsJumping"), true);
    game.Step();
    EXPECT_EQ(zombie.StateName(), "Climb");
}

TEST_F(CharacterModels, ThePlayerGetsOverAnUpgradeFlagThatIsNeverClearedAndAThrowThatIsNoLongerPosed) {
    Animator& player = Make("player");
    // The flag stays true for the whole test, so the way back to Move must not wait for it to be
    // cleared.
    player.SetBool(ParameterHash("IsUpgradingBat"), true);
    // The 2 is the layer, the same one that StateName(2) reads below. It has to empty itself while
    // the base layer goes its own way.
    player.Play("Kick", 2, 1);
    game.Run(2);
    EXPECT_EQ(player.StateName(), "Move");
    EXPECT_EQ(player.StateName(2), "Empty");
}

TEST_F(CharacterModels, StayWithinTheirTriangleBudgets) {
    for (const auto& [kind, budget] : {std::pair{"player", 2500}, {"helper", 1500}, {"zombie", 620}}) {
        int triangles = 0;
        for (const Ref<MeshRenderer>& piece : Make(kind).GetComponentsInChildren<MeshRenderer>()) {
            if (piece->SharedMesh()) triangles += piece->SharedMesh()->TriangleCount();
        }
        // The lower bound keeps a model without any meshes from passing as one within its budget.
        EXPECT_THAT(triangles, testing::AllOf(testing::Gt(0), testing::Le(budget))) << kind;
    }
}

}  // namespace
