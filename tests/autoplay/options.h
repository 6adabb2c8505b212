#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "support/prepared_save.h"

namespace autoplay {

extern const char* const USAGE;

struct Options {
    /// Throws std::invalid_argument, saying what is wrong.
    static Options Parse(std::span<char*> arguments);

    /// What to print instead of playing, as for "--help".
    std::optional<std::string> answer;
    std::uint64_t seed = 1;
    /// The run ends with whichever comes first.
    std::optional<int> levels;
    std::optional<float> minutes;
    std::optional<float> quitAt;
    std::optional<float> killAt;
    std::filesystem::path data;
    std::optional<test::PreparedSave> save;
    float fps = 60;
    bool isLowFidelity = false;
    bool isMonkey = false;
    bool isVerbose = false;
    bool printsHoldings = false;
    std::filesystem::path screenshots;
    /// Seconds between further screenshots; 0 for none.
    float screenshotInterval = 0;
    glm::ivec2 size{540, 960};
};

}  // namespace autoplay
