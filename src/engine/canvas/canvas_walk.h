#pragma once

#include <vector>

#include "engine/canvas/paint/draw_list.h"
#include "engine/math/vector.h"

namespace engine {

class Canvas;
class UiRect;

/// Drawing leaves out what is invisible; pointing leaves out what lets the pointer through.
enum class WalkPurpose { DRAWING, POINTING };

/// What an element inherits from those above it.
struct CanvasContext {
    WalkPurpose purpose = WalkPurpose::DRAWING;
    Mat4 worldToCanvas{1};
    paint::Placement placement;
    int order = 0;
    /// The innermost canvas that draws on top or keeps on screen, else the outermost.
    const Canvas* part = nullptr;
};

struct CanvasEntry {
    UiRect* rect;
    CanvasContext context;
};

/// Appends the active elements of an outermost canvas, parents first. `canvasToClip` matters only for drawing.
void WalkCanvas(const Canvas& root, WalkPurpose purpose, const Mat4& canvasToClip, std::vector<CanvasEntry>& entries);
/// Puts walked elements in the order they are drawn.
void SortBackToFront(std::vector<CanvasEntry>& entries);

}  // namespace engine
