#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/assets/texture.h"

namespace engine {

class ContentNode;
class ContentReader;
class Model;

/// A number drawn anew for each particle. In content: one number, or [min, max].
struct NumberRange {
    float min = 0;
    float max = 0;

    void ReadContent(const ContentNode& node, ContentReader& reader);
};
BOOST_DESCRIBE_STRUCT(NumberRange, (), (min, max))

/// One kind of particle in an effect. docs/content/effects.md explains each field.
struct Emitter {
    // What a particle is.
    Pattern pattern = Pattern::SOFT;
    Ref<Model> model;
    bool additive = false;
    bool flat = false;
    float stretch = 0;

    // When they come.
    int burst = 0;
    float rate = 0;
    float delay = 0;
    NumberRange life{1, 1};

    // Where they start and how they move.
    Vec3 at;
    Vec3 area;
    Vec3 direction{0, 1, 0};
    NumberRange spread;
    NumberRange speed;
    float startDistance = 0;
    float gravity = 0;
    float drag = 0;
    std::optional<float> floor;
    NumberRange spin;
    bool local = false;

    // How they look, at birth and over their life.
    NumberRange size{1, 1};
    std::vector<float> sizes;
    std::vector<Color> colors;
    std::vector<Color> tints;
    std::vector<float> alphas;
};
BOOST_DESCRIBE_STRUCT(Emitter, (),
                      (pattern, model, additive, flat, stretch, burst, rate, delay, life, at, area, direction, spread,
                       speed, startDistance, gravity, drag, floor, spin, local, size, sizes, colors, tints, alphas))

/// What a ParticleSystem plays.
class ParticleEffect : public Asset {
public:
    /// The longest that a particle lives.
    float LongestLife() const;
    /// From the start to the last birth, for an effect that does not loop.
    float EmissionSeconds() const;

    std::vector<Emitter> emitters;
    /// For how long the emitters with a rate run; in a loop, also the time between bursts.
    float duration = 0.5f;
    bool loop = false;

private:
    void OnLoaded() override;

    BOOST_DESCRIBE_CLASS(ParticleEffect, (), (emitters, duration, loop), (), ())
};

}  // namespace engine
