#pragma once

#include <functional>
#include <optional>
#include <string>

/// Facts about the machine, and the few things we ask of its operating system.
namespace engine::device {

enum class Kind { DESKTOP, HANDHELD };

/// The graphics device. The renderer fills this in once it has one; a run with no window keeps the defaults.
struct GraphicsFacts {
    std::string name;
    std::string vendor;
    std::string version;
    int memoryMegabytes = 1024;  ///< The default also stands when the driver does not tell.
    int maxTextureSize = 0;
    int renderTargetCount = 0;
};

struct Facts {
    Kind kind = Kind::DESKTOP;
    std::string model;
    std::string name;
    std::string operatingSystem;
    /// The same on every run on this machine; empty when the machine has nothing to derive it from.
    std::string uniqueIdentifier;
    std::string processorName;
    int processorCount = 0;
    int memoryMegabytes = 0;
    GraphicsFacts graphics;
};

/// Read from the machine on first use. Writable, so that a test can pose as another device.
Facts& GetFacts();

/// Whether any network besides loopback is up. Nothing is sent to find out.
bool IsInternetReachable();
/// Fixes the answer of IsInternetReachable; nullopt asks the machine again.
void SetInternetReachable(std::optional<bool> isReachable);

inline constexpr int NEVER_SLEEP = -1;
inline constexpr int SYSTEM_SLEEP_SETTING = -2;

/// Seconds without input before the screen may sleep, or one of the two values above.
int ScreenSleepTimeout();
/// A desktop tells only NEVER_SLEEP from the rest.
void SetScreenSleepTimeout(int timeout);

/// Hands a web address to the system's browser. Does nothing in a run with no window.
void OpenUrl(const std::string& url);
/// Sends the addresses of OpenUrl elsewhere; an empty function restores the browser.
void SetUrlOpener(std::function<void(const std::string&)> opener);

}  // namespace engine::device
