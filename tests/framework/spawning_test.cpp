/*
 * Checks a spawner and an instance manager that both take their objects from a pool. The fixture
 * puts the pool and its user on one object, and moths and their owner append letters to a shared
 * string, which shows who was told and when. Lower-case letters come from the moth, upper-case S
 * and D from the spawner's owner. The pool holds two and reuses the oldest, so a third request
 * takes over an object still in use.
 */
#include "engine/reflection/type_of.h"
#include "framework/pools/instance_manager.h"
#include "framework/pools/object_spawner.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using VeltoEngine::InstanceManager;
using VeltoEngine::ObjectSpawner;

// Shared by all objects of a test. Comparisons take the whole string, so it must be empty when a
// test begins.
std::string history;

// Can be held by a spawner or by a manager. Each stores a reference to itself here, through which
// the moth can be given back, and clears it on release.
struct Moth : Component, ObjectSpawner::ISpawnObject, InstanceManager<Moth>::IInstance {
    SceneObject& _pGameObject() const override { return Owner(); }
    Ref<ObjectSpawner> _pSpawner() const override { return spawner; }
    void _pSpawner(Ref<ObjectSpawner> value) override { spawner = value; }
    void OnSpawned() override { history += 's'; }
    void OnDespawn() override { history += 'd'; }
    void _pInstanceDestroyer(Ref<IObjectDestroyer<Moth>> value) override { destroyer = value; }
    void OnInstanceCreated() override { history += 'c'; }
    void OnDestroyInstance() override { history += 'x'; }

    Ref<ObjectSpawner> spawner;
    Ref<IObjectDestroyer<Moth>> destroyer;

    BOOST_DESCRIBE_CLASS(Moth, (Component), (), (), ())
};
ENGINE_REGISTER(Moth);

/// Owns a spawner, and has room for two.
struct MothLamp : Component, ObjectSpawner::IOwner, ObjectSpawner::ISpawnPoints {
    void OnSpawned(SceneObject&) override { history += 'S'; }
    void OnDespawn(SceneObject&) override { history += 'D'; }
    // Counts its calls and uses the count as the height: the answers are 1 and 2, and the third
    // call refuses.
    bool ChooseSpawnPoint(Vec3& position) override { return (position.y = ++asked) <= 2; }

    int asked = 0;

    BOOST_DESCRIBE_CLASS(MothLamp, (Component), (), (), ())
};
ENGINE_REGISTER(MothLamp);

// The using-declarations make the two base members public, so that tests can call them.
struct MothManager : InstanceManager<MothManager, Moth> {
    using Base = InstanceManager<MothManager, Moth>;
    using Base::CreateInstance;
    using Base::DestroyAllInstances;

    BOOST_DESCRIBE_CLASS(MothManager, (Base), (), (), ())
};
ENGINE_REGISTER(MothManager);

class Spawning : public testing::Test {
protected:
    // Puts the pool and the given components on one object, which is what "." refers to in the
    // settings. Empty pool settings leave a trailing comma, which YAML allows in a flow mapping.
    template <class T>
    T& BesideAPoolOfTwo(const std::string& poolSettings, const std::string& components) {
        test::WriteContent("moth", "components: {Moth: }");
        return *game.Spawn("components: {PrefabPool: {prefabs: [[$moth, 2]], onInstantiateFailed: USE_OLDEST, " +
                           poolSettings + "}, " + components + "}")
                    .GetComponent<T>();
    }

    // The lamp is both the owner and the source of spawn points, and the pool supplies the
    // objects. AWAKE makes the pool usable on return.
    ObjectSpawner& Spawner() {
        return BesideAPoolOfTwo<ObjectSpawner>("initType: AWAKE", R"(MothLamp: , ObjectSpawner:
            {owner: ., objectInstantiator: ., defaultSpawnPoints: ., isFailedSpawnError: true})");
    }

    test::TestEngine game;
};

