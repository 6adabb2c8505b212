#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace preview {

extern const char* const USAGE;

/// What the command line asks for. USAGE explains each.
struct Options {
    /// Throws std::runtime_error for a mistake.
    static Options Parse(std::span<char*> arguments);

    std::vector<std::string> names;
    std::string output = "preview.png";
    std::vector<std::string> contentFolders;
    std::optional<glm::ivec2> size;
    int columns = 0;
    /// Turn and pitch.
    std::vector<engine::Vec2> views;
    float zoom = 1;
    std::optional<engine::Vec3> focus;
    /// Position, pitch, yaw and field of view.
    std::vector<float> camera;
    std::string animations;
    std::vector<std::string> clips;
    std::vector<float> times;
    int frames = 0;
    std::vector<std::string> shown, hidden;
    std::string ground = "#B9C4D0";
    bool icons = false;
    bool live = false;
    bool low = false;
};

}  // namespace preview
