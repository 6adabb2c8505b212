/*
 * Switches each linked effect on or off by comparing its emoji with the wanted one.
 */
#include "ui/effects/emoji.h"

#include "engine/reflection/type_of.h"

ENGINE_REGISTER(Emoji);

void Emoji::ShowOnly(std::optional<EEmoji> emoji) {
    for (const EmojiData& data : _emojiData) {
        if (data._pfx) data._pfx->SetActive(data._emoji == emoji);
    }
}
