/*
 * Plays effects without stepping a simulation. Start only records times; Submit then creates the
 * particles that have fallen due since the last picture, drops the dead ones and draws the rest.
 * SampleOf computes each particle's state directly from its age. `_emittedUntil` marks how far
 * births have been made, so that successive pictures continue one from another. Sprites are
 * gathered into one scratch mesh per emitter, while models are queued one by one.
 */
#include "engine/render/effects/particle_system.h"

#include "engine/assets/content_reader.h"
#include "engine/core/lasting.h"
#include "engine/core/time.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/effects/keys.h"
#include "engine/render/effects/particle_effect.h"
#include "engine/render/model/model.h"
#include "engine/render/render_queue.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

/// A longer move between two pictures is a jump to another place, along which no particles are strewn.
constexpr float LONGEST_STRIDE = 10;
/// The box that stands for an effect's reach when it is asked whether it is visible.
constexpr float NOMINAL_REACH = 3;

const MaterialSettings& SurfaceOf(Pattern pattern) {
    const auto [entry, isNew] = Lasting<std::map<Pattern, MaterialSettings>>().try_emplace(pattern);
    if (isNew) entry->second = {.texture = Texture::Of(pattern), .blend = Blend::ALPHA, .lit = false, .twoSided = true};
    return entry->second;
}

/// A direction within one angle of `axis`, or in the band between two.
Vec3 Spray(Vec3 axis, NumberRange angles, Dice& dice) {
    // Equal ends mean a whole cone, not a thin shell: 30 and 30 fill everything from 0 to 30
    // degrees, while 20 and 30 leave the inner 20 empty.
    const float least = angles.min == angles.max ? 0 : angles.min;
    // Drawing the cosine rather than the angle spreads directions evenly over the sphere, where
    // even angles would crowd round the axis.
    const float along = dice.Between(std::cos(angles.max * DEGREES_TO_RADIANS), std::cos(least * DEGREES_TO_RADIANS));
    const float across = std::sqrt(std::max(0.f, 1 - along * along)), turn = dice.Within(PI);
    return FromToRotation(UP, axis) * Vec3(across * std::cos(turn), along, across * std::sin(turn));
}

}  // namespace

ENGINE_REGISTER(ParticleSystem);

/// A particle at one moment, in world space.
struct ParticleSystem::Sample {
    Vec3 position;
    Vec3 velocity;
    float size;
    float degrees;
    Color color;
};

void ParticleSystem::ReadContent(const ContentNode& node, ContentReader& reader) {
    // A bare value names just the effect and leaves the other fields as they are.
    if (node.IsScalar()) return reader.Read(node, ViewOf(_effect));
    reader.ReadFields(node, ViewOf(*this));
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (_playOnActivate) Start();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    _particles.clear();
    // With the stop time far in the past, the system does not count as playing when it is enabled
    // again until Start runs. Resetting `_drawnAt` keeps EmitUntil from strewing particles from
    // the old place.
    _startTime = _stopTime = _drawnAt = NEVER;
}

void ParticleSystem::SetEffect(Ref<ParticleEffect> effect) {
    // Particles refer to their emitter by index, which would mean nothing in another effect.
    _particles.clear();
    _effect = effect;
}

void ParticleSystem::Play() {
    for (const Ref<ParticleSystem>& each : GetComponentsInChildren<ParticleSystem>()) each->Start();
}

void ParticleSystem::Stop() {
    for (const Ref<ParticleSystem>& each : GetComponentsInChildren<ParticleSystem>()) {
        // The minimum keeps an earlier stop: a second call does not prolong the effect, and a
        // system that never started stays at NEVER.
        each->_stopTime = std::min(each->_stopTime, time::SinceStart());
    }
}

void ParticleSystem::Clear() {
    for (const Ref<ParticleSystem>& each : GetComponentsInChildren<ParticleSystem>()) {
        each->_particles.clear();
        // Also drops births that fell due since the last picture but have not been made yet.
        each->_emittedUntil = time::SinceStart();
    }
}

void ParticleSystem::Start() {
    // IsEmitting is false without an effect, so `loop` is read only when there is one.
    if (!IsActiveAndEnabled() || (IsEmitting() && _effect->loop)) return;
    _startTime = _emittedUntil = time::SinceStart();
    _stopTime = INFINITY;
}

// Needs an effect. A loop ends only at its stop time, which is infinite until Stop is called.
double ParticleSystem::EndOfEmission() const {
    return _effect->loop ? _stopTime : std::min(_stopTime, _startTime + _effect->EmissionSeconds());
}

bool ParticleSystem::IsEmitting() const {
    return _effect && time::SinceStart() < EndOfEmission();
}

bool ParticleSystem::IsPlaying() const {
    return _effect && time::SinceStart() < EndOfEmission() + _effect->LongestLife();
}

