#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// One character with what the markup around it asks for.
struct StyledCharacter {
    char32_t code = 0;
    bool isBold = false;
    std::optional<glm::vec4> color;
    int link = -1;  ///< An index into RichText::links.
};

/// Text with its markup read. Every form of line break ("\n", "\r", "\r\n", "\n\r") has become one '\n'.
struct RichText {
    std::vector<StyledCharacter> characters;
    std::vector<std::string> links;

    /// Reads <b>, <color=...> and <link=...>. Anything else in angle brackets is text, a tag left open runs to the
    /// end, and a closing tag with nothing to close is dropped.
    static RichText Parse(std::string_view markup);
    /// Takes every character as it stands.
    static RichText Plain(std::string_view text);

    std::string WithoutMarkup() const;
};

}  // namespace engine
