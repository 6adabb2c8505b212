/*
 * Checks two pools: one that hands out instances of prefabs and one for plain items. The prefab
 * tests build a pool of two from YAML, allocate past its size or return instances, and read names,
 * sizes, logged errors and a probe's callback letters. The item test follows three objects through
 * allocation, freeing and shrinking, comparing their addresses.
 */
#include "engine/reflection/type_of.h"
#include "framework/pools/prefab_pool.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

struct PoolProbe : Component, PrefabPool::IPoolCallbacks {
    void OnInstantiated(PrefabPool&) override { history += 'I'; }
    void OnCreate() override { history += 'C'; }
    void OnAllocatedFromPool() override { history += 'A'; }
    void OnReturnToPool() override { history += 'R'; }

    // Belongs to the instance, not to the test, so it shows the callbacks of one pooled object
    // from its creation on.
    std::string history;

    BOOST_DESCRIBE_CLASS(PoolProbe, (Component), (), (), ())
};
ENGINE_REGISTER(PoolProbe);

class Pools : public testing::Test {
protected:
    // Builds a pool with one instance each of "a" and "b". The content has to exist before the
    // spawn that refers to it, and AWAKE makes the pool ready as soon as Spawn returns. The policy
    // is spliced in after the last key, and doubled braces are literal ones for fmt.
    PrefabPool& PoolOfTwo(std::string_view policy) {
        for (const char* name : {"a", "b"}) test::WriteContent(name, "components: {PoolProbe: }");
        const std::string settings = "initType: AWAKE, prefabs: [[$a, 1], [$b, 1]], onInstantiateFailed: ";
        return *game.Spawn(fmt::format("{{name: Pool, components: {{PrefabPool: {{{}{}}}}}}}", settings, policy))
                    .GetComponent<PrefabPool>();
    }

    test::TestEngine game;
};

TEST_F(Pools, ThePolicyDecidesWhatAFullPoolDoes) {
    struct Case {
        const char* policy;
        const char* handedOut;
        int size;
        std::size_t growths;
    };
    for (const Case& each :
         {Case{"FAIL", "ab-----", 2, 0}, Case{"USE_OLDEST", "abababa", 2, 0}, Case{"GROW_BY_ONE", "abababa", 7, 5},
          Case{"GROW_BY_ORIG", "abababa", 8, 3}, Case{"GROW_DOUBLE", "abababa", 8, 2}}) {
        PrefabPool& pool = PoolOfTwo(each.policy);
        std::string handedOut;
        for (int i = 0; i < 7; ++i) {
            const auto instance = pool.AllocateFromPool();
            handedOut += instance ? instance->Name() : "-";
        }
        EXPECT_EQ(handedOut, each.handedOut) << each.policy;
        EXPECT_EQ(pool._pPoolSize(), each.size) << each.policy;
        // Taking the errors empties the log for the next case, whose pool has the same name.
        EXPECT_EQ(game.TakeErrors(), std::vector<std::string>(each.growths, "Pool size increased: Pool"));
    }
}

TEST_F(Pools, AnInstanceIsPlacedToldAndParkedAgain) {
    PrefabPool& pool = PoolOfTwo("FAIL");
    Transform& parent = game.Spawn("{position: [5, 0, 0], scale: 3}").GetTransform();
    const auto instance = pool.AllocateFromPool(Vec3(1, 2, 3), {}, parent);
    // The requested position is in world space, so the parent's offset of 5 is not added. The
    // local scale stays 1 under a parent scaled by 3.
    EXPECT_THAT(instance->GetTransform().Position(), test::Near({1, 2, 3}));
    EXPECT_EQ(instance->GetTransform().LocalScale(), Vec3(1));

    pool.ReturnToPool(instance);
    // A second return calls OnReturnToPool again, hence two Rs, but the active count still ends at
    // 0 and not below.
    pool.ReturnToPool(instance);
    EXPECT_EQ(instance->GetComponent<PoolProbe>()->history, "ICARR");
    EXPECT_FALSE(instance->IsActive());
    EXPECT_EQ(instance->GetTransform().Parent(), &pool.GetTransform());
    EXPECT_EQ(pool._pActiveCount(), 0);

    // An object from elsewhere is refused with an error.
    pool.ReturnToPool(parent.Owner());
    EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("Unexpected instance")));
}

struct Line : VeltoEngine::IObjectPoolFFItem<Line*> {};

TEST(ItemPool, RecyclesInOrderAndShrinksFromFreeToNewest) {
    Line lines[3];
    std::vector<Line*> released;
    VeltoEngine::ObjectPoolFF<Line*> pool(
        3, [next = lines]() mutable { return next++; }, [&](Line* line) { released.push_back(line); });
    for (Line& line : lines) EXPECT_EQ(pool.Allocate(), &line);
    EXPECT_EQ(pool.Allocate(), nullptr);

    pool.Free(&lines[1]);
    // Freeing an item twice must not queue it twice.
    pool.Free(&lines[1]);
    // The oldest active item is lines[0], which now waits behind lines[1]. The next allocation
    // takes the one freed first.
    pool.FreeOldest(1);
    EXPECT_EQ(pool.Allocate(), &lines[1]);
    // Shrinking from three to one gives up the free lines[0] first, then the newest active item,
    // lines[1]. The older lines[2] stays.
    pool.Size(1);
    EXPECT_THAT(released, ElementsAre(&lines[0], &lines[1]));
    EXPECT_THAT(pool.ActiveList(), ElementsAre(&lines[2]));
}

}  // namespace
