#pragma once

#include "engine/scene/bound_call.h"

/// Passes its trigger's contacts on to calls bound in content, each taking the other collider's scene object.
class TriggerCollisionSender : public engine::Component {
private:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    engine::BoundCall _onEnter;
    engine::BoundCall _onStay;
    engine::BoundCall _onExit;

    BOOST_DESCRIBE_CLASS(TriggerCollisionSender, (engine::Component), (), (), (_onEnter, _onStay, _onExit))
};
