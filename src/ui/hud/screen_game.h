#pragma once

#include <map>
#include <vector>

#include "game/global_defines.h"
#include "ui/framework/screen_base.h"
#include "ui/hud/resource_slot.h"

namespace engine {
class Camera;
}

/// The HUD: the stock, the coins, the free helpers, and arrows towards helpers who call from off screen.
/// Its positions are screen pixels, and are where flying icons land.
class ScreenGame : public ScreenBaseOf<ScreenGame> {
public:
    using EResourceType = GlobalDefines::EResourceType;

    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenGame] ";

    engine::Vec3 _pCoinPosition() const;
    bool _pContentVisible() const { return _content && _content->IsActiveSelf(); }
    /// Hides or restores everything the HUD shows, the goals bar included.
    void ToggleContent(bool isActive);

    /// For a type that has no slot. Its position is good at once.
    engine::Ref<ResourceSlot> CreateNewSlot(EResourceType resourceType, int initialAmount);
    bool HasResourceSlot(EResourceType resourceType) const { return _slotRefs.contains(resourceType); }
    /// Zero without a slot.
    engine::Vec3 GetSlotPosition(EResourceType resourceType) const;
    void RemoveSlot(EResourceType resourceType);
    /// Leaves one slot for each resource in stock.
    void UpdateResourceSlots();

    void PulseInventorySlot(EResourceType resourceType);
    void PulseCoins();
    void PulseHelpers();

    engine::Ref<engine::Texture> GetCurrencySprite() const;
    engine::Ref<engine::Texture> GetHelperSprite() const { return _helperSprite; }

    void UpdateHelperIndicators();
    /// A point behind the camera maps to the side it lies on, instead of being mirrored.
    static engine::Vec2 WorldToScreenPointProjected(const engine::Camera& camera, engine::Vec3 worldPoint);
    /// Pulls a point that is off screen towards the centre, to `edgeBuffer` inside the border. The angle runs
    /// clockwise from up.
    static engine::Vec3 ScreenPointEdgeClamp(engine::Vec2 screenPoint, float edgeBuffer, float& angleDeg,
                                             bool& onScreen);

private:
    void OnNewScreensRegistered() override;
    void OnShowScreen() override;
    void OnFrame() override;

    void OnResourceChanged(EResourceType resourceType, int delta);
    void OnCoinValueChanged(int delta);
    void OnHelpersChanged();
    void PointAt(engine::UiRect& arrow, engine::Vec3 worldPoint) const;

    engine::Ref<PrefabPool> _resourceSlotPool;
    engine::Ref<engine::UiRect> _resourceSlotRoot;
    engine::Ref<engine::Text> _coinAmount;
    engine::Ref<engine::UiRect> _coinsRect;
    engine::Ref<engine::Text> _helpersAmount;
    engine::Ref<engine::UiRect> _helpersRect;
    engine::Ref<engine::UiRect> _indicatorPanel;
    engine::Ref<engine::SceneObject> _content;
    engine::Ref<engine::SceneObject> _helperCountObj;
    std::vector<engine::Ref<engine::UiRect>> _helperIndicators;
    engine::Ref<engine::Image> _currencyIcon;
    engine::Ref<engine::Texture> _helperSprite;
    std::map<EResourceType, engine::Ref<ResourceSlot>> _slotRefs;
    bool _isConnected = false;

    BOOST_DESCRIBE_CLASS(ScreenGame, (ScreenBase), (), (),
                         (_resourceSlotPool, _resourceSlotRoot, _coinAmount, _coinsRect, _helpersAmount, _helpersRect,
                          _indicatorPanel, _content, _helperCountObj, _helperIndicators, _currencyIcon, _helperSprite))
};
