#pragma once

#include "engine/scene/component.h"
#include "storage/save_data/player_prefs_value.h"
#include "utilities/on_demand_event.h"

namespace VeltoEngine {

/// Play sessions: an app open resumes the last one, unless the app was closed for long. A full-screen ad breaks none.
class AppSessionEvents : public engine::Component {
public:
    static constexpr const char* LOG_TAG = "[AppSessionEvents] ";
    /// An optional template for the instance.
    static constexpr const char* RESOURCE_NAME = "AppSessionEvents";

    static engine::Ref<AppSessionEvents> _pInstance();
    static void EnsureInstance();

    /// Subscribing to any of these creates the instance.
    static OnDemandEvent& _pOnBeginSession();
    static OnDemandEvent& _pOnEndSession();
    static OnDemandEvent& _pOnResumeSession();

    /// For a subscriber that arrives after the app has opened.
    static bool _pHasAlreadyBegunNewSession();
    static bool _pHasAlreadyResumedOldSession();

    /// In seconds, up to this frame.
    static float _pSessionLength();
    static float _pAllSessionsLength();
    /// Inside an end-session handler, the length of the session that is ending.
    static float _pEndSessionLength();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void OnAppOpened();
    void OnAppClosed();
    void BeginSession();
    void EndSession();
    void ResumeSession();

    /// The longest close after which the last session still resumes.
    float _appClosedLengthMaxSecs = 600;

    PlayerPrefsValue<bool> _isNewSession{"SSFC_INS", PlayerPrefsUtils::GetBool, PlayerPrefsUtils::SetBool, true, true};
    PlayerPrefsValue<float> _currSessionLength{"SSFC_CSLN", engine::preferences::GetFloat,
                                               engine::preferences::SetFloat, 0.0f, true};
    PlayerPrefsValue<float> _prevSessionsLength{"SSFC_PSLN", engine::preferences::GetFloat,
                                                engine::preferences::SetFloat, 0.0f, true};
    bool _hasSeenAppOpen = false;

    BOOST_DESCRIBE_CLASS(AppSessionEvents, (engine::Component), (), (), (_appClosedLengthMaxSecs))
};

}  // namespace VeltoEngine
