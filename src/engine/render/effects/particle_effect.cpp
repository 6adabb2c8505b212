/*
 * Checks an effect's content as it loads and works out the time spans by which a ParticleSystem
 * knows when it has finished.
 */
#include "engine/render/effects/particle_effect.h"

#include "engine/assets/content_reader.h"
#include "engine/render/model/model.h"

namespace engine {
namespace {

constexpr float SHORTEST_SECONDS = 0.01f;
constexpr float MOST_PARTICLES = 2000;

}  // namespace

ENGINE_REGISTER(ParticleEffect);

void NumberRange::ReadContent(const ContentNode& node, ContentReader& reader) {
    const Vec2 ends = reader.Read<Vec2>(node);
    *this = {std::min(ends.x, ends.y), std::max(ends.x, ends.y)};
}

void ParticleEffect::OnLoaded() {
    // BirthsBetween divides by the duration, and SampleOf by a particle's life.
    if (duration < SHORTEST_SECONDS) throw std::runtime_error("the duration must be above 0");
    for (const Emitter& emitter : emitters) {
        if (emitter.life.min < SHORTEST_SECONDS) throw std::runtime_error("a particle's life must be above 0");
        // Bursts of a loop overlap: with a life of 1.2 and a duration of 0.5, three are in the air
        // at once. The limit holds for each emitter alone.
        const float bursts = loop ? std::ceil(emitter.life.max / duration) : 1;
        if (float(emitter.burst) * bursts + emitter.rate * emitter.life.max > MOST_PARTICLES) {
            throw std::runtime_error("too many particles at once");
        }
    }
}

float ParticleEffect::LongestLife() const {
    float longest = 0;
    for (const Emitter& emitter : emitters) longest = std::max(longest, emitter.life.max);
    return longest;
}

float ParticleEffect::EmissionSeconds() const {
    float last = 0;
    for (const Emitter& emitter : emitters) last = std::max(last, emitter.delay + (emitter.rate > 0 ? duration : 0));
    // The margin puts the end after the last birth, so even a lone burst without delay has a
    // moment of emission.
    return last + SHORTEST_SECONDS;
}

}  // namespace engine
