/*
 * Checks helpers for parent-relative transforms, rectangles and triangle index lists, using small
 * layouts whose results can be worked out by hand.
 */
#include "utilities/geometry_extensions.h"

#include "support/test_engine.h"

namespace {

using namespace Extensions;
using engine::SceneObject;
using test::Near;

TEST(GeometryExtensions, LocalTransformsStopAtTheParent) {
    test::TestEngine game;
    engine::Transform& parent = SceneObject::Create("Parent").GetTransform();
    engine::Transform& child = SceneObject::Create("Child", parent).GetTransform();
    parent.SetPosition({100, 0, 0});
    child.SetLocalPose({5, 0, 0}, engine::Euler({0, 90, 0}), {1, 1, 2});
    // The child's z scale stretches forward to 2, its turn points that along x, and its offset
    // adds 5, giving 7. The parent's 100 stays out. A direction ignores the scale too.
    EXPECT_THAT(LocalTransformPoint(child, engine::FORWARD), Near({7, 0, 0}));
    EXPECT_THAT(LocalTransformDirection(child, engine::FORWARD), Near({1, 0, 0}));
    // The parent lies at -5 along the child's forward axis, so the limit passes at -5.1 and fails
    // at -4.9.
    EXPECT_TRUE(IsInfrontOf(parent, child, -5.1f));
    EXPECT_FALSE(IsInfrontOf(parent, child, -4.9f));
}

TEST(GeometryExtensions, CombinesRectanglesAndWalksWholeTriangles) {
    EXPECT_EQ(Combine({0, 5, 1, 1}, Translate({0, 0, 2, 2}, 3, -1)), (engine::Rect{0, -1, 5, 7}));
    EXPECT_EQ(MagnitudeXZ({3, 99, 4}), 5);

    // Seven indices hold two whole triangles, and the leftover 7 must never be visited.
    const std::vector<int> indices = {1, 2, 3, 4, 5, 6, 7};
    std::string seen;
    ForEachTriangle(indices, [&](int n, int a, int b, int c) { seen += fmt::format("{}:{}{}{} ", n, a, b, c); });
    EXPECT_EQ(seen, "0:123 1:456 ");
    EXPECT_EQ(FindTriangle(indices, [](int, int first, int, int) { return first == 4; }), 1);
    EXPECT_EQ(FindTriangle(indices, [](int, int first, int, int) { return first == 7; }), -1);
}

}  // namespace
