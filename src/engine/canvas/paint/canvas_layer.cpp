// Draws the canvases into every frame.
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout/stack_layout.h"
#include "engine/canvas/paint/draw_list_gl.h"
#include "engine/canvas/text/distance_atlas.h"
#include "engine/canvas/world_canvas_walk.h"
#include "engine/render/camera.h"
#include "engine/render/frame_layer.h"
#include "engine/render/gl/gl.h"

namespace engine::paint {
namespace {

constexpr int LAYER_ORDER = 100;
/// How long a part of a world canvas takes to fade as it gives way, or comes back.
constexpr float GIVING_WAY_SECONDS = 0.15f;

// Depth is measured along the camera's forward direction, not as straight distance. The sort is
// stable, so canvases at equal depth keep their order from Canvas::Roots.
std::vector<Canvas*> WorldCanvasesFarToNear(const Camera& camera) {
    std::vector<Canvas*> canvases = Canvas::Roots();
    std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->IsInWorld(); });
    const Vec3 forward = camera.GetTransform().Forward();
    std::ranges::stable_sort(canvases, std::greater(), [forward](const Canvas* canvas) {
        return glm::dot(canvas->GetTransform().Position(), forward);
    });
    return canvases;
}

// Draws world canvases in one pass and screen canvases in another. Both passes gather their parts
// in _entries and hand them to DrawEntries, which leaves that list empty for the next pass.
class CanvasLayer : public FrameLayer {
public:
    CanvasLayer() : FrameLayer(LAYER_ORDER) {}

    void DrawInWorld(const CameraView& view) override {
        // Waiting layouts are arranged before the walk, so that the entries are gathered from
        // settled rectangles.
        StackLayout::ArrangeChanged();
        _inWorld.keptClear = KeptClearOnScreen();
        for (const Canvas* canvas : WorldCanvasesFarToNear(view.camera)) {
            WalkWorldCanvas(*canvas, view.camera, view.viewProjection, _inWorld);
        }
        // Needs the parts of all the world canvases, so it follows the loop, and it must come
        // before the drawing for its result to show in this frame.
        GiveWay(_inWorld, _controls, GIVING_WAY_SECONDS);
        // Swapping hands over the entries without copying them.
        std::swap(_entries, _inWorld.withScene);
        DrawEntries();
        // The second group is drawn without the depth test, so that the scene's geometry cannot
        // cover it.
        glDisable(GL_DEPTH_TEST);
        std::swap(_entries, _inWorld.onTop);
        DrawEntries();
        _inWorld.withScene.clear();
        _inWorld.onTop.clear();
    }

    void DrawOnScreen(glm::ivec2 pixels) override {
        // Fitting comes before arranging, so that layouts changed by the fit are settled in the
        // same frame.
        FitScreenCanvases();
        StackLayout::ArrangeChanged();
        for (const Canvas* canvas : Canvas::Roots()) {
            if (canvas->IsInWorld()) continue;
            // Applied from right to left: canvas to pixels, then pixels to clip space.
            const Mat4 canvasToClip = PixelsToClip(pixels) * canvas->GetTransform().LocalToWorld();
            WalkCanvas(*canvas, WalkPurpose::DRAWING, canvasToClip, _entries);
        }
        // Must come before DrawEntries, which clears the entries that this reads.
        FindControls();
        DrawEntries();
    }

private:
    /// Where the screen's controls that take a tap are drawn, for the world's parts to give way to in the next frame.
    void FindControls() {
        _controls.clear();
        for (const CanvasEntry& entry : _entries) {
            // A button that has faded out completely claims no room.
            if (entry.context.placement.alpha <= 0) continue;
            const Ref<Button> button = entry.rect->Owner().GetComponent<Button>();
            if (button && button->IsEnabled() && button->IsInteractable()) _controls.push_back(entry.rect->WorldRect());
        }
    }

    void DrawEntries() {
        // Done before the first graphic is added, so that recycling cannot fall between two
        // graphics of one list.
        DistanceAtlas::Shared().RecycleIfFull();
        SortBackToFront(_entries);
        _list.Clear();
        for (const CanvasEntry& entry : _entries) {
            const SceneObject& object = entry.rect->Owner();
            // An object may carry several graphics; they are added in component order.
            for (int i = 1; i < object.ComponentCount(); ++i) {
                const auto* graphic = dynamic_cast<const Graphic*>(&object.ComponentAt(i));
                // A graphic with zero alpha is skipped whole, as its alpha fades its outline and
                // lip too.
                if (!graphic || !graphic->IsEnabled() || graphic->GetColor().a <= 0) continue;
                graphic->Draw(_list, entry.context.placement);
            }
        }
        _entries.clear();
        _list.Finish();
        SubmitDrawList(_list);
    }

    std::vector<CanvasEntry> _entries;
    WorldCanvasDrawing _inWorld;
    std::vector<Rect> _controls;
    DrawList _list;
};

// Lives as long as the program, which is how _controls carries over from one frame to the next.
CanvasLayer layer;

}  // namespace
}  // namespace engine::paint
