#pragma once

#include <string>
#include <vector>

#include "engine/render/display/picture.h"

namespace preview {

struct Shot {
    engine::Picture picture;
    std::string title;
    std::string details;
};

/// Lays the shots out in rows, each over its caption. One shot is returned bare. 0 columns makes the sheet squarish.
engine::Picture ContactSheet(const std::vector<Shot>& shots, int columns);

}  // namespace preview
