/*
 * Keeps the user's id, the kind of id it is and the state of consent in three preferences. A
 * lookup branches on the stored kind. While there is none, it tries the device's id and then a
 * random GUID, and stores whichever kind worked so that later lookups go straight to it. The
 * device and GUID paths share one cached id and fill it only when it is empty, so an id stays the
 * same once made.
 */
#include "services/app/user_tracking_facade.h"

#include <random>

#include "engine/core/log.h"
#include "engine/reflection/enum_text.h"
#include "engine/system/device.h"
#include "storage/save_data/player_prefs_value.h"

namespace VeltoEngine {
namespace {

namespace preferences = engine::preferences;

// The default 0 is NULL_, which sends the first lookup to TryInitializeUserID.
PlayerPrefsValue<int> _userIDType{"UTF_UIDT", preferences::GetInt, preferences::SetInt, 0, false};
PlayerPrefsValue<std::string> _cachedUserID{"UTF_UIDC", preferences::GetString, preferences::SetString, "", false};
// The default 0 is NOT_DETERMINED.
PlayerPrefsValue<int> _userConsentState{"UTF_UCS", preferences::GetInt, preferences::SetInt, 0, false};

/// From the system's randomness: the game's own would give every player with the same seed the same id.
std::string NewGuid() {
    constexpr std::string_view HEX_DIGITS = "0123456789abcdef";
    std::random_device random;
    // The fixed 4 marks a version 4 GUID, and y stands for the variant digit, which must be 8, 9,
    // a or b.
    std::string guid = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    for (char& digit : guid) {
        // A hex digit is neither x nor y, so a character replaced here is not replaced again by
        // the next line.
        if (digit == 'x') digit = HEX_DIGITS[random() % 16];
        if (digit == 'y') digit = HEX_DIGITS[8 + random() % 4];
    }
    return guid;
}

// Returns false so that callers can log and fail in a single expression.
bool Fail(std::string_view reason) {
    engine::LogError("{}{}", UserTrackingFacade::LOG_TAG, reason);
    return false;
}

// An empty string is how the cache says that it holds no id.
bool ReadCached(std::string& userIDOut) {
    userIDOut = _cachedUserID._pValue();
    return !userIDOut.empty();
}

}  // namespace

std::optional<std::string> UserTrackingFacade::_pUserID() {
    std::string userID;
    if (!TryGetUserID(userID)) return std::nullopt;
    return userID;
}

bool UserTrackingFacade::TryGetUserID(std::string& userIDOut) {
    // On failure the caller gets an empty string, not whatever it passed in.
    userIDOut.clear();
    switch (_pUserIDType()) {
        case EUserIDType::NULL_: return TryInitializeUserID(userIDOut);
        case EUserIDType::APP_SPECIFIC: return ReadCached(userIDOut);
        case EUserIDType::VELTO_GUID: return TryGetVeltoGuidUserID(userIDOut);
        case EUserIDType::DEVICE_UID: return TryGetDeviceUniqueIDUserID(userIDOut);
        case EUserIDType::IOS_IDFA: return TryGetiOSIDFAUserID();
    }
    // Reached when the stored number matches none of the enumerators.
    return Fail("TryGetUserID: Unexpected user ID type: " + engine::ToText(_pUserIDType()));
}

bool UserTrackingFacade::TryInitializeUserID(std::string& userIDOut) {
    // A device without an id logs an error here, and the GUID is tried next.
    if (TryGetDeviceUniqueIDUserID(userIDOut)) {
        _pUserIDType(EUserIDType::DEVICE_UID);
    } else if (TryGetVeltoGuidUserID(userIDOut)) {
        _pUserIDType(EUserIDType::VELTO_GUID);
    } else {
        _pUserIDType(EUserIDType::NULL_);
        return Fail("TryInitializeUserID: Failed to initialize user ID");
    }
    return true;
}

bool UserTrackingFacade::TryGetDeviceUniqueIDUserID(std::string& userIDOut) {
    // The device is asked only while the cache is empty, so a later change of its identifier does
    // not change the user's id.
    if (_pCachedUserID().empty()) _pCachedUserID(engine::device::GetFacts().uniqueIdentifier);
    return ReadCached(userIDOut) || Fail("TryGetDeviceUniqueIDUserID: Unable to get device unique ID");
}

bool UserTrackingFacade::TryGetVeltoGuidUserID(std::string& userIDOut) {
    if (_pCachedUserID().empty()) _pCachedUserID(NewGuid());
    return ReadCached(userIDOut) || Fail("TryGetVeltoGuidUserID: Failed to create GUID user ID");
}

bool UserTrackingFacade::TryGetiOSIDFAUserID() {
    return Fail("TryGetiOSIDFAUserID: Can't use IDFA on this platform");
}

void UserTrackingFacade::SetAppSpecificUserID(const std::string& userID) {
    // An empty id would read back from the cache as no id at all.
    if (userID.empty()) return engine::LogError("{}SetAppSpecificUserID: Null or empty user ID", LOG_TAG);
    if (const EUserIDType type = _pUserIDType(); type != EUserIDType::NULL_ && type != EUserIDType::APP_SPECIFIC) {
        engine::LogError("{}SetAppSpecificUserID: User ID type already set: {}", LOG_TAG, engine::ToText(type));
    }
    _pCachedUserID(userID);
    _pUserIDType(EUserIDType::APP_SPECIFIC);
}

UserTrackingFacade::EUserIDType UserTrackingFacade::_pUserIDType() {
    return static_cast<EUserIDType>(_userIDType._pValue());
}

void UserTrackingFacade::_pUserIDType(EUserIDType value) {
    _userIDType._pValue(static_cast<int>(value));
}

std::string UserTrackingFacade::_pCachedUserID() {
    return _cachedUserID._pValue();
}

void UserTrackingFacade::_pCachedUserID(const std::string& value) {
    _cachedUserID._pValue(value);
}

UserTrackingFacade::EUserConsentState UserTrackingFacade::_pUserConsent() {
    return static_cast<EUserConsentState>(_userConsentState._pValue());
}

void UserTrackingFacade::_pUserConsent(EUserConsentState value) {
    // Handlers hear only of real changes. The new state is stored before the event, so they can
    // query it.
    if (value == _pUserConsent()) return;
    _userConsentState._pValue(static_cast<int>(value));
    _OnUserConsentStateChanged.Raise();
}

bool UserTrackingFacade::_pIsUserConsentDetermined() {
    return UserConsentStateExtensions::IsConsentDetermined(_pUserConsent());
}

bool UserTrackingFacade::_pIsUserConsentGiven() {
    return UserConsentStateExtensions::IsConsentGiven(_pUserConsent());
}

bool UserTrackingFacade::_pIsUserConsentDenied() {
    return UserConsentStateExtensions::IsConsentDenied(_pUserConsent());
}

}  // namespace VeltoEngine
