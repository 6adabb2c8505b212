#pragma once

#include <vector>

#include "audio/visuals/culling_group_manager.h"

namespace engine {
class Renderer;
}

/// Switches the renderers on and below its object off while it is out of view. Never put it on what moves.
class CullingGroupMember : public engine::Component, public CullingGroupManager::IStaticMember {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[CullingGroupMember] ";

    engine::Vec3 _pCullingPosition() const override;
    float _pCullingRadius() const override { return _cullingRadius; }
    void OnVisible() override { SetRenderersEnabled(true); }
    void OnInvisible() override { SetRenderersEnabled(false); }

private:
    void OnCreate() override;
    void SetRenderersEnabled(bool enabled);

    float _cullingRadius = 10;
    std::vector<engine::Ref<engine::Renderer>> _renderers;

    BOOST_DESCRIBE_CLASS(CullingGroupMember, (engine::Component), (), (), (_cullingRadius))
};
