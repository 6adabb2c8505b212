/*
 * Declares a purely static facade over the stored user id and consent, with small helpers that
 * interpret a consent state. TryGetUserID and _pUserID may create and store an id, whereas
 * _pUserIDType and _pCachedUserID only read or write what is stored. The consent queries pass the
 * stored state to UserConsentStateExtensions, which holds no state of its own.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <boost/describe.hpp>

#include "engine/core/event.h"

namespace VeltoEngine {

/// Who the user is and what they have agreed to. The id is made on first use; all of it lasts from the next save on.
class UserTrackingFacade {
public:
    static constexpr const char* LOG_TAG = "[UserTrackingFacade] ";
    static constexpr std::string_view EMPTY_GUID = "00000000-0000-0000-0000-000000000000";

    // Preferences hold these as numbers, so reordering them would change the meaning of ids
    // already saved. NULL_ must stay 0, the stored default.
    enum class EUserIDType { NULL_, APP_SPECIFIC, VELTO_GUID, DEVICE_UID, IOS_IDFA };
    BOOST_DESCRIBE_NESTED_ENUM(EUserIDType, NULL_, APP_SPECIFIC, VELTO_GUID, DEVICE_UID, IOS_IDFA)
    enum class EUserConsentState { NOT_DETERMINED, CONSENT_GIVEN, CONSENT_DENIED };
    BOOST_DESCRIBE_NESTED_ENUM(EUserConsentState, NOT_DETERMINED, CONSENT_GIVEN, CONSENT_DENIED)
    enum class EDataProtectionLaw { NULL_, GDPR, CCPA };

    // Raised after the new state is stored, and not when the same state is set again.
    static inline engine::Event<> _OnUserConsentStateChanged;

    UserTrackingFacade() = delete;

    /// The app's own id if it has set one, else the device's, else a random GUID.
    static std::optional<std::string> _pUserID();
    static void _pUserID(const std::string& userID) { SetAppSpecificUserID(userID); }
    static bool TryGetUserID(std::string& userIDOut);
    static void SetAppSpecificUserID(const std::string& userID);
    static EUserIDType _pUserIDType();
    // Changes the kind alone. A cached GUID would still be returned after a switch to DEVICE_UID.
    static void _pUserIDType(EUserIDType value);
    static std::string _pCachedUserID();
    static void _pCachedUserID(const std::string& value);
    // Checks for two values that mean "none", not for the format, so "abc" passes.
    static bool IsValidGuid(std::string_view guid) { return !guid.empty() && guid != EMPTY_GUID; }

    static EUserConsentState _pUserConsent();
    static void _pUserConsent(EUserConsentState value);
    static bool _pIsUserConsentDetermined();
    static bool _pIsUserConsentGiven();
    static bool _pIsUserConsentDenied();
    static void SetUserConsentGiven() { _pUserConsent(EUserConsentState::CONSENT_GIVEN); }
    static void SetUserConsentDenied() { _pUserConsent(EUserConsentState::CONSENT_DENIED); }
    /// The strictest law is taken to apply to everyone.
    static bool IsUserSubjectToDataProtectionLaw(EDataProtectionLaw law) { return law == EDataProtectionLaw::GDPR; }

private:
    static bool TryInitializeUserID(std::string& userIDOut);
    static bool TryGetDeviceUniqueIDUserID(std::string& userIDOut);
    static bool TryGetVeltoGuidUserID(std::string& userIDOut);
    static bool TryGetiOSIDFAUserID();
};

struct UserConsentStateExtensions {
    using State = UserTrackingFacade::EUserConsentState;

    static constexpr bool IsConsentDetermined(State state) { return state != State::NOT_DETERMINED; }
    static constexpr bool IsConsentGiven(State state) { return state == State::CONSENT_GIVEN; }
    static constexpr bool IsConsentDenied(State state) { return state == State::CONSENT_DENIED; }
    // Given becomes true, denied false and undetermined nullopt. Testing the optional itself tells
    // whether the user has answered, not what the answer was.
    static constexpr std::optional<bool> ToBool(State state) {
        if (IsConsentGiven(state) || IsConsentDenied(state)) return IsConsentGiven(state);
        return std::nullopt;
    }
};

}  // namespace VeltoEngine
