/*
 * Keeps the chosen quality level and the frame settings in file-level variables that the setters
 * write and the getters read. The multisample count is stored apart from the level, so the two can
 * disagree after a cheap change.
 */
#include "engine/system/quality.h"

#include <iterator>

namespace engine::quality {
namespace {

constexpr Level LEVELS[] = {
    {.name = "Low", .shadowMapSize = 512, .multisampleCount = 1},
    {.name = "High", .shadowMapSize = 1024, .multisampleCount = 4},
};
// SetLevel uses this as its upper bound and the game starts on it, so the best level stays last in
// the table.
constexpr int BEST_LEVEL = std::ssize(LEVELS) - 1;

int s_levelIndex = BEST_LEVEL;
int s_multisampleCount = LEVELS[BEST_LEVEL].multisampleCount;
int s_targetFrameRate = 60;
int s_verticalSyncCount = 1;

}  // namespace

std::span<const Level> Levels() {
    return LEVELS;
}

int LevelIndex() {
    return s_levelIndex;
}

const Level& CurrentLevel() {
    return LEVELS[s_levelIndex];
}

void SetLevel(int index, bool applyExpensiveChanges) {
    if (index < 0 || index > BEST_LEVEL) return;
    s_levelIndex = index;
    // With Low fully applied, SetLevel(1, false) makes CurrentLevel() High while
    // MultisampleCount() stays 1; SetLevel(1) then raises it to 4.
    if (applyExpensiveChanges) s_multisampleCount = CurrentLevel().multisampleCount;
}

int MultisampleCount() {
    return s_multisampleCount;
}

int TargetFrameRate() {
    return s_targetFrameRate;
}

void SetTargetFrameRate(int framesPerSecond) {
    s_targetFrameRate = framesPerSecond;
}

int VerticalSyncCount() {
    return s_verticalSyncCount;
}

void SetVerticalSyncCount(int count) {
    s_verticalSyncCount = count;
}

}  // namespace engine::quality
