/*
 * Times engine frames with crowds and moving colliders, and the cost of a change to the nav mesh.
 * AddLand strews still trigger boxes, AddDeck lays a square of tiles that sails over them, and
 * small components keep walkers, rays and rocking going from frame to frame. The frame benchmarks
 * seed the random numbers before placing anything, so that runs share a layout, and RunFrames
 * leaves the first 120 frames untimed.
 */
#include <benchmark/benchmark.h>

#include "bench/bench_engine.h"
#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_surface.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"

namespace {

using namespace engine;

constexpr float TILE_SIZE = 7;
constexpr float SAILING_SPEED = 10;
constexpr float LAND_LENGTH = 900;
constexpr int STILL_COLLIDERS = 1'000;
constexpr int WARM_UP_FRAMES = 120;

/// Sails over the land, and starts again at its far end.
class Sailor : public Component {
    void OnFrame() override {
        // The position is rebuilt from z alone, so any sideways or vertical offset is dropped. At
        // 10 units a second, one pass over the land takes 90 seconds.
        GetTransform().SetPosition(FORWARD *
                                   Repeat(GetTransform().Position().z + SAILING_SPEED * time::Delta(), LAND_LENGTH));
    }
};

class Rocker : public Component {
    void OnFrame() override {
        // The id shifts the phase, so that the tiles rock out of step with one another.
        const float phase = static_cast<float>(time::SinceStart()) + static_cast<float>(Id());
        GetTransform().SetLocalRotation(AngleAxis(2 * std::sin(phase), FORWARD));
    }
};

/// Looks about with as many rays as a player does.
class Lookout : public Component {
    void OnFrame() override {
        const Vec3 eye = GetTransform().Position() + UP * 3.0f;
        // One ray per entry, each with a mask of a single layer: layer 6 gives 64.
        for (const int layer : {6, 6, 6, 11, 14}) benchmark::DoNotOptimize(physics::Raycast(eye, -UP, 5, 1u << layer));
    }
};

class Wanderer : public Component {
public:
    float range = 0;

private:
    void OnStart() override {
        _agent = GetComponent<NavAgent>();
        _animator = GetComponentInChildren<Animator>();
    }

    void OnFrame() override {
        static const int PACE = ParameterHash("Pace");
        if (_agent->RemainingDistance() == 0) {
            // The point is picked in the parent's space and then taken to the world, so it stays
            // about the deck however far that has sailed.
            _agent->SetDestination(GetTransform().Parent()->TransformPoint(random::InsideUnitSphere() * range));
        }
        _animator->SetFloat(PACE, 0.15f * glm::length(_agent->Velocity()));
    }

    Ref<NavAgent> _agent;
    Ref<Animator> _animator;
};

void AddLand() {
    for (int i = 0; i < STILL_COLLIDERS; ++i) {
        SceneObject& plant = SceneObject::Create("Plant");
        plant.GetTransform().SetPosition(Vec3{random::Range(-60.0f, 60.0f), -2, random::Range(0.0f, LAND_LENGTH)});
        BoxCollider& box = plant.AddComponent<BoxCollider>();
        box.SetSize({1, 5, 1});
        box.SetTrigger(true);
    }
}

Transform& AddDeck(int side) {
    SceneObject& deck = SceneObject::Create("Deck");
    deck.AddComponent<NavSurface>();
    deck.AddComponent<Sailor>();
    for (int i = 0; i < side * side; ++i) {
        // Integer division centres an odd side: with 5, columns run from -2 to 2, and tile 7, in
        // column 2 of row 1, sits at (0, 0, -7).
        const Vec3 place = Vec3(i % side - side / 2, 0, i / side - side / 2) * TILE_SIZE;
        Instantiate(*LoadTemplate("crowd/tile"), {.parent = deck.GetTransform(), .localPosition = place});
    }
    return deck.GetTransform();
}

void RunFrames(benchmark::State& state, Engine& game) {
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) game.Step(bench::FRAME);
    for (auto _ : state) game.Step(bench::FRAME);
}

/// Characters wander a sailing deck of 7 x 7 tiles, which has 196 colliders of its own.
void WalkingCharacters(benchmark::State& state) {
    constexpr int SIDE = 7;
    // This comes to 29.4, beyond the outermost tile centres at 21, so a random point can fall off
    // the deck; the starting points are brought back onto the mesh by SamplePosition.
    constexpr float RANGE = SIDE * TILE_SIZE * 0.6f;
    Engine& game = bench::EmptyEngine();
    random::Seed(1);
    AddLand();
    Transform& deck = AddDeck(SIDE);
    for (int i = 0; i < state.range(0); ++i) {
        const Vec3 start = *navigation::SamplePosition(random::InsideUnitSphere() * RANGE, 2 * RANGE);
        Instantiate(*LoadTemplate("crowd/walker"), {.parent = deck, .position = start})
            ->AddComponent<Wanderer>()
            .range = RANGE;
    }
    RunFrames(state, game);
}
BENCHMARK(WalkingCharacters)->Name("Frame/WalkingCharacters")->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

/// 100 moving colliders among the still ones; with an argument of 1, every tile rocks as well.
void SailingDeck(benchmark::State& state) {
    Engine& game = bench::EmptyEngine();
    random::Seed(1);
    AddLand();
    Transform& deck = AddDeck(5);
    deck.Owner().AddComponent<Lookout>();
    if (state.range(0)) {
        for (const Ref<Transform>& tile : deck.Children()) tile->Owner().AddComponent<Rocker>();
    }
    RunFrames(state, game);
}
BENCHMARK(SailingDeck)->Name("Frame/SailingDeck")->ArgName("rocking")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void RebuildNavMesh(benchmark::State& state) {
    bench::EmptyEngine();
    const Ref<NavObstacle> obstacle = AddDeck(static_cast<int>(state.range(0))).GetComponentInChildren<NavObstacle>();
    for (auto _ : state) {
        // Each round changes what the mesh is made from, alternately with and without the
        // obstacle. No frame is stepped, so what is timed is the switch and the query after it.
        obstacle->SetEnabled(!obstacle->IsEnabled());
        benchmark::DoNotOptimize(navigation::SamplePosition({}, 5));
    }
}
BENCHMARK(RebuildNavMesh)->ArgName("side")->Arg(5)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace
