#pragma once

#include "autoplay/session.h"

namespace autoplay {

/// Touches, drags, taps whatever button is there, presses back and switches away, all at random, until the run ends.
[[noreturn]] void PlayAsMonkey(Session& session);

}  // namespace autoplay
