#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

/// What only a phone's operating system can do. This base is the desktop's bridge: it does nothing and never fails.
/// A phone build, or a test, derives from it; the calls of a derived bridge may throw.
class PhoneBridge {
public:
    virtual ~PhoneBridge() = default;

    /// The bridge in use.
    static PhoneBridge& Current();
    /// Null restores the desktop's bridge.
    static void Install(std::shared_ptr<PhoneBridge> bridge);

    /// The system's description, with its API level after the first '-'.
    virtual std::string OperatingSystem() { return "Desktop / API-0  "; }

    virtual bool HasVibrator() { return false; }
    /// The system's own default vibration.
    virtual void VibrateDefault() {}
    virtual void Vibrate(int64_t /*milliseconds*/) {}
    /// The amplitude runs from 1 to 255.
    virtual void VibrateOneShot(int64_t /*milliseconds*/, int /*amplitude*/) {}
    /// Alternating off and on times, for systems without waveforms. `repeat` is the step to loop from, or -1.
    virtual void VibratePattern(std::span<const int64_t> /*milliseconds*/, int /*repeat*/) {}
    /// With no amplitudes the steps alternate between off and the default strength.
    virtual void VibrateWaveform(std::span<const int64_t> /*milliseconds*/, std::span<const int> /*amplitudes*/,
                                 int /*repeat*/) {}
    virtual void CancelVibration() {}

    virtual bool IsPermissionGranted(const std::string& /*permission*/) { return false; }
    virtual void RequestPermissions(std::span<const std::string> /*permissions*/, int /*requestId*/) {}
    virtual bool AreNotificationsEnabled() { return false; }

    /// Each identifier is empty when the device has none.
    virtual std::string TelephonyDeviceId() { return ""; }
    virtual std::string SecureSettingsId() { return ""; }
    virtual std::string AdvertisingId() { return ""; }
};

}  // namespace engine
