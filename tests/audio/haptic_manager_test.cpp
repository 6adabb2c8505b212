/*
 * Checks which vibration calls each haptic type sends to the phone, for several system versions
 * and stored settings. A recording bridge stands in for the phone and turns each call into a line
 * of text, so a test compares both the kind of call and its numbers. The manager is static, and
 * tests steer it through the bridge's description and the "vibrate" preference.
 */
#include "audio/haptics/haptic_manager.h"

#include <fmt/ranges.h>

#include "engine/system/phone_bridge.h"
#include "engine/system/preferences.h"
#include "support/test_engine.h"

namespace {

using testing::ElementsAre;

class RecordingVibrator : public engine::PhoneBridge {
public:
    std::string OperatingSystem() override { return description; }
    void Vibrate(int64_t milliseconds) override { calls.push_back(fmt::format("{}", milliseconds)); }
    void VibrateOneShot(int64_t milliseconds, int amplitude) override {
        calls.push_back(fmt::format("{} at {}", milliseconds, amplitude));
    }
    void VibratePattern(std::span<const int64_t> milliseconds, int repeat) override {
        calls.push_back(fmt::format("{} {}", milliseconds, repeat));
    }
    void VibrateWaveform(std::span<const int64_t> milliseconds, std::span<const int> amplitudes, int repeat) override {
        calls.push_back(fmt::format("{} at {} {}", milliseconds, amplitudes, repeat));
    }

    // The digits after "API-" decide the kind of call: 26 gets amplitudes, 25 does not.
    std::string description = "Android OS 8.0 / API-26 (build)";
    std::vector<std::string> calls;
};

class Haptics : public testing::Test {
protected:
    // Members are built before this body runs, so the engine is up and the phone exists when it is
    // installed.
    Haptics() { engine::PhoneBridge::Install(phone); }

    test::TestEngine game;
    std::shared_ptr<RecordingVibrator> phone = std::make_shared<RecordingVibrator>();
};

TEST_F(Haptics, EachTypeHasItsPulseOrWaveform) {
    // Eight types yield seven calls, so one type sends nothing. Waveform entries pair up by index:
    // 0 ms, 20 ms at 40, a 20 ms pause at 0, then 80 ms at 255. The -1 means no repeat.
    for (int type = 0; type <= 7; ++type) HapticManager::DoHaptic(static_cast<eHapticType>(type));
    EXPECT_THAT(phone->calls, ElementsAre("20 at 40", "[0, 20, 20, 80] at [0, 40, 0, 255] -1",
                                          "[0, 80, 20, 40] at [0, 255, 0, 120] -1",
                                          "[0, 40, 20, 40, 20, 80, 20, 20] at [0, 120, 0, 120, 0, 255, 0, 40] -1",
                                          "20 at 40", "40 at 120", "80 at 255"));
}

TEST_F(Haptics, AnUnreadableLevelIsSilentAndAnOldOneGetsNoAmplitudes) {
    // The description changes between calls without a restart, so it has to be read afresh for
    // each one.
    phone->description = "Unknown";
    HapticManager::DoHaptic(eHapticType::HEAVY_IMPACT);
    phone->description = "Android OS 7.1 / API-25 (build)";
    HapticManager::DoHaptic(eHapticType::MEDIUM_IMPACT);
    HapticManager::DoHaptic(eHapticType::SUCCESS);
    EXPECT_THAT(phone->calls, ElementsAre("40", "[0, 20, 20, 80] -1"));
}

TEST_F(Haptics, AnyStoredValueButOneIsOff) {
    // Toggling goes by the same reading: 2 counts as off, so the toggle stores 1.
    engine::preferences::SetInt("vibrate", 2);
    HapticManager::DoHaptic(eHapticType::SELECTION);
    HapticManager::DoVibrate();
    EXPECT_THAT(phone->calls, ElementsAre());
    EXPECT_THAT(game.TakeMessages(), testing::Contains("[HapticManager] Vibrate DISABLED"));
    HapticManager::ToggleVibrate();
    EXPECT_EQ(engine::preferences::GetInt("vibrate"), 1);
}

}  // namespace
