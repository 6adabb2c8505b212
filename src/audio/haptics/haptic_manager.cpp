/*
 * Turns kinds of haptic into vibration lengths and strengths and sends them to the phone bridge,
 * by the newer or older calls according to the API level. DoHaptic and DoVibrate first ask the
 * saved preference, while the AndroidVibrate overloads vibrate regardless of it. DoHaptic also
 * swallows failures from playing, which the overloads let through.
 */
#include "audio/haptics/haptic_manager.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/system/phone_bridge.h"
#include "engine/system/preferences.h"
#include "engine/text/number_text.h"

namespace {

constexpr const char* PREFERENCE_KEY = "vibrate";
/// The first API level with amplitudes and waveforms.
constexpr int EFFECTS_SDK_VERSION = 26;
constexpr std::size_t SDK_VERSION_LENGTH = 3;
constexpr int PLAY_ONCE = -1;

// Durations are in milliseconds. Amplitudes are on Android's scale, whose top is 255.
constexpr std::int64_t _lightDuration = 20;
constexpr std::int64_t _mediumDuration = 40;
constexpr std::int64_t _heavyDuration = 80;
constexpr int _lightAmplitude = 40;
constexpr int _mediumAmplitude = 120;
constexpr int _heavyAmplitude = 255;

// Entries alternate between waiting and vibrating, starting with a wait of 0. This one gives 20 ms
// light, a 20 ms pause and 80 ms heavy, 120 ms in all.
constexpr std::int64_t _successPattern[] = {0, _lightDuration, _lightDuration, _heavyDuration};
// Each amplitude belongs to the duration at the same index, so the two arrays must stay equally
// long, with 0 at the waits.
constexpr int _successPatternAmplitude[] = {0, _lightAmplitude, 0, _heavyAmplitude};
constexpr std::int64_t _warningPattern[] = {0, _heavyDuration, _lightDuration, _mediumDuration};
constexpr int _warningPatternAmplitude[] = {0, _heavyAmplitude, 0, _mediumAmplitude};
// Four pulses, medium, medium, heavy and light, with 20 ms between them: 240 ms in all.
constexpr std::int64_t _failurePattern[] = {0,
                                            _mediumDuration,
                                            _lightDuration,
                                            _mediumDuration,
                                            _lightDuration,
                                            _heavyDuration,
                                            _lightDuration,
                                            _lightDuration};
constexpr int _failurePatternAmplitude[] = {0, _mediumAmplitude, 0, _mediumAmplitude,
                                            0, _heavyAmplitude,  0, _lightAmplitude};

engine::PhoneBridge& Phone() {
    return engine::PhoneBridge::Current();
}

}  // namespace

void HapticManager::DoHaptic(eHapticType type) {
    if (!IsActive()) return;
    try {
        // Besides the bridge's own failures, this can throw when the API level cannot be read.
        Play(type);
    } catch (...) {
        // Many phones have no vibrator, or refuse it; that is not worth a line in the log at every pickup.
    }
}

void HapticManager::Play(eHapticType type) {
    switch (type) {
        case eHapticType::SELECTION:
        case eHapticType::LIGHT_IMPACT: return AndroidVibrate(_lightDuration, _lightAmplitude);
        case eHapticType::MEDIUM_IMPACT: return AndroidVibrate(_mediumDuration, _mediumAmplitude);
        case eHapticType::HEAVY_IMPACT: return AndroidVibrate(_heavyDuration, _heavyAmplitude);
        case eHapticType::SUCCESS: return AndroidVibrate(_successPattern, _successPatternAmplitude, PLAY_ONCE);
        case eHapticType::WARNING: return AndroidVibrate(_warningPattern, _warningPatternAmplitude, PLAY_ONCE);
        case eHapticType::FAILURE: return AndroidVibrate(_failurePattern, _failurePatternAmplitude, PLAY_ONCE);
    }
}

void HapticManager::DoVibrate() {
    if (!IsActive()) return engine::LogMessage("{}Vibrate DISABLED", LOG_TAG);
    engine::LogMessage("{}Standard Vibrate", LOG_TAG);
    Phone().VibrateDefault();
}

bool HapticManager::IsActive() {
    // Until a choice is saved, IS_DEFAULT_ON decides. Any stored number other than 1 means off.
    return engine::preferences::GetInt(PREFERENCE_KEY, IS_DEFAULT_ON ? 1 : 0) == 1;
}

void HapticManager::SetIsActive(bool isActive) {
    engine::preferences::SetInt(PREFERENCE_KEY, isActive ? 1 : 0);
}

void HapticManager::ToggleVibrate() {
    // With nothing saved yet, the default reads as on, so the first toggle stores 0.
    SetIsActive(!IsActive());
}

void HapticManager::AndroidVibrate(std::int64_t milliseconds) {
    Phone().Vibrate(milliseconds);
}

void HapticManager::AndroidVibrate(std::int64_t milliseconds, int amplitude) {
    // Below level 26 just the length is left to tell impacts apart: 20, 40 or 80 ms.
    if (AndroidSDKVersion() < EFFECTS_SDK_VERSION) return AndroidVibrate(milliseconds);
    Phone().VibrateOneShot(milliseconds, amplitude);
}

void HapticManager::AndroidVibrate(std::span<const std::int64_t> pattern, int repeat) {
    AndroidVibrate(pattern, {}, repeat);
}

void HapticManager::AndroidVibrate(std::span<const std::int64_t> pattern, std::span<const int> amplitudes, int repeat) {
    // The older call takes the same pattern, so the rhythm survives although the strengths are
    // lost.
    if (AndroidSDKVersion() < EFFECTS_SDK_VERSION) return Phone().VibratePattern(pattern, repeat);
    Phone().VibrateWaveform(pattern, amplitudes, repeat);
}

void HapticManager::AndroidCancelVibrations() {
    Phone().CancelVibration();
}

int HapticManager::AndroidSDKVersion() {
    if (_sdkVersion != UNREAD) return _sdkVersion;
    const std::string description = Phone().OperatingSystem();
    const std::size_t dash = description.find('-');
    // Reads at most three characters after the first dash, or from the start when there is none. A
    // dash at the very end gives an empty text, since substr accepts a start equal to the length.
    const auto level =
        engine::Parse<int>(description.substr(dash == std::string::npos ? 0 : dash + 1, SDK_VERSION_LENGTH));
    if (!level) throw std::runtime_error("No API level in '" + description + "'");
    // Stored only after a successful parse, so a failed read is tried again at the next call.
    return _sdkVersion = *level;
}
