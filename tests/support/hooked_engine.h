#pragma once

#include "app/game_config.h"
#include "engine/system/date_time.h"
#include "support/test_engine.h"

namespace test {

/// The game's load hooks with no scene, a clock component on device time, and a wall clock that the test moves.
class HookedEngine : public TestEngine {
public:
    explicit HookedEngine(engine::DateTime start = engine::DateTime(2030, 5, 6, 12, 0, 0))
        : TestEngine(HooksOnly()), _now(start) {
        engine::SetWallClock([this] { return _now; });
        Spawn("components: {InternetTime: {_initType: MANUAL, _useDeviceTime: true}}");
    }

    ~HookedEngine() override {
        (*this)->Quit();
        engine::SetWallClock({});
    }

    /// Loses the focus, lets the wall clock run, and comes back.
    void LeaveFor(double seconds) {
        (*this)->SetFocus(false);
        _now += engine::TimeSpan::FromSeconds(seconds);
        (*this)->SetFocus(true);
    }

private:
    static engine::EngineConfig HooksOnly() {
        engine::EngineConfig config = GameConfig();
        config.firstScene.clear();
        return config;
    }

    engine::DateTime _now;
};

}  // namespace test
