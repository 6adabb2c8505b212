#pragma once

#include <span>
#include <string_view>

/// How much work a frame may cost. The game chooses; the renderer and the main loop read the choice each frame.
namespace engine::quality {

struct Level {
    std::string_view name;
    int shadowMapSize;
    int multisampleCount;
};

/// "Low", then "High". The last is current until another is chosen.
std::span<const Level> Levels();
int LevelIndex();
const Level& CurrentLevel();

/// An index outside Levels() is ignored. Multisampling is the expensive change: it rebuilds the frame's buffers.
void SetLevel(int index, bool applyExpensiveChanges = true);
/// That of the last level chosen with its expensive changes.
int MultisampleCount();

/// Frames a second that the main loop does not exceed; 0 or less sets no limit.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

/// Screen refreshes to wait between frames; 0 does not wait.
int VerticalSyncCount();
void SetVerticalSyncCount(int count);

}  // namespace engine::quality