TEST_F(Spawning, AnObjectTakenOverIsDespawnedFirstAndHeldOnce) {
    ObjectSpawner& spawner = Spawner();
    const auto first = spawner.SpawnObject({});
    // The second of these two finds the pool used up and takes over the first moth. Its "dD"
    // therefore comes before the new "Ss", giving "SsSs", "dD", "Ss" in all.
    spawner.SpawnObjects(2, UP);
    EXPECT_THAT(first->GetTransform().Position(), test::Near(UP));
    EXPECT_EQ(std::exchange(history, ""), "SsSsdDSs");

    VeltoEngine::SpawnObjectUtils::Despawn(*first->GetComponent<Moth>());
    EXPECT_FALSE(first->IsActive() || first->GetComponent<Moth>()->spawner);
    // The moth has been released already, so this warns and calls nobody. DespawnAll then finds
    // one moth left, not two.
    spawner.DespawnObject(first);
    EXPECT_THAT(game.TakeWarnings(), ElementsAre("[ObjectSpawner] Cannot despawn object"));
    spawner.DespawnAll();
    EXPECT_EQ(history, "dDdD");
}

TEST_F(Spawning, StopsWhenThePointsRunOutAndForgetsWhatOthersDestroy) {
    ObjectSpawner& spawner = Spawner();
    std::vector<float> heights;
    // A null position makes the spawner ask the lamp, whose third answer is no. That ends the
    // batch after two of five with one warning, not three.
    spawner.SpawnObjects(5, nullptr, [&](SceneObject& moth) {
        heights.push_back(moth.GetTransform().Position().y);
        Destroy(moth);
    });
    EXPECT_THAT(heights, ElementsAre(1, 2));
    EXPECT_THAT(game.TakeWarnings(), ElementsAre("[ObjectSpawner] Failed to choose spawn point"));
    // Lets the destruction happen. DespawnAll must then drop the dead references without a "dD".
    game.Step();
    spawner.DespawnAll();
    EXPECT_EQ(history, "SsSs");
}

TEST_F(Spawning, ABadlySetUpSpawnerRefuses) {
    // The object names itself as owner but has no component that can act as one, and no
    // instantiator is set.
    SceneObject& object = game.Spawn("components: {ObjectSpawner: {owner: ., isFailedSpawnError: true}}");
    EXPECT_FALSE(object.GetComponent<ObjectSpawner>()->SpawnObject({}));
    EXPECT_THAT(game.TakeErrors(), ElementsAre("[ObjectSpawner] Bad owner", "[ObjectSpawner] No object instantiator"));
    EXPECT_THAT(game.TakeWarnings(), ElementsAre("[ObjectSpawner] Cannot spawn objects"));
}

TEST_F(Spawning, AManagersListSurvivesReuseAndASecondDestroy) {
    MothManager& manager =
        BesideAPoolOfTwo<MothManager>("isEnableDefaultInstanceStateSetting: false", "MothManager: {prefabPool: .}");
    const auto a = manager.CreateInstance(), b = manager.CreateInstance();
    // Reuse moves a to the end of the list and does not enter it twice. It gets a new 'c' without
    // an 'x' before it, unlike a moth taken over from a spawner.
    EXPECT_EQ(manager.CreateInstance(), a);
    EXPECT_THAT(manager._pInstances(), ElementsAre(b, a));

    b->destroyer->DestroyObject(*b);
    // b has gone back already, so the repeat changes nothing and adds no second 'x'.
    manager.DestroyObject(*b);
    EXPECT_THAT(manager._pInstances(), ElementsAre(a));
    EXPECT_TRUE(a->Owner().IsActive() && !b->Owner().IsActive() && !b->destroyer);
    manager.DestroyAllInstances();
    EXPECT_EQ(history, "cccxx");
}

TEST_F(Spawning, AManagerStartsAtItsOwnMomentAndOnlyOneStays) {
    MothManager& manager = BesideAPoolOfTwo<MothManager>("", "MothManager: {prefabPool: ., initType: INIT_FACADE}");
    const Ref<SceneObject> second = game.Spawn("components: {MothManager: }");
    // INIT_FACADE leaves the start to the two calls below, so a direct Initialize logs an error
    // and the pool stays uninitialised.
    manager.Initialize();
    game.Step();
    EXPECT_THAT(game.TakeErrors(), ElementsAre("[InstanceManager] Initialize: Unexpected init type: INIT_FACADE"));
    // The second manager's object is gone after the step, while the first stays the instance.
    EXPECT_FALSE(second || manager.GetComponent<PrefabPool>()->_pIsInitialised());

    manager.OnStartInitialising();
    EXPECT_EQ(manager.OnUpdateInitialising(), InitialisationState::FINISHED);
    EXPECT_TRUE(MothManager::_pInstance()->CreateInstance());
}

}  // namespace
