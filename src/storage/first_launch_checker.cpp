/*
 * Works out whether the app has run before from a stored flag or an alternative preference key,
 * and keeps the answer for the run. Whichever comes first, the component's creation, its
 * initialisation or a query, makes the decision in CheckSetFirstLaunchValue, and later calls reuse
 * it.
 */
#include "storage/first_launch_checker.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"
#include "storage/save_data/player_prefs_value.h"

ENGINE_REGISTER(VeltoEngine::FirstLaunchChecker);

namespace VeltoEngine {
namespace {

engine::Ref<FirstLaunchChecker> _instance;
// Empty until decided. It lives outside the component, so destroying the component does not lose
// the answer.
std::optional<bool> _isFirstLaunch;
PlayerPrefsValue<bool> _hasDoneFirstLaunch{"FLC_HDFL", PlayerPrefsUtils::GetBool, PlayerPrefsUtils::SetBool, false,
                                           false};

}  // namespace

bool FirstLaunchChecker::_pIsFirstLaunch() {
    if (!_instance) engine::LogError("{}Missing singleton instance.  Please ensure placement in Main scene.", LOG_TAG);
    CheckSetFirstLaunchValue();
    return *_isFirstLaunch;
}

void FirstLaunchChecker::OnStartInitialising() {
    _initState = InitialisationState::INITIALISING;
    CheckSetFirstLaunchValue();
    _initState = InitialisationState::FINISHED;
}

void FirstLaunchChecker::OnCreate() {
    if (_instance) {
        engine::LogError("{}Instance already exists", LOG_TAG);
        engine::Destroy(this);
        return;
    }
    _instance = this;
    Owner().KeepAcrossLoads();
    CheckSetFirstLaunchValue();
}

void FirstLaunchChecker::OnDestroy() {
    // A duplicate destroyed by OnCreate also ends up here, and must not clear the real instance.
    if (_instance != this) return;
    _instance = nullptr;
    engine::preferences::Flush();
}

void FirstLaunchChecker::CheckSetFirstLaunchValue() {
    // Without this, a second call would find the flag stored by the first and turn true into
    // false.
    if (_isFirstLaunch.has_value()) return;
    // The alternative key is known only through the instance, so a decision made before OnCreate
    // rests on the flag alone.
    const std::string altKey = _instance ? _instance->_altCheckPlayerPrefsKey : "";
    const bool hasLaunched = _hasDoneFirstLaunch._pValue() || (!altKey.empty() && engine::preferences::HasKey(altKey));
    _isFirstLaunch = !hasLaunched;
    // In the first run the flag is missing, so the answer is true and the flag is stored; the next
    // run finds it and answers false.
    if (!hasLaunched) _hasDoneFirstLaunch._pValue(true);
}

}  // namespace VeltoEngine
