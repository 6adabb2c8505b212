#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include <boost/describe.hpp>

enum class eHapticType { SELECTION, SUCCESS, WARNING, FAILURE, LIGHT_IMPACT, MEDIUM_IMPACT, HEAVY_IMPACT };
BOOST_DESCRIBE_ENUM(eHapticType, SELECTION, SUCCESS, WARNING, FAILURE, LIGHT_IMPACT, MEDIUM_IMPACT, HEAVY_IMPACT)

/// Vibrates an Android phone, through the engine's phone bridge, unless the player has turned that off.
class HapticManager {
public:
    static constexpr const char* LOG_TAG = "[HapticManager] ";
    static constexpr bool IS_DEFAULT_ON = true;

    /// Never fails: a haptic that cannot be played is simply not felt.
    static void DoHaptic(eHapticType type);
    /// The phone's plain vibration.
    static void DoVibrate();

    static bool IsActive();
    static void SetIsActive(bool isActive);
    static void ToggleVibrate();

    // These pass on the bridge's failures. Old systems ignore amplitudes; `repeat` is the step to loop from, or -1.
    static void AndroidVibrate(std::int64_t milliseconds);
    static void AndroidVibrate(std::int64_t milliseconds, int amplitude);
    static void AndroidVibrate(std::span<const std::int64_t> pattern, int repeat);
    static void AndroidVibrate(std::span<const std::int64_t> pattern, std::span<const int> amplitudes, int repeat);
    static void AndroidCancelVibrations();
    /// The API level, read once. Throws when the system's description does not tell it.
    static int AndroidSDKVersion();
    /// The bridge owns the system's effect class and opens it as needed, so there is nothing to prepare.
    static void VibrationEffectClassInitialization() {}

    static bool IsAndroid() { return true; }
    static bool IsiOS() { return false; }
    /// Whether the feedback generators of iOS are there.
    static bool IsHapticsSupported() { return false; }
    static std::optional<std::string> iOSSDKVersion() { return std::nullopt; }

    // The iOS half of the interface does nothing: the game is built for Android.
    static void InstantiateFeedbackGenerators() {}
    static void ReleaseFeedbackGenerators() {}
    static void SelectionHaptic() {}
    static void SuccessHaptic() {}
    static void WarningHaptic() {}
    static void FailureHaptic() {}
    static void LightImpactHaptic() {}
    static void MediumImpactHaptic() {}
    static void HeavyImpactHaptic() {}
    static void iOSInitializeHaptics() {}
    static void iOSReleaseHaptics() {}
    static void iOSTriggerHaptics(eHapticType /*type*/) {}

private:
    static void Play(eHapticType type);

    static constexpr int UNREAD = -1;
    static inline int _sdkVersion = UNREAD;
};
