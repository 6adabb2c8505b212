#pragma once

#include "framework/startup/initialisation_object.h"

/// A start-up job that stands in for a component which cannot derive from InitialisationObject.
class InitialisationProxy : public InitialisationObject {
public:
    class ITarget {
    public:
        virtual ~ITarget() = default;
        virtual InitialisationState _pInitialisationState() const = 0;
        virtual void _pInitialisationState(InitialisationState state) = 0;
        /// Begins the work, and sets the state to INITIALISING or FINISHED.
        virtual void OnStartInitialising() = 0;
        /// One step of it. FINISHED ends the job.
        virtual InitialisationState OnUpdateInitialising() = 0;
    };

    /// Whether a proxy on the same object stands in for `script`.
    static bool IsProxied(const engine::Component& script);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void startInitialising() override;
    InitialisationState updateInitialisation() override;

    /// In content, name the class too: `_targetScript: .:SceneLoader`.
    engine::Ref<engine::Component> _targetScript;
    engine::Ref<ITarget> _target;

    BOOST_DESCRIBE_CLASS(InitialisationProxy, (InitialisationObject), (), (), (_targetScript))
};
