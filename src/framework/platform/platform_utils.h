#pragma once

#include <string>
#include <vector>

/// Questions for a phone's operating system, put through the engine's phone bridge.
namespace VeltoEngine::AndroidUtils {

bool IsPermissionGranted(const std::string& perm);
/// The answer goes to the phone's activity, not to the caller.
void RequestPermissions(const std::vector<std::string>& perms, int requestId);
bool AreNotificationsEnabled();
/// A hash of the telephony id, the system id or the network address. `oldBehaviour` swaps which of the last two
/// stands in for an empty telephony id and which for a refused one.
std::string GetDeviceUniqueIdentifier_ReadPhoneState(bool oldBehaviour);
/// 32 lower-case hexadecimal digits, or nothing for an empty input.
std::string GetMd5Hash(const std::string& input);

}  // namespace VeltoEngine::AndroidUtils

/// The device families of a platform that this is not.
namespace UwpUtils {

constexpr bool _pIsDeviceMobile() {
    return false;
}

constexpr bool _pIsDeviceDesktop() {
    return false;
}

}  // namespace UwpUtils
