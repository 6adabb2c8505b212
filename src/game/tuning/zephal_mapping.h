#pragma once

#include <array>

#include "game/game_manager.h"

/// The tuning table in the types and shapes that the game uses. Filled once, on first use.
struct GameManager::ZephalMapping {
    /// By raft index, or by haven template index. Entry 0 is the home raft, or the haven without pickups.
    using PerIndex = std::array<int, 6>;
    static constexpr int GOALS_PER_RAFT = 5;

    static const ZephalMapping& Get();

    int resource_chest_reward_amount;
    int coin_reward_at_wood_shop;
    int coin_reward_at_rope_shop;
    int coin_reward_at_metal_shop;
    int resource_per_coin_reward_at_wood_shop = 5;
    int resource_per_coin_reward_at_rope_shop = 5;
    int resource_per_coin_reward_at_metal_shop = 5;
    float zombie_board_time_stationary_multiplier;
    float zombie_board_time_moving_multiplier;
    float zombie_board_time_ftue_multiplier;
    std::array<float, 19> raft_tile_cost_multiplier;
    int percent_wood_drop_weight;
    int percent_metal_drop_weight;
    int percent_rope_drop_weight;
    int tree_wood_drops_per_min;
    float zombies_spiked_per_coin_multiplier;
    int magnet_workbench_cost;
    int hbd_workbench_cost;
    int treadmill_workbench_cost;
    int leaf_trap_workbench_cost;
    int seconds_per_tree_farm_drop;
    int seconds_per_magnet_metal_attract;
    float claw_resource_collection_rate;
    PerIndex safe_haven_wood_allowance;
    PerIndex safe_haven_metal_allowance;
    PerIndex safe_haven_rope_allowance;
    /// By raft index - 1, then by the goal's place in the raft's list. Goals are played in rising order of these.
    std::array<std::array<int, GOALS_PER_RAFT>, 5> raft_goal_ids{{
        {11, 12, 13, 14, 15},
        {21, 22, 23, 24, 25},
        {31, 32, 33, 34, 35},
        {41, 42, 43, 44, 45},
        {51, 52, 53, 54, 55},
    }};
    std::array<float, 6> raft_reward_multiplier{1, 1, 1, 1, 1, 1};
    bool auto_rescue_on_sos_beacon_repair;
    std::array<int, 6> survivors_for_homebase_level;
    int coin_drop_count_on_zombie_death;
    PerIndex wood_repair_requirement_for_raft;
    PerIndex rope_repair_requirement_for_raft;
    PerIndex metal_repair_requirement_for_raft;
    PerIndex coin_repair_requirement_for_raft;
    int Rating_Launch_First_Level_Delay = 2;
    int Rating_Session_First_Level_Delay = 1;
    int Rating_Next_Level_Delay = 2;
    int Rating_Last_Interstitial_seconds_lower_limit = 20;
    int Rating_Last_Interstitial_seconds_upper_limit = 40;

    /// The entry at `index`, or `otherwise` outside the table.
    template <class Table>
    static typename Table::value_type At(const Table& table, int index, typename Table::value_type otherwise) {
        return index >= 0 && index < std::ssize(table) ? table[index] : otherwise;
    }
};
