#pragma once

#include <vector>

#include "engine/render/dice.h"
#include "engine/render/renderer.h"

namespace engine {

class ContentNode;
class ContentReader;
class ParticleEffect;
struct Emitter;
struct MeshData;
struct Viewpoint;

/// Plays a particle effect at its object's pose and scale. Play, Stop and Clear also reach the systems on the object's
/// active descendants.
///
/// Particles are born when a picture is drawn and their paths are formulas of their age, so an effect that nobody
/// draws costs nothing, and one that is activated and then placed starts at its new place.
class ParticleSystem : public Renderer {
public:
    /// Starts the effect over, leaving the particles that are in the air. A loop that is running just runs on.
    void Play();
    /// Makes no more particles; those in the air live out their lives.
    void Stop();
    /// Removes the particles that are in the air.
    void Clear();
    bool IsEmitting() const;
    /// Emitting, or stopped so lately that particles may still be in the air.
    bool IsPlaying() const;

    void SetEffect(Ref<ParticleEffect> effect);
    bool IsOnScreen() const override { return _onScreen; }

    Bounds WorldBounds() const override;
    void Submit(RenderQueue& queue) override;
    void ReadContent(const ContentNode& node, ContentReader& reader);

private:
    struct Particle {
        size_t emitter;
        double birth;
        float life;
        /// In the object's space for a local emitter, else in the world's.
        Vec3 origin, velocity;
        float scale, floor, size;
        Vec3 axis;
        float angle, spin;
        size_t color;
    };
    struct Sample;

    void OnEnable() override;
    void OnDisable() override;
    void Start();
    double EndOfEmission() const;
    void EmitUntil(double now);
    std::vector<double> BirthsBetween(const Emitter& emitter, double from, double to) const;
    void Emit(size_t emitter, double birth, Vec3 shift);
    Sample SampleOf(const Particle& particle, double now) const;
    static void AddSprite(MeshData& mesh, const Emitter& emitter, const Sample& sample, const Viewpoint& view);

    Ref<ParticleEffect> _effect;
    bool _playOnActivate = true;
    bool _onScreen = false;

    static constexpr double NEVER = -1e9;
    double _startTime = NEVER;
    double _stopTime = NEVER;
    /// Every particle due before this time has been born.
    double _emittedUntil = NEVER;
    double _drawnAt = NEVER;
    Vec3 _drawnPosition;
    Dice _dice{std::uint32_t(Id())};
    std::vector<Particle> _particles;

    BOOST_DESCRIBE_CLASS(ParticleSystem, (Renderer), (), (), (_effect, _playOnActivate, _onScreen))
};

}  // namespace engine
