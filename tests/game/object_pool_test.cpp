/*
 * Checks that the count of zombies lent out stays true through returns, wrong returns and an
 * exhausted pool. Zombies are taken through ObjectPool's static calls, while the policy and the
 * mass return go straight to the pool component, so the count has to follow both ways in.
 */
#include "game/object_pool.h"

#include "engine/reflection/enum_text.h"
#include "support/stage.h"

namespace test {
namespace {

using PoolPolicy = PrefabPool::EInstantiateFailedPolicy;

PrefabPool& ZombiePool() {
    return *ObjectPool::_pInstance()->GetTransform().Find("Zombies")->GetComponent<PrefabPool>();
}

int HandedOut() {
    return ObjectPool::_pInstance()->_pNumZombies();
}

TEST(ZombiePool, CountsExactlyTheZombiesThatAreOut) {
    Stage game;
    PrefabPool& pool = ZombiePool();
    ASSERT_EQ(HandedOut(), 0);

    const auto zombie = ObjectPool::AllocateZombieFromPool();
    EXPECT_EQ(HandedOut(), 1);
    ObjectPool::ReturnZombieToPool(zombie);
    ObjectPool::ReturnZombieToPool(zombie);
    EXPECT_EQ(HandedOut(), 0) << "a second return gives nothing back";
    ObjectPool::ReturnZombieToPool(ObjectPool::AllocateCoinFromPool());
    EXPECT_EQ(HandedOut(), 0) << "nor does one that the pool never lent";
    // The returns above log one error between them.
    EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(testing::HasSubstr("Unexpected instance")));

    // A full pool that lends nothing, or its oldest again, has no more out than it holds.
    for (const PoolPolicy policy : {PoolPolicy::FAIL, PoolPolicy::USE_OLDEST}) {
        pool._onInstantiateFailed = policy;
        // Asks for three more than the pool holds: with a size of 20, 23 requests must still count
        // as 20, whether the last three get nothing or a zombie that is already out.
        for (int i = 0; i < pool._pPoolSize() + 3; ++i) ObjectPool::AllocateZombieFromPool();
        EXPECT_EQ(HandedOut(), pool._pPoolSize()) << engine::ToText(policy);
        pool.ReturnAllToPool();
        EXPECT_EQ(HandedOut(), 0) << engine::ToText(policy);
    }
}

}  // namespace
}  // namespace test
