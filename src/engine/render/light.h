#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {

/// The sun and the light of the sky. The defaults show an upward face in the sun in its own colour, a little warmed.
struct Lighting {
    Color sun{0.43f, 0.35f, 0.2f};
    /// The light on faces that look up, and on those that look down.
    Color sky{0.61f, 0.66f, 0.79f};
    Color ground{0.7f, 0.63f, 0.62f};
    /// How much of the fog's colour the sky's light takes, so that each place has a mood of its own.
    float fogTint = 0.2f;
    bool shadows = true;
    /// Shadows fade out by this distance ahead of the camera. Shorter is sharper.
    float shadowDistance = 90;
};
BOOST_DESCRIBE_STRUCT(Lighting, (), (sun, sky, ground, fogTint, shadows, shadowDistance))

/// The scene's one light, shining along its object's forward axis. A scene without one is lit by the defaults.
class Light : public Component, public Lighting {
public:
    /// The way the light shines when there is none in the scene: from behind the left shoulder of a view along +z.
    static Vec3 DefaultDirection() { return Euler({52, 42, 0}) * FORWARD; }

    bool CastsShadows() const { return shadows; }
    void SetCastsShadows(bool casts) { shadows = casts; }

    BOOST_DESCRIBE_CLASS(Light, (Component, Lighting), (), (), ())
};

/// Put this on what the camera travels with. The shadow map's texels then move with it, so that the shadows on it
/// hold still; without one they hold still on the world.
class ShadowAnchor : public Component {
    BOOST_DESCRIBE_CLASS(ShadowAnchor, (Component), (), (), ())
};

/// Fog that thickens evenly between two distances ahead of the camera. Nothing beyond `end` is drawn.
struct FogSettings {
    Color color{0.66f, 0.87f, 0.97f};
    float start = 0;
    /// No fog unless this is beyond `start`.
    float end = 0;

    bool IsOn() const { return end > start; }
};
BOOST_DESCRIBE_STRUCT(FogSettings, (), (color, start, end))

/// The fog in force, which may be changed at any time.
FogSettings& SceneFog();

/// Sets the scene's fog when it is created, and clears it when it is destroyed.
class Fog : public Component, public FogSettings {
    void OnCreate() override { SceneFog() = *this; }
    void OnDestroy() override { SceneFog() = {}; }

    BOOST_DESCRIBE_CLASS(Fog, (Component, FogSettings), (), (), ())
};

}  // namespace engine
