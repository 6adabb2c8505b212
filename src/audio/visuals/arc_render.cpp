/*
 * Recomputes the whole arc each frame, so it follows when either end moves.
 */
#include "audio/visuals/arc_render.h"

#include "engine/core/log.h"
#include "engine/reflection/type_of.h"
#include "engine/render/effects/lines.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(ArcRender);

void ArcRender::OnStart() {
    line = GetComponent<engine::LineRenderer>();
    if (endPointTransform) {
        // Against gravity, which always points straight down.
        arcDirection = engine::UP;
    } else {
        engine::LogError("No Endpoint Transform assigned to Arc_Strand component attached to {}", Name());
    }
}

void ArcRender::OnFrame() {
    if (endPointTransform) Draw();
}

void ArcRender::Draw() {
    const engine::Vec3 start = GetTransform().Position();
    vectorFromStartToEnd = endPointTransform->Position() - start;
    GetTransform().LookAt(endPointTransform->Position());
    // A distance of 4 at a density of 3 gives 12 points; a very short one may give none.
    pointsInLineRenderer = engine::FloorToInt(pointDensity * glm::length(vectorFromStartToEnd));

    std::vector<engine::Vec3> points;
    for (int i = 0; i < pointsInLineRenderer; ++i) {
        // The first point is set apart because a lone point would divide zero by zero.
        const float t = i == 0 ? 0 : static_cast<float>(i) / static_cast<float>(pointsInLineRenderer - 1);
        // Squaring crowds the points towards the start: 0, 0.25, 0.5, 0.75, 1 become 0, 0.0625,
        // 0.25, 0.5625, 1.
        const float along = t * t;
        const float height = std::sin(engine::PI * along) * arcAmplitude * arcAmplitude;
        points.push_back(start + along * vectorFromStartToEnd + height * arcDirection);
    }
    line->SetPoints(std::move(points));
}
