#pragma once

#include <limits>
#include <string_view>

// The bounds of the saved counts. Play holds each count at its bound (MathHelper::AddToCount), and a saved count
// outside 0 to its bound is damaged.

/// Coins and each resource of the stock: as many as the store's integers hold.
inline constexpr int MAX_SAVED_COINS = std::numeric_limits<int>::max();
inline constexpr int MAX_SAVED_STOCK = std::numeric_limits<int>::max();
/// Far past a thousand hours of play, even at a level a minute.
inline constexpr int MAX_SAVED_STAGE = 1'000'000;
/// Survivors at home, their visits to the town hall and the rescues of a level are counted, and only those in sight
/// are made, so their guard sits far past what play brings: a survivor every second for a thousand hours is 3.6
/// million.
inline constexpr int MAX_SAVED_SURVIVORS = 10'000'000;
/// Each helper who travels with the player is made when a level starts and walks its deck, and a crew much bigger
/// than this slows every frame of the level; so past it a count is damaged. Play brings about one survivor a minute,
/// so this many would take more than three hours in one level without once going home.
inline constexpr int MAX_SAVED_CREW = 200;

/// A saved index into a list, or the step of a script. Outside `min` to `max` it logs an error and gives the default.
int GetSavedIntInRange(std::string_view key, int defaultValue, int min, int max);
/// A saved count, stage or level, which play only ever raises. Past `min` or `max` it is damaged: it logs an error
/// and is held at the bound that it passed, so that no progress below the guard is lost.
int GetSavedIntHeldInRange(std::string_view key, int defaultValue, int min, int max);

inline int GetSavedSurvivorCount(std::string_view key) {
    return GetSavedIntHeldInRange(key, 0, 0, MAX_SAVED_SURVIVORS);
}

inline int GetSavedCrewCount(std::string_view key) {
    return GetSavedIntHeldInRange(key, 0, 0, MAX_SAVED_CREW);
}
