#include "tools/preview/options.h"

#include <functional>
#include <map>
#include <sstream>

#include <fmt/format.h>

#include "engine/text/number_text.h"

namespace preview {

const char* const USAGE = R"(usage: driftdeck-preview NAME... [options]

Draws models, effects, templates, screens and scenes to a PNG file, and prints their triangle counts. A NAME is a
content name or path (models/props#rock, content/scenes/Game.yaml); a folder, or a file of many, stands for all in it.
More than one picture makes a contact sheet.

  -o FILE               where to write (preview.png)
  --size WxH            of each picture          --columns N    of the sheet
  --view TURN,PITCH     degrees; 0,0 faces the front (+z), 180,50 is like the game's view. May be repeated.
  --around              front, side, back and top views
  --zoom Z              closer or farther        --focus X,Y,Z  what to look at
  --camera X,Y,Z,PITCH,YAW,FOV   a fixed camera and a phone-shaped picture, under the game's default sun
  --animations SET      for a model, or a template that has no animator
  --clip A,B            poses these clips, a row for each
  --time T,T            seconds into the clip, or for which to run
  --frames N            that many times, spread over the clip or effect
  --show PATH  --hide PATH   switch a child object on or off. May be repeated.
  --icons               draws models as their icons
  --ground COLOR        a palette name, or "none"
  --live                keeps a template's game components, which are otherwise removed
  --low                 low quality: no shadows or multisampling, and a lower resolution
  --content FOLDER      searched before the game's content
)";

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> items;
    std::istringstream stream(text);
    for (std::string item; std::getline(stream, item, separator);) items.push_back(item);
    return items;
}

/// A count of 0 takes any number of them.
std::vector<float> Numbers(const std::string& text, size_t count, char separator = ',') {
    std::vector<float> numbers;
    for (const std::string& item : Split(text, separator)) {
        const std::optional<float> number = engine::Parse<float>(item);
        if (!number) throw std::runtime_error(fmt::format("'{}' is not a number", item));
        numbers.push_back(*number);
    }
    if (count != 0 && numbers.size() != count)
        throw std::runtime_error(fmt::format("'{}' is not {} numbers", text, count));
    return numbers;
}

engine::Vec2 Pair(const std::string& text, char separator = ',') {
    const std::vector<float> numbers = Numbers(text, 2, separator);
    return {numbers[0], numbers[1]};
}

engine::Vec3 Triple(const std::string& text) {
    const std::vector<float> numbers = Numbers(text, 3);
    return {numbers[0], numbers[1], numbers[2]};
}

}  // namespace

Options Options::Parse(std::span<char*> arguments) {
    constexpr float SMALLEST = 16, LARGEST = 4096;
    Options options;
    size_t index = 0;
    const auto value = [&]() -> std::string {
        if (++index == arguments.size()) throw std::runtime_error(fmt::format("{} needs a value", arguments.back()));
        return arguments[index];
    };
    const std::map<std::string, std::function<void()>> readers{
        {"-o", [&] { options.output = value(); }},
        {"--size", [&] { options.size = glm::clamp(Pair(value(), 'x'), SMALLEST, LARGEST); }},
        {"--columns", [&] { options.columns = engine::ToInt(Numbers(value(), 1)[0]); }},
        {"--view", [&] { options.views.push_back(Pair(value())); }},
        {"--around",
         [&] {
             options.views = {{-15, 12}, {-90, 5}, {155, 25}, {180, 75}};
         }},
        {"--zoom", [&] { options.zoom = Numbers(value(), 1)[0]; }},
        {"--focus", [&] { options.focus = Triple(value()); }},
        {"--camera", [&] { options.camera = Numbers(value(), 6); }},
        {"--animations", [&] { options.animations = value(); }},
        {"--clip", [&] { options.clips = Split(value(), ','); }},
        {"--time", [&] { options.times = Numbers(value(), 0); }},
        {"--frames", [&] { options.frames = engine::ToInt(Numbers(value(), 1)[0]); }},
        {"--show", [&] { options.shown.push_back(value()); }},
        {"--hide", [&] { options.hidden.push_back(value()); }},
        {"--icons", [&] { options.icons = true; }},
        {"--ground", [&] { options.ground = value(); }},
        {"--live", [&] { options.live = true; }},
        {"--low", [&] { options.low = true; }},
        {"--content", [&] { options.contentFolders.push_back(value()); }}};

    for (; index < arguments.size(); ++index) {
        const std::string argument = arguments[index];
        if (const auto reader = readers.find(argument); reader != readers.end()) {
            reader->second();
        } else if (argument.starts_with('-')) {
            throw std::runtime_error(fmt::format("unknown option {}\n\n{}", argument, USAGE));
        } else {
            options.names.push_back(argument);
        }
    }
    if (options.names.empty()) throw std::runtime_error(USAGE);
    if (options.views.empty()) options.views = {{-28, 25}};
    return options;
}

}  // namespace preview
