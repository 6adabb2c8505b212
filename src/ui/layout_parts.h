#pragma once

#include <string_view>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "ui/effects/react_bounce.h"

/// Setters for the parts of a screen. A layout may leave any part out, and then these do nothing.
namespace layout {

/// Switches the part's object.
inline void SetActive(engine::Ref<engine::SceneMember> part, bool isActive) {
    if (part) part->Owner().SetActive(isActive);
}

inline void SetText(engine::Ref<engine::Text> part, std::string_view text) {
    if (part) part->SetText(text);
}

inline void SetNumber(engine::Ref<engine::Text> part, int number) {
    SetText(part, std::to_string(number));
}

inline void SetSprite(engine::Ref<engine::Image> part, engine::Ref<engine::Texture> sprite) {
    if (part) part->SetSprite(sprite);
}

inline void SetFill(engine::Ref<engine::Image> part, float amount) {
    if (part) part->SetFillAmount(amount);
}

inline void SetScale(engine::Ref<engine::SceneMember> part, float scale) {
    if (part) part->GetTransform().SetLocalScale(engine::Vec3(scale));
}

/// Also ends a fade under way.
inline void SetAlpha(engine::Ref<engine::CanvasGroup> part, float alpha) {
    if (!part) return;
    engine::tween::Kill(*part);
    part->SetAlpha(alpha);
}

/// Replaces a fade under way.
inline engine::Tween Fade(engine::Ref<engine::CanvasGroup> part, float alpha, float seconds) {
    if (!part) return {};
    engine::tween::Kill(*part);
    return engine::tween::Fade(*part, alpha, seconds);
}

/// A group that takes no input lets the pointer through to the stick.
inline void SetTakesInput(engine::Ref<engine::CanvasGroup> part, bool takesInput) {
    if (!part) return;
    part->SetInteractable(takesInput);
    part->SetTakesPointer(takesInput);
}

/// Fades the part, or with no seconds sets its alpha at once, and sets whether it takes input.
inline void FadeTakingInput(engine::Ref<engine::CanvasGroup> part, float alpha, float seconds, bool takesInput) {
    if (seconds != 0) {
        Fade(part, alpha, seconds);
    } else {
        SetAlpha(part, alpha);
    }
    SetTakesInput(part, takesInput);
}

/// Opaque and responding, or else dimmed and deaf.
inline void SetUsable(engine::Ref<engine::CanvasGroup> part, bool isUsable, float dimmedAlpha) {
    if (!part) return;
    part->SetAlpha(isUsable ? 1 : dimmedAlpha);
    part->SetInteractable(isUsable);
}

/// They leave the layout at once, and the scene at the end of the frame.
inline void DestroyChildren(const engine::Transform& parent) {
    for (const engine::Ref<engine::Transform>& child : parent.Children()) {
        child->Owner().SetActive(false);
        engine::Destroy(child->Owner());
    }
}

/// With a haptic.
inline void Bounce(engine::Ref<ReactBounce> part, float animFrac) {
    if (part) part->Bounce(animFrac, true);
}

}  // namespace layout
