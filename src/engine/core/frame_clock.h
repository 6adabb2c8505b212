#pragma once

/// The engine's own side of the clocks in time.h.
namespace engine::time::detail {

void BeginFrame(float realSeconds);
/// Time in the background, when no frame runs.
void PassRealTime(float realSeconds);
/// True, and inside a physics step until the next call, while the frame's time holds another step.
bool NextPhysicsStep();
void MarkLevelLoaded();

}  // namespace engine::time::detail
