#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/render/display/display.h"
#include "support/prepared_save.h"

namespace bench {

inline constexpr float FRAME = 1.0f / 60;

/// What a stretch of frames cost, in milliseconds.
struct FrameTimes {
    std::vector<double> milliseconds;

    double Percentile(double percent) const;
    double Median() const { return Percentile(50); }
    double Worst() const { return Percentile(100); }
};

/// The real game in this process, on a data folder of its own, from a prepared save. It draws only if given a display.
class GameRun {
public:
    GameRun(const test::PreparedSave& save, engine::Display* display = nullptr, bool isLowFidelity = false);
    ~GameRun();

    /// One frame of game time, drawn if there is a display; returns what it took, in milliseconds.
    double Step(float frameSeconds = FRAME);
    /// Steps for that much game time and gives each frame's cost.
    FrameTimes Measure(float seconds);
    /// Steps until the condition holds; throws if it does not within that much game time.
    void RunUntil(const std::function<bool()>& condition, float maxSeconds, const char* what);
    /// Waits until the level is loaded and the player walks the deck.
    void RunUntilInControl();

    /// Runs at the start of every frame, as a part of it.
    void BeforeEachFrame(std::function<void()> work) { _beforeFrame = std::move(work); }

    /// The most of each that a frame drew since these were last taken.
    int TakeMostDrawCalls() { return std::exchange(_mostDrawCalls, 0); }
    int TakeMostTriangles() { return std::exchange(_mostTriangles, 0); }

private:
    std::filesystem::path _data;
    engine::Display* _display;
    std::unique_ptr<engine::Engine> _engine;
    std::function<void()> _beforeFrame;
    int _mostDrawCalls = 0;
    int _mostTriangles = 0;
};

/// Unlocks every tile of the raft but the beacon, which would end the level, and puts a station in every slot.
void BuildWholeRaft(GameRun& game);
/// Clears the way ahead, sets the raft rolling and calls a horde aboard from up to `zombies` about it.
void StartHorde(int zombies);
/// Raises zombies from the pool, as the spawner does, until that many are out. The spawner alone keeps fewer, since
/// the raft's defences kill them about as fast as it raises them.
void RaiseZombiesUpTo(int count);

}  // namespace bench
