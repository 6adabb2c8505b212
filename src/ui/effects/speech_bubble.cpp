/*
 * Keeps a bubble turned along the camera's view and, each late frame, moves its alpha and scale
 * one step towards shown or hidden. Both start at 0, so a new bubble appears from nothing.
 */
#include "ui/effects/speech_bubble.h"

#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/render/camera.h"

namespace {

constexpr float FADE_PER_SECOND = 2;
constexpr float GROWTH_PER_SECOND = 4;

}  // namespace

ENGINE_REGISTER(SpeechBubble);

void SpeechBubble::OnCreate() {
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
    _canvasGroup->SetAlpha(0);
    GetTransform().SetLocalScale(engine::Vec3(0));
}

void SpeechBubble::OnLateFrame() {
    engine::Transform& transform = GetTransform();
    if (const auto camera = engine::Camera::Main()) {
        transform.SetRotation(engine::LookRotation(camera->GetTransform().Forward()));
    }
    const bool isShowing = _displayStatus == DisplayStatus::Showing && !_hideAll;
    const float step = isShowing ? engine::time::Delta() : -engine::time::Delta();
    _canvasGroup->SetAlpha(_canvasGroup->Alpha() + FADE_PER_SECOND * step);
    // Growth takes a quarter of a second, half as long as the fade. A frame of 0.05 s adds 0.2, so
    // 0.9 stops at 1.
    transform.SetLocalScale(engine::Vec3(engine::Clamp01(transform.LocalScale().x + GROWTH_PER_SECOND * step)));
}
