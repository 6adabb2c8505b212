#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "engine/core/object.h"

// The layers, states and transitions of an animation set, as content describes them. An Animator runs them.
namespace engine {

class Animator;

/// The number by which an animator knows a parameter.
constexpr int ParameterHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char letter : name) hash = (hash ^ static_cast<unsigned char>(letter)) * 16777619u;
    return static_cast<int>(hash);
}

struct AnimatorParameter {
    enum class Kind { FLOAT, INT, BOOL, TRIGGER };

    int hash;
    Kind kind;
};

/// Base of objects that content attaches to a state. Describe and register one like a component. It is shared by
/// every animator that uses the set.
class StateCallback : public Object {
public:
    /// When the fade into the state begins.
    virtual void OnStateEnter(Animator& /*animator*/) {}
    /// When the state has faded out.
    virtual void OnStateExit(Animator& /*animator*/) {}

    BOOST_DESCRIBE_CLASS(StateCallback, (), (), (), ())
};

struct AnimatorState {
    static constexpr int NO_PARAMETER = -1;

    /// A clip, and the value of the blend parameter at which it plays alone.
    struct BlendPoint {
        float threshold;
        int clip;
    };

    std::string name;
    /// In rising order. None makes an empty state, which lets the layers below show.
    std::vector<BlendPoint> clips;
    int blendParameter = NO_PARAMETER;
    float speed = 1;
    /// How long Animator::Play takes to bring the state in.
    float fadeInSeconds = 0;
    /// Starts at a random phase, so that a crowd is not in step.
    bool isStaggered = false;
    std::vector<std::unique_ptr<StateCallback>> callbacks;
};

struct AnimatorTransition {
    struct Condition {
        enum class Test { EQUAL, NOT_EQUAL, ABOVE, BELOW };

        int parameter;
        Test test;
        float value;
    };

    /// None for any state.
    std::vector<int> from;
    int to = 0;
    std::vector<Condition> conditions;
    /// The state being left must have reached this phase, and lasted this long.
    float afterPhase = 0;
    float waitSeconds = 0;
    float fadeSeconds = 0;
    bool needsTrigger = false;
};

struct AnimatorLayer {
    /// For each piece of the set, 1 if the layer drives it and else 0.
    std::vector<float> mask;
    /// The first is where the layer starts.
    std::vector<AnimatorState> states;
    /// The first that applies is taken.
    std::vector<AnimatorTransition> transitions;
};

}  // namespace engine
