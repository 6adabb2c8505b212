/*
 * Turns the 64-bit integers and doubles of DVR into the ints, floats and arrays of ZephalMapping,
 * and answers GameManager's lookups from them. The first call to ZephalMapping::Get builds the DVR
 * table and converts it into one static object, which later calls share without reading anything
 * again. The lookups take the current raft or haven index and fall back to a fixed value when it
 * lies outside the table.
 */
#include "game/tuning/zephal_mapping.h"

#include "engine/math/scalar.h"
#include "game/tuning/dvr.h"

using ZephalMapping = GameManager::ZephalMapping;

namespace {

/// Keeps the low 32 bits.
int Narrow(std::int64_t value) {
    // A value that fits an int passes unchanged. A larger one wraps without an error: 4294967301,
    // which is 2^32 + 5, becomes 5.
    return static_cast<int>(value);
}

/// Entries 1 to 5, after a 0.
template <class... Values>
ZephalMapping::PerIndex Numbered(Values... values) {
    // The leading 0 lets the raft or haven number serve as the index, so the third argument is
    // entry 3. A sixth argument would not compile, and a shorter list would leave zeros at the
    // end.
    return {0, Narrow(values)...};
}

auto TileCostMultipliers(const DVR& dvr) {
    decltype(ZephalMapping::raft_tile_cost_multiplier) multipliers;
    // The array starts with indeterminate values, so it is filled first. Entries 0, 1 and 6 to 18
    // keep this neutral 1.
    multipliers.fill(1);
    multipliers[2] = static_cast<float>(dvr.RAFT_TWO_TILE_COST_MULTIPLIER);
    multipliers[3] = static_cast<float>(dvr.RAFT_THREE_TILE_COST_MULTIPLIER);
    multipliers[4] = static_cast<float>(dvr.RAFT_FOUR_TILE_COST_MULTIPLIER);
    multipliers[5] = static_cast<float>(dvr.RAFT_FIVE_TILE_COST_MULTIPLIER);
    return multipliers;
}

// Designated initialisers must follow the declaration order in ZephalMapping, so a new field takes
// the same place in both. Fields left out here, such as raft_goal_ids, keep the initialiser from
// their declaration; one without an initialiser becomes zero. Unlike the tables from Numbered,
// survivors_for_homebase_level has no leading 0: its entry 0 belongs to level one.
ZephalMapping Map(const DVR& dvr) {
    return {
        .resource_chest_reward_amount = engine::ToInt(dvr.RV_REWARDS),
        .coin_reward_at_wood_shop = Narrow(dvr.COIN_REWARD_AT_WOOD_SHOP),
        .coin_reward_at_rope_shop = Narrow(dvr.COIN_REWARD_AT_ROPE_SHOP),
        .coin_reward_at_metal_shop = Narrow(dvr.COIN_REWARD_AT_METAL_SHOP),
        .zombie_board_time_stationary_multiplier = static_cast<float>(dvr.ZOMBIE_BOARD_TIME_STATIONARY_MULTIPLIER),
        .zombie_board_time_moving_multiplier = static_cast<float>(dvr.ZOMBIE_BOARD_TIME_MOVING_MULTIPLIER),
        .zombie_board_time_ftue_multiplier = static_cast<float>(dvr.ZOMBIE_BOARD_TIME_FTUE_MULTIPLIER),
        .raft_tile_cost_multiplier = TileCostMultipliers(dvr),
        .percent_wood_drop_weight = Narrow(dvr.PERCENT_WOOD_DROP_WEIGHT),
        .percent_metal_drop_weight = Narrow(dvr.PERCENT_METAL_DROP_WEIGHT),
        .percent_rope_drop_weight = Narrow(dvr.PERCENT_ROPE_DROP_WEIGHT),
        .tree_wood_drops_per_min = engine::ToInt(dvr.TREE_WOOD_DROPS_PER_MIN),
        .zombies_spiked_per_coin_multiplier = static_cast<float>(dvr.ZOMBIES_SPIKED_PER_COIN_MULTIPLIER),
        .magnet_workbench_cost = Narrow(dvr.MAGNET_WORKBENCH_COST),
        .hbd_workbench_cost = Narrow(dvr.HBD_WORKBENCH_COST),
        .treadmill_workbench_cost = Narrow(dvr.TREADMILL_WORKBENCH_COST),
        .leaf_trap_workbench_cost = Narrow(dvr.LEAF_TRAP_WORKBENCH_COST),
        .seconds_per_tree_farm_drop = Narrow(dvr.SECONDS_PER_TREE_FARM_DROP),
        .seconds_per_magnet_metal_attract = Narrow(dvr.SECONDS_PER_MAGNET_METAL_ATTRACT),
        .claw_resource_collection_rate = static_cast<float>(dvr.CLAW_RESOURCE_COLLECTION_RATE),
        .safe_haven_wood_allowance = Numbered(dvr.SAFE_HAVEN_ONE_WOOD_ALLOWANCE, dvr.SAFE_HAVEN_TWO_WOOD_ALLOWANCE,
                                              dvr.SAFE_HAVEN_THREE_WOOD_ALLOWANCE, dvr.SAFE_HAVEN_FOUR_WOOD_ALLOWANCE,
                                              dvr.SAFE_HAVEN_FIVE_WOOD_ALLOWANCE),
        .safe_haven_metal_allowance =
            Numbered(dvr.SAFE_HAVEN_ONE_METAL_ALLOWANCE, dvr.SAFE_HAVEN_TWO_METAL_ALLOWANCE,
                     dvr.SAFE_HAVEN_THREE_METAL_ALLOWANCE, dvr.SAFE_HAVEN_FOUR_METAL_ALLOWANCE,
                     dvr.SAFE_HAVEN_FIVE_METAL_ALLOWANCE),
        .safe_haven_rope_allowance = Numbered(dvr.SAFE_HAVEN_ONE_ROPE_ALLOWANCE, dvr.SAFE_HAVEN_TWO_ROPE_ALLOWANCE,
                                              dvr.SAFE_HAVEN_THREE_ROPE_ALLOWANCE, dvr.SAFE_HAVEN_FOUR_ROPE_ALLOWANCE,
                                              dvr.SAFE_HAVEN_FIVE_ROPE_ALLOWANCE),
        .auto_rescue_on_sos_beacon_repair = dvr.AUTO_RESCUE_ON_SOS_BEACON_REPAIR,
        .survivors_for_homebase_level = {Narrow(dvr.HOMEBASE_LEVEL_ONE_SURVIVOR_COUNT),
                                         Narrow(dvr.HOMEBASE_LEVEL_TWO_SURVIVOR_COUNT),
                                         Narrow(dvr.HOMEBASE_LEVEL_THREE_SURVIVOR_COUNT),
                                         Narrow(dvr.HOMEBASE_LEVEL_FOUR_SURVIVOR_COUNT),
                                         Narrow(dvr.HOMEBASE_LEVEL_FIVE_SURVIVOR_COUNT),
                                         Narrow(dvr.HOMEBASE_LEVEL_SIX_SURVIVOR_COUNT)},
        .coin_drop_count_on_zombie_death = Narrow(dvr.COIN_DROP_COUNT_ON_ZOMBIE_DEATH),
        .wood_repair_requirement_for_raft =
            Numbered(dvr.RAFT_ONE_HELIPAD_WOOD, dvr.RAFT_TWO_HELIPAD_WOOD, dvr.RAFT_THREE_HELIPAD_WOOD,
                     dvr.RAFT_FOUR_HELIPAD_WOOD, dvr.RAFT_FIVE_HELIPAD_WOOD),
        .rope_repair_requirement_for_raft =
            Numbered(dvr.RAFT_ONE_HELIPAD_ROPE, dvr.RAFT_TWO_HELIPAD_ROPE, dvr.RAFT_THREE_HELIPAD_ROPE,
                     dvr.RAFT_FOUR_HELIPAD_ROPE, dvr.RAFT_FIVE_HELIPAD_ROPE),
        .metal_repair_requirement_for_raft =
            Numbered(dvr.RAFT_ONE_HELIPAD_METAL, dvr.RAFT_TWO_HELIPAD_METAL, dvr.RAFT_THREE_HELIPAD_METAL,
                     dvr.RAFT_FOUR_HELIPAD_METAL, dvr.RAFT_FIVE_HELIPAD_METAL),
        .coin_repair_requirement_for_raft =
            Numbered(dvr.RAFT_ONE_HELIPAD_COINS, dvr.RAFT_TWO_HELIPAD_COINS, dvr.RAFT_THREE_HELIPAD_COINS,
                     dvr.RAFT_FOUR_HELIPAD_COINS, dvr.RAFT_FIVE_HELIPAD_COINS),
    };
}

}  // namespace

