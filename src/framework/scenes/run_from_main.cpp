/*
 * Reads a static flag that the component sets when it is created, and logs the warning at each
 * call while the flag is unset.
 */
#include "framework/scenes/run_from_main.h"

#include "engine/core/log.h"
#include "engine/reflection/type_of.h"

namespace VeltoEngine {

ENGINE_REGISTER(RunFromMain);

bool RunFromMain::_pDidRunFromMain() {
    if (!_didRunFromMain) engine::LogWarning("[RunFromMain] Did not run from Main");
    return _didRunFromMain;
}

}  // namespace VeltoEngine
