#pragma once

#include <cstdint>

/// The engine's clocks, in seconds. All of them follow the time given to Engine::Step, never the machine's.
namespace engine::time {

inline constexpr float PHYSICS_STEP = 0.02f;
/// In game time a longer stall counts as a frame of this length, so that play and physics do not leap.
inline constexpr float MAX_FRAME_SECONDS = 1.0f / 3;

/// This frame's length in game time, at most MAX_FRAME_SECONDS times the scale; PHYSICS_STEP inside a physics step.
float Delta();
/// This frame's whole length whatever the time scale, however long it ran.
float UnscaledDelta();
/// Game time since the engine started.
double SinceStart();
/// Game time since the last single scene load.
float SinceLevelLoad();
/// Real time since the engine started, including stalls and time in the background.
double RealSinceStart();
/// 0 while the first scene loads, 1 in the first frame.
std::int64_t FrameCount();

float Scale();
void SetScale(float scale);

}  // namespace engine::time
