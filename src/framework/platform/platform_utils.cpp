#include "framework/platform/platform_utils.h"

#include <md5.h>

#include <fstream>
#include <optional>

#include "engine/core/log.h"
#include "engine/system/phone_bridge.h"

namespace VeltoEngine::AndroidUtils {
namespace {

using engine::PhoneBridge;

constexpr std::string_view LOG_TAG = "[AndroidUtils] ";

/// None when the system refuses to tell.
std::optional<std::string> TryGetTelephonyId() {
    try {
        return PhoneBridge::Current().TelephonyDeviceId();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string NetworkAddress() {
    std::ifstream file("/sys/class/net/wlan0/address");
    std::string address;
    if (!std::getline(file, address)) return "00000000000000000000000000000000";
    std::erase(address, ':');
    return address;
}

}  // namespace

bool IsPermissionGranted(const std::string& perm) {
    return PhoneBridge::Current().IsPermissionGranted(perm);
}

void RequestPermissions(const std::vector<std::string>& perms, int requestId) {
    engine::LogMessage("{}Calling requestPermissions with {} perms ({}, ...), and request ID {}", LOG_TAG, perms.size(),
                       perms.empty() ? "" : perms.front(), requestId);
    PhoneBridge::Current().RequestPermissions(perms, requestId);
}

bool AreNotificationsEnabled() {
    return PhoneBridge::Current().AreNotificationsEnabled();
}

std::string GetDeviceUniqueIdentifier_ReadPhoneState(bool oldBehaviour) {
    const std::optional<std::string> telephonyId = TryGetTelephonyId();
    std::string id = telephonyId.value_or("");
    if (id.empty() && oldBehaviour == telephonyId.has_value()) id = PhoneBridge::Current().SecureSettingsId();
    return GetMd5Hash(id.empty() ? NetworkAddress() : id);
}

std::string GetMd5Hash(const std::string& input) {
    if (input.empty()) return "";
    char digest[MD5_DIGEST_STRING_LENGTH];
    return MD5Data(reinterpret_cast<const std::uint8_t*>(input.data()), input.size(), digest);
}

}  // namespace VeltoEngine::AndroidUtils
