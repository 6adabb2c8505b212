#pragma once

#include "engine/assets/content_node.h"

namespace engine {

/// ContentNode::ParseFile for a file that is held in memory. `origin` stands for its path in errors.
ContentNode ParseContentText(const std::string& text, const std::string& origin);

/// What stopped a load, to be told after what was being loaded: the exception's text, or words for one whose text is
/// only its name, such as running out of memory.
std::string LoadFailureText(const std::exception& error);

}  // namespace engine