Bounds ParticleSystem::WorldBounds() const {
    // The box does not follow the particles. The absolute value keeps its extents positive under a
    // mirroring scale.
    return {GetTransform().Position(), glm::abs(GetTransform().WorldScale()) * NOMINAL_REACH};
}

/// The times, from `from` up to but not including `to`, at which the emitter gives a particle.
std::vector<double> ParticleSystem::BirthsBetween(const Emitter& emitter, double from, double to) const {
    std::vector<double> births;
    const double start = _startTime + emitter.delay;
    const auto addBeats = [&](double interval, double end, int count) {
        // Beats are numbered from the emitter's start, and the first taken is the one at or after
        // `from`. With a start of 10, an interval of 0.5 and a window from 10.6 to 11.2, ceil(1.2)
        // gives beat 2, at 11; beat 3, at 11.5, is too late. Beats before the start are cut off by
        // the 0.
        double beat = std::max(0.0, std::ceil((from - start) / interval));
        for (; start + beat * interval < std::min(to, end); ++beat) {
            births.insert(births.end(), size_t(count), start + beat * interval);
        }
    };
    // Without a loop, an end half a duration after the start lets only beat 0 through, so the
    // burst goes off once.
    if (emitter.burst > 0)
        addBeats(_effect->duration, _effect->loop ? to : start + _effect->duration / 2, emitter.burst);
    if (emitter.rate > 0) addBeats(1.0 / emitter.rate, _effect->loop ? to : start + _effect->duration, 1);
    return births;
}

void ParticleSystem::EmitUntil(double now) {
    const Vec3 position = GetTransform().Position();
    const Vec3 stride = position - _drawnPosition;
    // The first test also guards the division by `now - _drawnAt` when two pictures are drawn at
    // the same time. After a long gap the old position says nothing about the way taken.
    const bool hasStrode =
        now > _drawnAt && now - _drawnAt <= time::MAX_FRAME_SECONDS && glm::length(stride) < LONGEST_STRIDE;
    // Births due before the stop but not yet drawn are still made.
    const double to = std::min(now, _stopTime);
    for (size_t i = 0; i < _effect->emitters.size() && _emittedUntil < to; ++i) {
        const Emitter& emitter = _effect->emitters[i];
        // Anything born longer ago than the longest life is already dead, so a system not drawn
        // for a minute creates only its last `life.max` seconds of particles.
        for (const double birth : BirthsBetween(emitter, std::max(_emittedUntil, now - emitter.life.max), to)) {
            // A steady stream is strewn along the way the object came; a burst goes off where it stands.
            const bool isStrewn = hasStrode && emitter.burst == 0;
            // A particle born a quarter of the interval ago is set back by a quarter of the
            // stride. Emit ignores the shift for local emitters.
            Emit(i, birth, isStrewn ? -stride * Clamp01(float((now - birth) / (now - _drawnAt))) : Vec3());
        }
    }
    _emittedUntil = _drawnAt = now;
    _drawnPosition = position;
}

void ParticleSystem::Emit(size_t index, double birth, Vec3 shift) {
    const Emitter& emitter = _effect->emitters[index];
    const auto draw = [&](NumberRange range) { return _dice.Between(range.min, range.max); };
    // One direction serves both the starting distance and the velocity, so a particle starts
    // further out along its own flight.
    const Vec3 way = Spray(Normalized(emitter.direction), emitter.spread, _dice);
    Particle particle{.emitter = index,
                      .birth = birth,
                      .life = draw(emitter.life),
                      .origin = emitter.at + _dice.Within(emitter.area / 2.f) + way * emitter.startDistance,
                      .velocity = way * draw(emitter.speed),
                      .scale = 1,
                      .floor = emitter.floor.value_or(-INFINITY),
                      .size = draw(emitter.size),
                      .axis = Normalized(_dice.Within(Vec3(1))),
                      .angle = emitter.spin.max == 0 ? 0 : _dice.Within(180),
                      .spin = draw(emitter.spin) * Sign(_dice.Within(1)),
                      .color = _dice.Bits()};
    // Fixing the pose at birth leaves these particles behind when the object moves on. Local ones
    // stay in object space, and SampleOf places them by the object's current pose.
    if (!emitter.local) {
        const Transform& transform = GetTransform();
        particle.scale = std::abs(transform.WorldScale().y);
        particle.origin = transform.TransformPoint(particle.origin) + shift;
        particle.velocity = TransformVector(transform.LocalToWorld(), particle.velocity);
        // The floor is a height relative to the object: at y = 2 with scale 2, a floor of -0.5
        // lies at 1.
        if (emitter.floor) particle.floor = transform.Position().y + *emitter.floor * particle.scale;
    }
    _particles.push_back(particle);
}

