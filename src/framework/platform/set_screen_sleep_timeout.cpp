#include "framework/platform/set_screen_sleep_timeout.h"

#include "engine/reflection/type_of.h"
#include "engine/system/device.h"

ENGINE_REGISTER(SetScreenSleepTimeout);

void SetScreenSleepTimeout::OnCreate() {
    engine::device::SetScreenSleepTimeout(static_cast<int>(_sleepTimeout));
}