const ZephalMapping& ZephalMapping::Get() {
    // The static is initialised once, even if several threads call. DVR::Get returns before Map
    // starts, so the source table is complete when it is read.
    static const ZephalMapping mapping = Map(DVR::Get());
    return mapping;
}

float GameManager::GetGoalRewardMultiplierForRaft() {
    // Map does not set this table, so its entries stay at the declared 1, which is also the
    // fallback.
    return ZephalMapping::At(ZephalMapping::Get().raft_reward_multiplier, _currentRaftIndex, 1);
}

float GameManager::GetTileCostMultiplierForRaft() {
    // Raft 3 gets RAFT_THREE_TILE_COST_MULTIPLIER. The home raft, raft 1 and an index outside 0 to
    // 18 get 1.
    return ZephalMapping::At(ZephalMapping::Get().raft_tile_cost_multiplier, _currentRaftIndex, 1);
}

// Havens 1 to 5 have tuned amounts of wood, metal and rope. Haven 0 and an index outside the table
// yield 0 for these three.
int GameManager::GetAllowanceOfResourceForSafeHaven(EResourceType resourceType) {
    constexpr int OTHER_ALLOWANCE = 10;
    const ZephalMapping& tuning = ZephalMapping::Get();
    switch (resourceType) {
        case EResourceType::WOOD: return ZephalMapping::At(tuning.safe_haven_wood_allowance, _currentSafeHavenIndex, 0);
        case EResourceType::METAL:
            return ZephalMapping::At(tuning.safe_haven_metal_allowance, _currentSafeHavenIndex, 0);
        case EResourceType::ROPE: return ZephalMapping::At(tuning.safe_haven_rope_allowance, _currentSafeHavenIndex, 0);
        // The haven index plays no part here, so even haven 0 allows 10 of another resource.
        default: return OTHER_ALLOWANCE;
    }
}