ParticleSystem::Sample ParticleSystem::SampleOf(const Particle& particle, double now) const {
    const Emitter& emitter = _effect->emitters[particle.emitter];
    const float age = float(now - particle.birth), share = age / particle.life;
    // The integrals of a speed that drag wears away, and of a fall against that drag.
    const bool hasDrag = emitter.drag > 0.01f;
    // With a drag of 2 at age 1, `kept` is about 0.14, `glide` 0.43 and `fall` 0.28; without drag
    // the last two are 1 and 0.5. The threshold avoids dividing by a drag near zero.
    const float kept = std::exp(-emitter.drag * age);
    const float glide = hasDrag ? (1 - kept) / emitter.drag : age;
    const float fall = hasDrag ? (age - glide) / emitter.drag : age * age / 2;
    // For a local emitter the scale is 1 and this points down in the object's own space, since the
    // change to world space comes last.
    const Vec3 gravity = UP * (-emitter.gravity * particle.scale);

    Sample sample{particle.origin + particle.velocity * glide + gravity * fall,
                  particle.velocity * kept + gravity * glide,
                  particle.size * particle.scale * SampleKeys(emitter.sizes, share),
                  particle.angle + particle.spin * glide, SampleKeys(emitter.tints, share)};
    // Only the position is held, so a particle slides along the floor. This has to come before the
    // local transform, because a local floor is in object space.
    sample.position.y = std::max(sample.position.y, particle.floor);
    // The number drawn at birth picks the same colour for the whole life.
    if (!emitter.colors.empty()) sample.color = sample.color * emitter.colors[particle.color % emitter.colors.size()];
    sample.color.a *= SampleKeys(emitter.alphas, share);
    if (emitter.local) {
        const Transform& transform = GetTransform();
        sample.position = transform.TransformPoint(sample.position);
        sample.velocity = TransformVector(transform.LocalToWorld(), sample.velocity);
        sample.size *= std::abs(transform.WorldScale().y);
    }
    return sample;
}

void ParticleSystem::AddSprite(MeshData& mesh, const Emitter& emitter, const Sample& sample, const Viewpoint& view) {
    const Quat facing = emitter.flat ? AngleAxis(90, RIGHT) : view.rotation;
    Vec2 along(std::cos(sample.degrees * DEGREES_TO_RADIANS), std::sin(sample.degrees * DEGREES_TO_RADIANS));
    float length = sample.size;
    // Undoing the facing and dropping z leaves the motion within the sprite's own plane, so flying
    // straight at the camera does not stretch it. A sprite without such motion keeps its spin
    // angle.
    if (const Vec2 drift(glm::conjugate(facing) * sample.velocity);
        emitter.stretch > 0 && Normalized(drift) != Vec2(0)) {
        along = Normalized(drift);
        // Only the length grows: size 0.2, drift 5 and stretch 0.1 give a sprite 0.7 long and 0.2
        // wide.
        length += glm::length(drift) * emitter.stretch;
    }
    const Vec3 x = facing * Vec3(along * length, 0), y = facing * Vec3(-along.y, along.x, 0) * sample.size;
    for (const Vec2& uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        // Whether a sprite is additive travels with its vertices, as SurfaceOf gives every pattern
        // the same blend.
        mesh.vertices.push_back({.position = sample.position + x * (uv.x - 0.5f) + y * (uv.y - 0.5f),
                                 .uv = uv,
                                 .color = PackColor(sample.color.ToVec4()),
                                 .additive = uint8_t(emitter.additive ? 255 : 0)});
    }
    mesh.CloseQuad();
}

void ParticleSystem::Submit(RenderQueue& queue) {
    // An empty list is no reason to stop while the effect plays, since its particles are only born
    // below.
    if (!_effect || (_particles.empty() && !IsPlaying())) return;
    const double now = time::SinceStart();
    EmitUntil(now);
    // Comes after the births, because a late one may have drawn a life shorter than its age.
    std::erase_if(_particles, [&](const Particle& each) { return now - each.birth >= each.life; });

    for (size_t i = 0; i < _effect->emitters.size(); ++i) {
        const Emitter& emitter = _effect->emitters[i];
        MeshData& sprites = queue.Scratch();
        for (const Particle& particle : _particles) {
            if (particle.emitter != i) continue;
            const Sample sample = SampleOf(particle, now);
            if (!emitter.model) {
                AddSprite(sprites, emitter, sample, queue.View());
                continue;
            }
            // A flat model turns about the vertical, others about the random axis drawn at birth.
            const Quat turn = AngleAxis(sample.degrees, emitter.flat ? UP : particle.axis);
            const Ref<Material> material = emitter.model->GetMaterial();
            queue.Add(emitter.model->WholeMesh().Data(), Compose(sample.position, turn, Vec3(sample.size)),
                      material ? *material : *SharedMaterial(), sample.color, false);
        }
        if (!emitter.model) queue.AddScratch(sprites, SurfaceOf(emitter.pattern));
    }
}

}  // namespace engine
