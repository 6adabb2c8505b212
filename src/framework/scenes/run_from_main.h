#pragma once

#include "engine/scene/component.h"

namespace VeltoEngine {

/// Placed in the boot scene, to tell whether the game was started there.
class RunFromMain : public engine::Component {
public:
    /// Warns when it was not.
    static bool _pDidRunFromMain();

private:
    void OnCreate() override { _didRunFromMain = true; }

    static inline bool _didRunFromMain = false;

    BOOST_DESCRIBE_CLASS(RunFromMain, (engine::Component), (), (), ())
};

}  // namespace VeltoEngine
