#pragma once

#include "engine/assets/content_node.h"

namespace engine {

/// ContentNode::ParseFile for a file that is held in memory. `origin` stands for its path in errors.
ContentNode ParseContentText(const std::string& text, const std::string& origin);

}  // namespace engine
