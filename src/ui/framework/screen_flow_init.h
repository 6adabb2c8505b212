#pragma once

#include <string>

#include "framework/boolean_state_requests.h"
#include "framework/startup/initialisation_object.h"

class ScreenBase;

/// The start-up job that shows a scene's first screen in the main flow.
class ScreenFlowInit : public InitialisationObject {
public:
    static constexpr const char* LOG_TAG = "[ScreenFlowInit] ";

    /// Start screens stay away until every requester has taken its request back.
    static void DisableAll(BooleanStateRequests::Source requester);
    static void ReenableAll(BooleanStateRequests::Source requester);

private:
    static BooleanStateRequests& _disableAddRequests();

    void startInitialising() override;

    static inline bool _isDisableAll = false;

    std::string _screenName;
    /// A note for whoever edits the scene; the screen is found by its name.
    engine::Ref<ScreenBase> _screenPrefabEditorOnly;
    bool _doClearHistory = false;

    BOOST_DESCRIBE_CLASS(ScreenFlowInit, (InitialisationObject), (), (),
                         (_screenName, _screenPrefabEditorOnly, _doClearHistory))
};
