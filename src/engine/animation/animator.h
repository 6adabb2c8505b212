#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animated.h"
#include "engine/animation/layer_player.h"

namespace engine {

/// Plays the states of an animation set, steered by parameters that are named by their ParameterHash.
///
/// Disabling it freezes the pose. Deactivating its object rewinds it and clears the parameters; whatever is set from
/// then on is kept. An unknown parameter or state gives one warning and is otherwise ignored.
class Animator : public Animated {
public:
    void SetFloat(int parameter, float value);
    void SetInt(int parameter, int value) { SetFloat(parameter, static_cast<float>(value)); }
    /// Also sets and resets a trigger.
    void SetBool(int parameter, bool value) { SetFloat(parameter, value ? 1 : 0); }
    /// A trigger stays set until a transition uses it up.
    void SetTrigger(int parameter) { SetBool(parameter, true); }
    void ResetTrigger(int parameter) { SetBool(parameter, false); }
    /// Sets every parameter to 0 or false.
    void ResetParameters();

    /// 0 or false for an unknown parameter.
    float GetFloat(int parameter) const;
    bool GetBool(int parameter) const { return GetFloat(parameter) != 0; }

    /// Goes straight to a state. This frame shows it at `phase` (0 to 1), so calling this every frame scrubs it.
    void Play(std::string_view state, int layer = 0, float phase = 0);
    /// The state that the layer is in or fading to; empty when there is no such layer.
    std::string_view StateName(int layer = 0) const;
    /// A fade is under way, or the parameters are about to begin one.
    bool IsInTransition(int layer = 0) const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Advance(float seconds) override;

    void Prepare();
    bool HasLayer(int layer) const { return layer >= 0 && layer < std::ssize(_layers); }
    void WarnOnce(const std::string& problem);
    void DeliverNews();

    std::vector<float> _parameters;
    std::vector<LayerPlayer> _layers;
    AnimatorNews _news;
    std::vector<std::string> _warnings;

    BOOST_DESCRIBE_CLASS(Animator, (Animated), (), (), ())
};

}  // namespace engine
