#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace engine {
class Material;
class Shader;
class Transform;
}  // namespace engine

/// Diagnostic geometry in world space, for this frame only. The line shapes go through one exchangeable line function,
/// so the same code can draw depth-tested debug lines (the default) or gizmo lines that show through everything; the
/// filled shapes are immediate triangles. Angles are in radians here, unlike elsewhere in the engine.
///
/// Call from the main thread only: the point buffer and the nesting depth are shared.
class DebugDraw {
public:
    /// Draws one segment.
    using DDrawLineFunc = void (*)(engine::Vec3 a, engine::Vec3 b, engine::Color c);
    /// Applied to every computed point of a shape; empty for none.
    using DPointTransform = std::function<engine::Vec3(engine::Vec3)>;

    /// As an override, Null means that none is set.
    enum class EDrawLineFunc { Null, Debug, Gizmos };
    BOOST_DESCRIBE_NESTED_ENUM(EDrawLineFunc, Null, Debug, Gizmos)

    /// The standard grid step of the plane shapes.
    static constexpr float DefaultPlaneRes = 1.0f;
    static constexpr int _vertexBufferSize = 64;

    // The line function. An override lasts until the end of the next outermost drawing call, so it applies to that
    // call and to every shape drawn inside it. A second override while one is set is refused with a warning; Null
    // always clears it.
    static void DrawLineFunc(EDrawLineFunc value) { _setOverrideDrawLineFunc(value); }
    static void _setOverrideDrawLineFunc(EDrawLineFunc value);
    /// The override's function while one is set, else the default's.
    static DDrawLineFunc _drawLineFunc();
    /// Every drawing call is bracketed by these; the outermost end clears the override.
    static void _OnBegin();
    static void _OnEnd();

    // Line shapes.
    static void DrawLine(engine::Vec3 start, engine::Vec3 end, engine::Color colour);
    /// The rotated axes from `position`: x in red, y in green and their cross product in blue, each times its scale.
    static void DrawTransform(engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale);
    /// A square grid of lines `res` apart on the plane through `pos`. The grid's up axis lies in the plane made by the
    /// normal and `forward` (world forward when absent). A grid of odd size is off centre by half a step: size 3 runs
    /// from -1 to 2. Nothing is drawn for a degenerate plane or a step that is not above 0.
    static void DrawPlane(engine::Vec3 pos, engine::Vec3 normal, float size, engine::Color colour,
                          std::optional<engine::Vec3> forward = {}, float res = DefaultPlaneRes);
    /// The same on the plane {x : x . normal = distance}, `pos` first moved onto it.
    static void DrawPlane(engine::Vec3 pos, engine::Vec3 normal, float distance, float size, engine::Color colour,
                          std::optional<engine::Vec3> forward = {}, float res = DefaultPlaneRes);
    /// The same for a plane written as (normal, w), where w = -distance.
    static void DrawPlane4(engine::Vec3 pos, engine::Vec4 plane, float size, engine::Color colour,
                           std::optional<engine::Vec3> forward = {}, float res = DefaultPlaneRes);
    /// The 12 edges. With `tm`, the centre is in its space, the extents take its scale and the box its axes.
    static void DrawBox(engine::Vec3 centre, engine::Vec3 extents, engine::Color colour,
                        engine::Ref<engine::Transform> tm = nullptr);
    /// An upright cylinder centred on `centre`: both rings and the side lines. The rings have at least 4 segments,
    /// about `arcLength` long; an `arcLength` of 0 draws nothing.
    static void DrawCylinder(engine::Vec3 centre, float radius, float height, float arcLength, engine::Color colour,
                             const DPointTransform& T = {});
    /// Six spikes of `outerRadius` along the axes, from the corners of a cube of half-size `innerRadius`.
    static void DrawStar(engine::Vec3 pos, float innerRadius, float outerRadius, engine::Color colour,
                         engine::Ref<engine::Transform> tm = nullptr);
    /// In the horizontal plane: `width` along x, `height` along z.
    static void DrawRectangleXZ(engine::Vec3 centre, float width, float height, engine::Color colour,
                                const DPointTransform& T = {});
    /// In the vertical plane that faces along z. Segments as for the cylinder.
    static void DrawCircle(engine::Vec3 centre, float radius, float arcLength, engine::Color colour,
                           const DPointTransform& T = {});
    /// In the horizontal plane. Segments as for the cylinder.
    static void DrawCircleXZ(engine::Vec3 centre, float radius, float arcLength, engine::Color colour,
                             const DPointTransform& T = {});

    // Filled shapes, drawn unlit from both sides in their colours. A colour with alpha 0 leaves out the faces
    // or the edges. They need the "DebugDrawShader" resource, and draw nothing without it.
    static void DrawTriImmediate(engine::Vec3 v0, engine::Vec3 v1, engine::Vec3 v2, engine::Color faceColour,
                                 engine::Color edgeColour, const DPointTransform& T = {});
    /// The corners in order around the quad.
    static void DrawQuadImmediate(engine::Vec3 v0, engine::Vec3 v1, engine::Vec3 v2, engine::Vec3 v3,
                                  engine::Color faceColour, engine::Color edgeColour, const DPointTransform& T = {});
    /// A ring sector in the local x-y plane of `rotation`, from `startAngle` toward `endAngle` (from local x toward
    /// local y). Arcs are split into edges of at most `maxEdgeLength` where the 64 vertices allow, shared between the
    /// arcs in proportion. An inner radius of 0 gives a fan; a `maxEdgeLength` not above 0 draws nothing.
    static void DrawCircleSectorImmediate(engine::Vec3 position, engine::Quat rotation, float innerRadius,
                                          float outerRadius, float startAngle, float endAngle, float maxEdgeLength,
                                          engine::Color fillColour, engine::Color edgeColour,
                                          const DPointTransform& T = {});

    // Support.
    static void DrawLine_Debug(engine::Vec3 a, engine::Vec3 b, engine::Color c);
    static void DrawLine_Gizmos(engine::Vec3 a, engine::Vec3 b, engine::Color c);
    /// Finds the shader and makes the material on first need. False while either is missing.
    static bool CheckMaterial();

private:
    static void DrawPlaneGrid(engine::Vec3 pos, engine::Vec3 normal, float size, engine::Color colour,
                              std::optional<engine::Vec3> forward, float res);
    static void DrawRing(engine::Vec3 centre, float radius, float arcLength, engine::Color colour,
                         const DPointTransform& T, bool isVertical);
};
