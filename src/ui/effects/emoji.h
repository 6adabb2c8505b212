/*
 * Holds a list that pairs emotions with effect objects, and shows those of one emotion or none.
 * Showing and removing share one path, so a new emotion replaces the last without a removal first.
 */
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/scene_object.h"

/// Shows one of a character's emotion effects at a time.
class Emoji : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[Emoji] ";

    enum class EEmoji { SAD, SCARED };
    BOOST_DESCRIBE_NESTED_ENUM(EEmoji, SAD, SCARED)

    struct EmojiData {
        EEmoji _emoji = EEmoji::SAD;
        engine::Ref<engine::SceneObject> _pfx;

        BOOST_DESCRIBE_CLASS(EmojiData, (), (_emoji, _pfx), (), ())
    };

    void ShowEmoji(EEmoji emoji) { ShowOnly(emoji); }
    void RemoveEmoji() { ShowOnly(std::nullopt); }

private:
    // Hides effects that the scene was saved with.
    void OnCreate() override { RemoveEmoji(); }
    void ShowOnly(std::optional<EEmoji> emoji);

    std::vector<EmojiData> _emojiData;

    BOOST_DESCRIBE_CLASS(Emoji, (engine::Component), (), (), (_emojiData))
};
