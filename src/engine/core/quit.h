#pragma once

namespace engine {

/// Asks whoever steps the engine to quit. The quit signals do the same, from their handler.
void RequestQuit();
bool IsQuitRequested();

/// Throws LoadStopped (core/guarded.h) once a quit has been asked and until it begins. Each step of reading content
/// calls it, so that no load, however much it reads, outlasts the ask: the engine drops the frame, or the start, that
/// it cut short.
void StopLoadOnQuit();

namespace detail {
/// The quit has begun, and may load what it needs.
void MarkQuitBegun();
}  // namespace detail

}  // namespace engine
