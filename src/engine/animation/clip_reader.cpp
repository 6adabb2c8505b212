/*
 * Turns one content node into an AnimationClip and fails on the node at fault when something is
 * malformed. Read takes the length and loop flag first, because key times and key spacing depend
 * on them, then the tracks, then their mirrored copies. Each channel that a track names becomes a
 * Curve of its own. Pieces are found or added by name in a list the caller owns, and the track
 * indices refer to that list.
 */
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/animation/animation_reader.h"
#include "engine/assets/content_reader.h"

namespace engine::detail {
namespace {

using Piece = AnimationSet::Piece;

/// What may follow a piece's name in a track's key.
struct Property {
    std::string_view name;
    int firstChannel;
    int channelCount;
    /// A value is [x, y, z] rather than one number for all the channels.
    bool isVector;
};

constexpr Property PROPERTIES[] = {
    {"position", channel::X, 3, true},
    {"x", channel::X, 1, false},
    {"y", channel::Y, 1, false},
    {"z", channel::Z, 1, false},
    {"rotation", channel::TURN_X, 3, true},
    {"rx", channel::TURN_X, 1, false},
    {"ry", channel::TURN_Y, 1, false},
    {"rz", channel::TURN_Z, 1, false},
    {"scale", channel::SCALE_X, 3, true},
    {"sx", channel::SCALE_X, 1, false},
    {"sy", channel::SCALE_Y, 1, false},
    {"sz", channel::SCALE_Z, 1, false},
    {"size", channel::SCALE_X, 3, false},
    {"alpha", channel::ALPHA, 1, false},
};

// Rejects infinities and NaN. NaN would slip past range checks such as `seconds <= 0` and spread
// through a whole curve.
float ReadFinite(const ContentNode& node) {
    const float value = ContentReader().Read<float>(node);
    if (!std::isfinite(value)) node.Fail("expected a finite number");
    return value;
}

/// The name of the piece on the other side, or nothing for a piece in the middle.
std::string OppositeName(std::string name) {
    if (name.size() < 2 || (name.back() != 'L' && name.back() != 'R')) return {};
    name.back() = name.back() == 'L' ? 'R' : 'L';
    return name;
}

class ClipReader {
public:
    explicit ClipReader(std::vector<Piece>& pieces) : _pieces(pieces) {}

    AnimationClip Read(const ContentNode& node) {
        node.AllowKeys({"length", "loop", "mirror", "tracks", "events"});
        _clip.name = node.Key();
        _clip.seconds = ReadFinite(node.Require("length"));
        if (_clip.seconds <= 0) node["length"].Fail("a clip's length must be above 0");
        _clip.loops = _reader.ReadOr(node["loop"], false);
        for (const ContentNode& track : node["tracks"].Items()) ReadTrack(track);
        // The delay is given as a share of the clip: 0.5 in a 2 second clip is 1 second. This must
        // follow the tracks, as it copies what they put in.
        if (node["mirror"]) Mirror(std::abs(ReadFinite(node["mirror"])) * _clip.seconds);
        for (const ContentNode& event : node["events"].Items()) _clip.cues.push_back({ReadTime(event), event.Text()});
        return std::move(_clip);
    }

private:
    float ReadTime(const ContentNode& node) const {
        const float time = ReadKeyNumber(node);
        if (time < 0 || time > _clip.seconds) node.Fail(fmt::format("time {} lies outside the clip", node.Key()));
        return time;
    }

    void ReadTrack(const ContentNode& node) {
        // Splits at the last dot: "ArmL.x" drives x on ArmL, "ArmL" alone its rotation, and ".y"
        // the piece with the empty name, which Rig binds to its root.
        const size_t dot = node.Key().rfind('.');
        const std::string piece = node.Key().substr(0, dot);
        const std::string name = dot == std::string::npos ? "rotation" : node.Key().substr(dot + 1);
        const Property* property = std::ranges::find(PROPERTIES, name, &Property::name);
        if (property == std::end(PROPERTIES)) node.Fail(fmt::format("'{}' is not something a clip can change", name));

        for (int axis = 0; axis < property->channelCount; ++axis) {
            Curve curve(ReadKeys(node, *property, axis), _clip.loops ? _clip.seconds : 0);
            // Overlap is judged by channel, so "size" after "sx" on the same piece fails.
            if (!AddTrack(piece, property->firstChannel + axis, std::move(curve))) {
                node.Fail(fmt::format("'{}' overlaps an earlier track", node.Key()));
            }
        }
    }

