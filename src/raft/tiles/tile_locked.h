#pragma once

#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "raft/tiles/tile_types.h"

class TileSpawner;

/// A locked tile's panel: what it still costs, or an ad badge, or nothing on a blueprint slot.
class TileLocked : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[TileLocked] ";

    /// One line of the price.
    struct ResourceElement {
        engine::Ref<engine::SceneObject> _panel;
        engine::Ref<engine::Text> _amountText;
        engine::Ref<engine::Image> _resourceImg;

        BOOST_DESCRIBE_CLASS(ResourceElement, (), (_panel, _amountText, _resourceImg), (), ())
    };

    /// With more requirements than lines the panel stays as it is.
    void Setup(const ResourceRequirements& requirements, engine::Ref<TileSpawner> tileSpawner,
               engine::Ref<engine::Texture> tileTypeIconForAd, bool isAd);
    /// Fades, except while the level is being built.
    void ToggleVisual(bool isActive);
    bool IsLockedVisualVisible() const { return _canvasGroup && _canvasGroup->Alpha() > 0; }
    void DoScalePopAnimation();
    /// The card that stands up from the panel is drawn, or not, whatever the panel's fade.
    void ShowCard(bool isShown);

private:
    void OnPhysicsStep() override;
    void ShowPrices(const ResourceRequirements& requirements);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Canvas> _card;
    /// Rests at scale 1.
    engine::Ref<engine::Transform> _canvasTrans;
    engine::Ref<engine::SceneObject> _resourcesPanel;
    engine::Ref<engine::SceneObject> _adPanel;
    engine::Ref<engine::Image> _lockedTileAdIcon;
    std::vector<ResourceElement> _elements;
    engine::Ref<engine::SceneObject> _ftueUnlockArrow;

    BOOST_DESCRIBE_CLASS(TileLocked, (engine::Component), (), (),
                         (_canvasGroup, _card, _canvasTrans, _resourcesPanel, _adPanel, _lockedTileAdIcon, _elements,
                          _ftueUnlockArrow))
};
