#pragma once

#include <string>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"

class Tile;

/// Keeps a tile of the home raft from being bought until home reaches a level, and shows that level on a badge.
class TileLevelLocked : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[TileLevelLocked] ";

    struct UIElement {
        engine::Ref<engine::SceneObject> _panel;
        engine::Ref<engine::Text> _levelText;
        engine::Ref<engine::Image> _lockedImg;

        BOOST_DESCRIBE_CLASS(UIElement, (), (_panel, _levelText, _lockedImg), (), ())
    };

    void Initialise() { Load(); }
    /// With nothing saved the lock is lifted.
    void Load();
    void SetLevelText(const std::string& text);

    /// Lifts the lock, lets the tile be bought and fades the badge out.
    void UnlockedByLevel();
    /// Sets the lock and stops the tile being bought. The badge stays as it is.
    void LockedByLevel();
    /// Sets the lock and fades the badge in.
    void ShowLocked();

    /// Locked, with the badge more than half visible.
    bool IsLockShowing() const;
    bool GetIsUnlocked() const { return _isLevelUnlocked; }
    engine::Ref<Tile> GetResourceTile() const { return _resourceTile; }
    void DoScalePopAnimation();
    /// The card that stands up from the badge is drawn, or not, whatever the badge's fade.
    void ShowCard(bool isShown);

private:
    std::string SaveKey() const;
    std::string Whereabouts() const;
    void Store(bool isLevelUnlocked);
    void FadeBadge(bool isShown);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Canvas> _card;
    /// Rests at scale 1.
    engine::Ref<engine::Transform> _canvasTrans;
    UIElement _elements;
    engine::Ref<Tile> _resourceTile;
    bool _isLevelUnlocked = false;

    BOOST_DESCRIBE_CLASS(TileLevelLocked, (engine::Component), (), (),
                         (_canvasGroup, _card, _canvasTrans, _elements, _resourceTile))
};
