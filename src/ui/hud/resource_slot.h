/*
 * Declares a pooled counter that is given an icon and amount when it is taken out, and only a new
 * amount after that.
 */
#pragma once

#include "framework/pools/prefab_pool.h"
#include "ui/layout_parts.h"

/// The HUD's counter for one resource.
class ResourceSlot : public engine::Component, public PrefabPool::IPoolCallbacks {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ResourceSlot] ";

    /// In screen pixels.
    engine::Vec3 _pPosition() const;
    void Setup(engine::Ref<engine::Texture> icon, int amount);
    void Refresh(int amount);

private:
    void OnInstantiated(PrefabPool& pool) override;
    void OnAllocatedFromPool() override {}
    void OnReturnToPool() override {}

    engine::Ref<engine::Image> _img;
    engine::Ref<engine::Text> _amountText;
    // Left out of the described members below, because OnInstantiated finds it on the slot's own
    // object.
    engine::Ref<engine::UiRect> _rect;

    BOOST_DESCRIBE_CLASS(ResourceSlot, (engine::Component), (), (), (_img, _amountText))
};
