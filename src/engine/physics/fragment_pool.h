#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {

/// Keeps the fragments of every `Fracture` in the scene, and takes each back when its time is up.
class FragmentPool : public Component {
public:
    /// The scene's pool, made on first use.
    static FragmentPool& Get();

    /// An active copy of `source`, lent for `seconds`. None as `parent` leaves it under the pool.
    SceneObject& Lend(const SceneObject& source, Ref<Transform> parent, float seconds);

    int LentCount() const { return static_cast<int>(_lent.size()); }
    int IdleCount() const { return static_cast<int>(_idle.size()); }

private:
    struct Fragment {
        Ref<const SceneObject> source;
        Ref<SceneObject> object;
        float secondsLeft = 0;
    };

    void OnFrame() override;
    Ref<SceneObject> Take(const SceneObject& source);
    bool Age(Fragment& fragment);

    std::vector<Fragment> _lent;
    std::vector<Fragment> _idle;

    BOOST_DESCRIBE_CLASS(FragmentPool, (Component), (), (), ())
};

}  // namespace engine
