#pragma once

#include "engine/engine.h"

/// What makes the engine this game: its name, its load-time hooks and its first scene.
engine::EngineConfig GameConfig();