    std::vector<Curve::Key> ReadKeys(const ContentNode& node, const Property& property, int axis) {
        if (node.IsMap()) return ReadTimedKeys(node, property, axis);
        if (!node || (node.IsList() && node.Items().empty())) node.Fail("a track needs a value");
        // In a vector property a list that begins with a number is one [x, y, z] value; a list of
        // lists or maps is a row of keys.
        const bool isConstant = node.IsScalar() || (property.isVector && node.Items().front().IsScalar());
        if (isConstant) return {ReadKey(node, property, axis, 0)};

        const int count = static_cast<int>(node.Items().size());
        // A looping clip leaves one spacing free for the way back to the first key: 4 keys in 2
        // seconds lie 0.5 apart, from 0 to 1.5. Otherwise the last key falls on the end, so 5 keys
        // lie 0.5 apart, from 0 to 2.
        const float spacing = _clip.seconds / static_cast<float>(_clip.loops ? count : std::max(count - 1, 1));
        std::vector<Curve::Key> keys;
        for (const ContentNode& each : node.Items()) {
            keys.push_back(ReadKey(each, property, axis, spacing * static_cast<float>(keys.size())));
        }
        return keys;
    }

    std::vector<Curve::Key> ReadTimedKeys(const ContentNode& node, const Property& property, int axis) {
        std::vector<Curve::Key> keys;
        for (const ContentNode& each : node.Items()) {
            if (each.Key() == "ease") continue;
            const float time = ReadTime(each);
            // Equal times would make the curve divide by zero when it works out its slopes.
            if (!keys.empty() && time <= keys.back().time) each.Fail("key times must rise");
            keys.push_back(ReadKey(each, property, axis, time));
            if (!keys.back().ease && node["ease"]) keys.back().ease = _reader.Read<Ease>(node["ease"]);
        }
        if (keys.empty()) node.Fail("a track needs a value");
        return keys;
    }

    Curve::Key ReadKey(const ContentNode& node, const Property& property, int axis, float time) {
        Curve::Key key;
        key.time = time;
        if (node.IsMap()) {
            node.AllowKeys({"to", "ease"});
            key.ease = _reader.Read<Ease>(node.Require("ease"));
        }
        const ContentNode& value = node.IsMap() ? node.Require("to") : node;
        if (property.isVector && value.IsList() && value.Items().size() != 3) value.Fail("expected [x, y, z]");
        key.value = ReadFinite(property.isVector && value.IsList() ? value.Items()[axis] : value);
        // Scale and alpha are kept as offsets from 1, so that 0 in every channel means the rest
        // pose and weighted clips can be summed. A scale of 1.5 is stored as 0.5, and Rig::Apply
        // adds the 1 back.
        if (property.firstChannel >= channel::SCALE_X) key.value -= 1;
        return key;
    }

    /// False when the clip already drives that channel.
    bool AddTrack(const std::string& name, int trackChannel, Curve curve) {
        const int index = static_cast<int>(std::ranges::find(_pieces, name, &Piece::name) - _pieces.begin());
        if (index == std::ssize(_pieces)) _pieces.push_back({name});
        const auto isSame = [&](const auto& track) { return track.piece == index && track.channel == trackChannel; };
        if (std::ranges::any_of(_clip.tracks, isSame)) return false;

        // Indexed by groups of three channels, so it must keep the order of the channels.
        // Rig::Apply poses only what these flags mark.
        constexpr bool Piece::*CHANGES[] = {&Piece::moves, &Piece::turns, &Piece::scales, &Piece::fades};
        _pieces[index].*CHANGES[trackChannel / 3] = true;
        _clip.tracks.push_back({index, trackChannel, std::move(curve)});
        return true;
    }

    /// Gives each side the other's tracks, reflected, wherever it has none of its own.
    void Mirror(float delay) {
        // Walks a copy, because AddTrack appends to _clip.tracks. Where AddTrack returns false,
        // the other side has its own track for that channel, and that one stays.
        for (const AnimationClip::Track& track : std::vector(_clip.tracks)) {
            const std::string opposite = OppositeName(_pieces[track.piece].name);
            if (opposite.empty()) continue;
            // Reflection across the plane x = 0 reverses x and the turns about y and z; y, z and
            // the turn about x keep their sign.
            const bool flips =
                track.channel == channel::X || track.channel == channel::TURN_Y || track.channel == channel::TURN_Z;
            AddTrack(opposite, track.channel, track.curve.Echo(flips ? -1 : 1, delay));
        }
    }

    std::vector<Piece>& _pieces;
    ContentReader _reader;
    AnimationClip _clip;
};

}  // namespace

float ReadKeyNumber(const ContentNode& node) {
    const std::optional<float> number = Parse<float>(node.Key());
    if (!number || !std::isfinite(*number)) node.Fail(fmt::format("'{}' is not a number", node.Key()));
    return *number;
}

AnimationClip ReadClip(const ContentNode& node, std::vector<AnimationSet::Piece>& pieces) {
    return ClipReader(pieces).Read(node);
}

}  // namespace engine::detail
