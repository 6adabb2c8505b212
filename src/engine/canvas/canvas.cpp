/*
 * Keeps the enabled canvases in a list sorted by id and fits the outermost screen canvases to the
 * screen. Enabling a canvas or giving it a new parent works out again whether it is outermost and
 * then fits it. A change of the screen's size refits the roots through FitScreenCanvases.
 */
#include "engine/canvas/canvas.h"

#include "engine/canvas/canvas_walk.h"
#include "engine/reflection/type_of.h"
#include "engine/render/camera.h"
#include "engine/render/display/screen.h"

namespace engine {
namespace {

/// The enabled canvases, by id.
std::vector<Canvas*> enabledCanvases;

}  // namespace

ENGINE_REGISTER(Canvas);

std::vector<Canvas*> Canvas::Roots() {
    std::vector<Canvas*> roots;
    std::ranges::copy_if(enabledCanvases, std::back_inserter(roots), &Canvas::_isRoot);
    return roots;
}

bool Canvas::AffectSelf(CanvasContext& context) const {
    // Without an order of its own, an inner canvas keeps the one it inherited.
    if (_order) context.order = *_order;
    if (_isRoot || _onTop || _keepOnScreen || _givesWay || _keptClear) context.part = this;
    return true;
}

void Canvas::OnEnable() {
    enabledCanvases.insert(std::ranges::upper_bound(enabledCanvases, Id(), {}, &Canvas::Id), this);
    OnParentChanged();
}

void Canvas::OnDisable() {
    std::erase(enabledCanvases, this);
}

void Canvas::OnParentChanged() {
    _isRoot = GetRect().RootCanvas() == this;
    FitToScreen();
}

void Canvas::FitToScreen() {
    if (!_isRoot || _world) return;
    const Vec2 pixels = screen::Size();
    const float scale = ScreenCanvasScale();
    // On a screen of 1080 by 2400 pixels the ratios are 2 and 2.5, so the scale is 2 and the
    // canvas measures 540 by 1200 units.
    GetRect().SetSize(pixels / scale);
    GetTransform().SetLocalScale(Vec3(scale));
    GetTransform().SetPosition({pixels * GetRect().Pivot(), 0});
}

float ScreenCanvasScale() {
    const Vec2 ratio = Vec2(screen::Size()) / Canvas::REFERENCE_SIZE;
    return std::min(ratio.x, ratio.y);
}

void FitScreenCanvases() {
    static glm::ivec2 fittedSize;
    // The new size is stored as it is compared, so an unchanged size costs no walk over the roots.
    if (std::exchange(fittedSize, screen::Size()) == screen::Size()) return;
    for (Canvas* canvas : Canvas::Roots()) canvas->FitToScreen();
}

}  // namespace engine
