#pragma once

#include <functional>

#include "engine/core/event.h"
#include "engine/scene/component.h"

/// Calls objects that are not components once a frame, with the scaled frame time. A single scene load drops every
/// callback. One removed during the frame's call may still run in it.
class UpdateManager {
public:
    /// `owner` is an engine::Object, and `update` its member function taking the frame time.
    template <class Owner, class Method>
    static void AddUpdate(Owner* owner, Method update) {
        EnsureHandler()._onUpdate.Subscribe(owner, update);
    }

    template <class Method>
    static void RemoveUpdate(const engine::Object* owner, Method update) {
        EnsureHandler()._onUpdate.Unsubscribe(owner, update);
    }

    static void RemoveAllUpdates() { EnsureHandler()._onUpdate.Clear(); }

private:
    class UpdateHandler : public engine::Component {
    public:
        engine::Event<float> _onUpdate;

    private:
        void OnFrame() override;
    };

    static UpdateHandler& EnsureHandler();

    static inline engine::Ref<UpdateHandler> _updateHandler;
};

/// Forwards its frames to one function, across scene loads.
class UpdateForwarder : public engine::Component {
public:
    std::function<void()> OnUpdateFunction;

private:
    void OnCreate() override;
    void OnFrame() override;
};
