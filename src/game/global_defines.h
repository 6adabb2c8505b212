/*
 * Gives the game one set of compile-time constants and small enums, with no code of its own that
 * runs. The constants are inline, so all source files that include them share one definition of
 * each. Animator parameter names are hashed while compiling, which leaves no string work for run
 * time. All the enums but one carry a Boost.Describe list that lets reflection see their
 * enumerators, and each list has to be edited by hand together with its enum.
 */
#pragma once

#include <cstdint>

#include <boost/describe.hpp>

#include "engine/animation/state_machine.h"

/// The names and numbers that the game's classes share with each other and with the content.
namespace GlobalDefines {

// These are plain character pointers, so == on two of them compares addresses, not letters;
// compare through std::string_view or std::string. The same holds for the tags, sound groups and
// save keys below.
inline constexpr const char* FRONT_END_SCENE_NAME = "FrontEnd";
inline constexpr const char* GAME_SCENE_NAME = "Game";
/// Stands between two game scenes.
inline constexpr const char* EMPTY_SCENE_NAME = "Empty";

// An int, so dividing a whole-number position by it rounds towards zero: 20 / TILE_SIZE is 2, but
// -3 / TILE_SIZE is 0, the same cell as 3. Divide as float and floor where positions can be
// negative.
inline constexpr int TILE_SIZE = 7;
/// The deck is at height 0.
inline constexpr float GROUND_LEVEL = -4.5f;

inline constexpr const char* TAG_PLAYER = "Player";
inline constexpr const char* TAG_TILE = "Tile";
inline constexpr const char* TAG_TILE_FLOOR = "TileFloor";
inline constexpr const char* TAG_VEGETATION = "Vegetation";
inline constexpr const char* TAG_SPIKES = "Spikes";
inline constexpr const char* TAG_SAFE_HAVEN = "SafeHaven";
inline constexpr const char* TAG_ZOMBIE = "Zombie";
inline constexpr const char* TAG_HELPER = "Helper";
inline constexpr const char* TAG_HOOK_RESOURCE_COLLECTOR = "HookResourceCollector";
inline constexpr const char* TAG_TOWNHALL = "TownHall";

/// An area mask.
inline constexpr std::uint32_t NAV_MESH_GROUND = 1u << 4;
// Layer numbers, not masks.
inline constexpr int LAYER_DEFAULT = 0;
// Where a mask is asked for, shift first: 1 << LAYER_TILES is 64. Passed unshifted, 6 is binary
// 110 and would select layers 1 and 2 instead.
inline constexpr int LAYER_TILES = 6;
inline constexpr int LAYER_VEGETATION = 8;
inline constexpr int LAYER_SAFE_HAVEN = 11;
inline constexpr int LAYER_RAFT = 14;

// Animator parameters.
inline constexpr int ANIM_MOVE_SPEED = engine::ParameterHash("MoveSpeed");
// The quoted text decides the hash, and the constant's name has no effect on it. All of these are
// plain ints, so the compiler can't tell when one parameter's hash is passed where another's is
// meant.
inline constexpr int ANIM_IS_EATING = engine::ParameterHash("IsEating");
inline constexpr int ANIM_IS_PERFORMING = engine::ParameterHash("IsPerforming");
// The text has no "Is" in it, unlike the constant's name, so look for PerformIndex in the
// animator.
inline constexpr int ANIM_IS_PERFORM_INDEX = engine::ParameterHash("PerformIndex");
inline constexpr int ANIM_IS_SITTING = engine::ParameterHash("IsSitting");
inline constexpr int ANIM_IS_CHEERING = engine::ParameterHash("IsCheering");
inline constexpr int ANIM_IS_WAVING_ARM = engine::ParameterHash("IsWavingArm");
inline constexpr int ANIM_CHEER_ONE_HAND = engine::ParameterHash("CheerOneHand");
inline constexpr int ANIM_STATE = engine::ParameterHash("State");
inline constexpr int ANIM_IS_JUMPING = engine::ParameterHash("IsJumping");
inline constexpr int ANIM_JUMP_TO_RAFT = engine::ParameterHash("JumpToRaft");
inline constexpr int ANIM_IS_ATTACKING = engine::ParameterHash("IsAttacking");
inline constexpr int ANIM_TAKE_DAMAGE = engine::ParameterHash("TakeDamage");
inline constexpr int ANIM_IS_CRYING = engine::ParameterHash("IsCrying");
inline constexpr int ANIM_START_WORK_NET = engine::ParameterHash("StartWorkNet");
inline constexpr int ANIM_IS_WORKING_NET = engine::ParameterHash("IsWorkingNet");
inline constexpr int ANIM_IS_GATHERING_RESOURCES = engine::ParameterHash("IsGatheringResources");
inline constexpr int ANIM_WORK_NET_END = engine::ParameterHash("WorkNetEnd");
inline constexpr int ANIM_IS_IDLE_WITH_BAT = engine::ParameterHash("IsIdleWithBat");
inline constexpr int ANIM_IS_ATTACKING_WITH_BAT = engine::ParameterHash("IsAttackingWithBat");
inline constexpr int ANIM_IS_UPGRADING_BAT = engine::ParameterHash("IsUpgradingBat");
inline constexpr int ANIM_CLAW_GRAB = engine::ParameterHash("Grab");
inline constexpr int ANIM_CLAW_POS_INDEX = engine::ParameterHash("ClawPositionIndex");
inline constexpr int ANIM_NECK_BITE = engine::ParameterHash("NeckBite");
inline constexpr int ANIM_INPUT_MAGNITUDE = engine::ParameterHash("InputMagnitude");
inline constexpr int ANIM_IS_ATTACKING_WITH_BAT_MOVE = engine::ParameterHash("IsAttackingWithBatMove");
inline constexpr int ANIM_IS_HAMMERING_ANVIL = engine::ParameterHash("IsHammeringAnvil");

// Sound groups.
inline constexpr const char* AUDIO_SFX_TILE_UNLOCK = "TILE_UNLOCK";
inline constexpr const char* AUDIO_SFX_EXPLOSION = "EXPLOSION";
inline constexpr const char* AUDIO_SFX_HELICOPTER = "HELICOPTER";
inline constexpr const char* AUDIO_SFX_SAFE_HAVEN_DESTROY = "SAFE_HAVEN_DESTROY";
inline constexpr const char* AUDIO_SFX_ENVIRONMENT_HIT = "ENVIRONMENT_HIT";
inline constexpr const char* AUDIO_SFX_VOICE_AH = "VOICE_AH";
inline constexpr const char* AUDIO_SFX_ROB = "ROB";
inline constexpr const char* AUDIO_SFX_ZOMBIE = "ZOMBIE";
inline constexpr const char* AUDIO_SFX_ZOMBIE_2D = "ZOMBIE_2D";
inline constexpr const char* AUDIO_SFX_ZOMBIE_DEATH = "ZOMBIE_DEATH";
inline constexpr const char* AUDIO_SFX_PICKUP = "PICKUP";
inline constexpr const char* AUDIO_SFX_RESOURCE = "RESOURCE";
inline constexpr const char* AUDIO_SFX_VOICE_JUMP = "VOICE_JUMP";
inline constexpr const char* AUDIO_SFX_HELPER_SAVE_ME = "HELPER_SAVE_ME";
inline constexpr const char* AUDIO_SFX_HELPER_DEAD = "HELPER_DEAD";
inline constexpr const char* AUDIO_SFX_HELPER_EXCITED = "HELPER_EXCITED";
inline constexpr const char* AUDIO_SFX_BUTTON_CLICK = "BUTTON_CLICK";
inline constexpr const char* AUDIO_SFX_ASSIGN = "ASSIGN";
inline constexpr const char* AUDIO_SFX_FOOT_STEP = "FOOT_STEP";
inline constexpr const char* AUDIO_SFX_COIN_GAIN = "COIN_GAIN";
inline constexpr const char* AUDIO_SFX_COIN_SPEND = "COIN_SPEND";
inline constexpr const char* AUDIO_SFX_PUNCH = "PUNCH";
inline constexpr const char* AUDIO_SFX_RESOURCE_GAIN = "RESOURCE_GAIN";
inline constexpr const char* AUDIO_SFX_CHEST_OPEN = "CHEST_OPEN";
inline constexpr const char* AUDIO_SFX_WHOOSH = "WHOOSH";
inline constexpr const char* AUDIO_SFX_RAFT_MOVE = "RAFT_MOVE";
inline constexpr const char* AUDIO_MUSC = "MUSIC";

// Keys in the global save group.
inline constexpr const char* SK_COINS = "sk_c";
// The position takes three keys, which have to be written together, or a load mixes the
// coordinates of two places. Existing saves are stored under these texts: changing one leaves the
// old value behind under the old key, and the reader gets its default.
inline constexpr const char* SK_PLAYER_POSITION_X = "sk_ppx";
inline constexpr const char* SK_PLAYER_POSITION_Y = "sk_ppy";
inline constexpr const char* SK_PLAYER_POSITION_Z = "sk_ppz";
inline constexpr const char* SK_RESOURCES = "sk_res";
inline constexpr const char* SK_CURRENT_BIOME = "sk_cb";
inline constexpr const char* SK_CURRENT_BIOME_LIST_INDEX = "sk_cbi";
inline constexpr const char* SK_CURRENT_RAFT = "sk_crft";
inline constexpr const char* SK_CURRENT_RAFT_LIST_INDEX = "sk_crfti";
inline constexpr const char* SK_CURRENT_STAGE = "sk_cstg";
inline constexpr const char* SK_CURRENT_HOME_RAFT_LEVEL = "sk_chrl";
inline constexpr const char* SK_CURRENT_HOME_RAFT_HELPER_COUNT = "sk_chrhc";
inline constexpr const char* SK_CURRENT_HOME_RAFT_HELPER_VISITED_TOWNHALL_COUNT = "sk_chrhvthc";
inline constexpr const char* SK_CURRENT_GOAL_INDEX = "sk_cgind";
inline constexpr const char* SK_COUNTDOWN_EXTRA_HELPERS_RV = "sk_cehrv";
inline constexpr const char* SK_COUNTDOWN_ZOMBIE_HOARDE_RV = "sk_czhrv";
// No separator ends this text or the next, while SK_WORKBENCH_PURCHASED_PREFIX ends in one. Two
// numbers joined straight on would be ambiguous: 1 then 12 and 11 then 2 both give sk_plb112.
inline constexpr const char* SK_PREFIX_LEVEL_BIOME = "sk_plb";
inline constexpr const char* SK_PREFIX_LEVEL_RAFT = "sk_plr";
inline constexpr const char* SK_NUM_HELPERS_SAVED_COUNT = "sk_hsvdc";
inline constexpr const char* SK_NUM_HELPERS_TAKEN_NEXT_LEVEL = "sk_nhtnl";
inline constexpr const char* SK_NUM_HELPERS_WITH_PLAYER = "sk_nh";
inline constexpr const char* SK_SEEN_LEFT_FOR_DEAD_CUTSCENE = "sk_slfdcs";
inline constexpr const char* SK_WORKBENCH_PURCHASED_PREFIX = "sk_wrk_purchased_";

/// The other survivors at home stay in the town hall.
inline constexpr float HELPER_ROAM_HOME_RAFT_COUNT = 3;
// In seconds.
inline constexpr float HELPER_GATHER_RESOURCES_TIME = 10;
inline constexpr float HELPER_WAIT_TO_CHOP_WOOD_TIME = 5;
inline constexpr float HELPER_WAIT_TO_HAMMER_METAL_TIME = 8;
inline constexpr float HELPER_RESET_TRAP_TIME = 2;

// NUM_RESOURCES comes last so that its value is the number of real resources: WOOD is 0, METAL 1,
// ROPE 2, so it is 3. A new resource goes before it, and also into the describe list and
// RESOURCE_TYPES; SaveData drops a saved tile whose requirements name a resource that
// RESOURCE_TYPES lacks.
enum class EResourceType { WOOD, METAL, ROPE, NUM_RESOURCES };
// NUM_RESOURCES is listed too, so a walk over the described enumerators meets four entries; use
// RESOURCE_TYPES for the three real ones.
BOOST_DESCRIBE_ENUM(EResourceType, WOOD, METAL, ROPE, NUM_RESOURCES)
inline constexpr EResourceType RESOURCE_TYPES[] = {EResourceType::WOOD, EResourceType::METAL, EResourceType::ROPE};

enum class ECurrencyType { COIN };
BOOST_DESCRIBE_ENUM(ECurrencyType, COIN)

enum class ERewardType { NONE, RESOURCE, CURRENCY, SOS_BEACON_COINS };
BOOST_DESCRIBE_ENUM(ERewardType, NONE, RESOURCE, CURRENCY, SOS_BEACON_COINS)

enum class EBiomeType { GRASS, DESERT, SPOOKY, SNOWY };
BOOST_DESCRIBE_ENUM(EBiomeType, GRASS, DESERT, SPOOKY, SNOWY)

enum class EAdPlacementIDs { NULL_, CHEST };

/// What a chest holds.
struct Reward {
    // Check this first: the two fields below have no value for "none", so an untouched Reward
    // still reads WOOD and COIN while its type is NONE.
    ERewardType rewardType = ERewardType::NONE;
    EResourceType resourceType = EResourceType::WOOD;
    ECurrencyType currencyType = ECurrencyType::COIN;
};

}  // namespace GlobalDefines
