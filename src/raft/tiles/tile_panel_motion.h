#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

// How a tile's price panel and its level badge move.
namespace TilePanelMotion {

inline const engine::Vec3 _punchScale{0.1f, 0, 0.1f};

inline void Fade(engine::CanvasGroup& panel, bool isShown) {
    engine::tween::Kill(panel);
    engine::tween::Fade(panel, isShown ? 1 : 0, isShown ? 0.25f : 0.5f);
}

/// The panel lies flat and rests at scale 1.
inline void Pop(engine::Transform& panel) {
    engine::tween::Kill(panel);
    panel.SetLocalScale(engine::Vec3(1));
    engine::tween::PunchScale(panel, _punchScale, 0.15f);
}

}  // namespace TilePanelMotion
