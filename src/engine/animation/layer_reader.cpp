/*
 * Reads one animator layer and the parameters that steer it, resolving the names in the content to
 * indices. Clips, pieces and parameters are looked up in the set, so they must be in it before
 * ReadLayer runs. Within a layer the states are read before the transitions, because StateIndex
 * searches the states read so far. An unknown name fails on the node that used it. A parameter is
 * kept as the hash of its name, and a condition finds it by hashing the same text.
 */
#include <algorithm>
#include <iterator>
#include <sstream>

#include <fmt/format.h>

#include "engine/animation/animation_reader.h"
#include "engine/assets/content_reader.h"

namespace engine::detail {
namespace {

using Condition = AnimatorTransition::Condition;
using Kind = AnimatorParameter::Kind;

// Used when a transition has no "fade"; a written 0 switches at once.
constexpr float DEFAULT_FADE_SECONDS = 0.15f;

// The position in this table has no meaning of its own: the result of IndexOf only picks the same
// pair again.
constexpr std::pair<std::string_view, Kind> KINDS[] = {
    {"float", Kind::FLOAT}, {"int", Kind::INT}, {"bool", Kind::BOOL}, {"trigger", Kind::TRIGGER}};

constexpr std::pair<std::string_view, Condition::Test> TESTS[] = {{"==", Condition::Test::EQUAL},
                                                                  {"!=", Condition::Test::NOT_EQUAL},
                                                                  {">", Condition::Test::ABOVE},
                                                                  {"<", Condition::Test::BELOW}};

/// The index of the item whose `name` is `wanted`.
template <class Items, class Name>
int IndexOf(const Items& items, Name name, std::string_view wanted, const ContentNode& where, std::string_view what) {
    const auto found = std::ranges::find(items, wanted, name);
    if (found == std::end(items)) where.Fail(fmt::format("there is no {} '{}'", what, wanted));
    return static_cast<int>(found - std::begin(items));
}

/// A single text stands for a list of one.
std::span<const ContentNode> OneOrMany(const ContentNode& node) {
    // The span points at the caller's node without copying it, so the node has to outlive the
    // span.
    return node.IsScalar() ? std::span(&node, 1) : node.Items();
}

std::unique_ptr<StateCallback> ReadCallback(const ContentNode& node) {
    const TypeInfo* type = FindType(node.Key());
    // The type must exist, be creatable and derive from StateCallback; the last of these makes the
    // static_cast below valid.
    if (!type || !type->createObject || !type->IsA(TypeOf<StateCallback>())) {
        node.Fail(fmt::format("'{}' is not a state callback", node.Key()));
    }
    std::unique_ptr<StateCallback> callback(static_cast<StateCallback*>(type->createObject().release()));
    // A callback listed without a value keeps its fields as they were created.
    if (node) ContentReader().ReadFields(node, ViewOf(*callback));
    return callback;
}

class LayerReader {
public:
    explicit LayerReader(const AnimationSet& set) : _set(set) {}

    AnimatorLayer Read(const ContentNode& node) {
        node.AllowKeys({"mask", "states", "transitions"});
        // One entry for each piece of the set, in the same order, since Rig looks the mask up by
        // piece index. Without "mask" all are 1; with it, only the pieces it lists.
        _layer.mask.assign(_set.Pieces().size(), node["mask"] ? 0 : 1);
        for (const ContentNode& piece : node["mask"].Items()) {
            _layer.mask[IndexOf(_set.Pieces(), &AnimationSet::Piece::name, piece.Text(), piece, "animated piece")] = 1;
        }
        for (const ContentNode& state : node.Require("states").Items()) _layer.states.push_back(ReadState(state));
        if (_layer.states.empty()) node.Fail("a layer needs a state");
        for (const ContentNode& each : node["transitions"].Items()) _layer.transitions.push_back(ReadTransition(each));
        // Empties the reader, which therefore serves for one layer only.
        return std::move(_layer);
    }

private:
    int ClipIndex(const ContentNode& node) const {
        return IndexOf(_set.Clips(), &AnimationClip::name, node.Text(), node, "clip");
    }

    int StateIndex(const ContentNode& node) const {
        return IndexOf(_layer.states, &AnimatorState::name, node.Text(), node, "state");
    }

    int ParameterIndex(std::string_view name, const ContentNode& where) const {
        const int index = _set.FindParameter(ParameterHash(name));
        if (index == AnimatorState::NO_PARAMETER) where.Fail(fmt::format("there is no parameter '{}'", name));
        return index;
    }

    AnimatorState ReadState(const ContentNode& node) {
        AnimatorState state;
        state.name = node.Key();
        // The short form "Idle: idle" makes a state with one clip and default settings.
        if (node.IsScalar()) {
            state.clips.push_back({0, ClipIndex(node)});
            return state;
        }
        node.AllowKeys({"clip", "blend", "clips", "speed", "fadeIn", "stagger", "callbacks"});
        // Either key leads to ReadBlend, which requires both, so a blend without clips or clips
        // without a blend fails.
        if (node["blend"] || node["clips"]) {
            ReadBlend(node, state);
        } else if (node["clip"]) {
            state.clips.push_back({0, ClipIndex(node["clip"])});
        }
        // A speed below 0 becomes 0, so that it cannot turn the state's phase backwards.
        state.speed = std::max(0.0f, _reader.ReadOr(node["speed"], state.speed));
        state.fadeInSeconds = _reader.ReadOr(node["fadeIn"], state.fadeInSeconds);
        state.isStaggered = _reader.ReadOr(node["stagger"], state.isStaggered);
        for (const ContentNode& each : node["callbacks"].Items()) state.callbacks.push_back(ReadCallback(each));
        return state;
    }

    void ReadBlend(const ContentNode& node, AnimatorState& state) const {
        state.blendParameter = ParameterIndex(node.Require("blend").Text(), node);
        for (const ContentNode& point : node.Require("clips").Items()) {
            const float threshold = ReadKeyNumber(point);
            // Rising thresholds let LayerPlayer::ClipsOf stop at the first point that lies above
            // the blend value.
            if (!state.clips.empty() && threshold <= state.clips.back().threshold) point.Fail("thresholds must rise");
            state.clips.push_back({threshold, ClipIndex(point)});
        }
    }

    AnimatorTransition ReadTransition(const ContentNode& node) {
        node.AllowKeys({"from", "to", "when", "after", "wait", "fade"});
        AnimatorTransition transition;
        for (const ContentNode& from : OneOrMany(node.Require("from"))) {
            // "any" adds nothing, because LayerPlayer takes an empty list to mean from any state.
            if (from.Text() != "any") transition.from.push_back(StateIndex(from));
        }
        transition.to = StateIndex(node.Require("to"));
        for (const ContentNode& each : OneOrMany(node["when"])) {
            const Condition& condition = transition.conditions.emplace_back(ReadCondition(each));
            // One trigger among the conditions is enough. It lets a transition from any state
            // restart its own target.
            transition.needsTrigger |= _set.Parameters()[condition.parameter].kind == Kind::TRIGGER;
        }
        transition.afterPhase = _reader.ReadOr(node["after"], 0.0f);
        transition.waitSeconds = _reader.ReadOr(node["wait"], 0.0f);
        transition.fadeSeconds = _reader.ReadOr(node["fade"], DEFAULT_FADE_SECONDS);
        return transition;
    }

    /// "Name", "not Name" or "Name > 0.5".
    Condition ReadCondition(const ContentNode& node) const {
        std::istringstream text(node.Text());
        // Words are split at blanks, so "Speed>0.5" is a single word and is looked up as a
        // parameter of that name.
        const std::vector<std::string> words{std::istream_iterator<std::string>(text), {}};
        // A bare name means "not 0", which fits bools and triggers alike; "not Name" below is its
        // opposite.
        if (words.size() == 1) return {ParameterIndex(words[0], node), Condition::Test::NOT_EQUAL, 0};
        if (words.size() == 2 && words[0] == "not") return {ParameterIndex(words[1], node), Condition::Test::EQUAL, 0};

        // Any other count of words, or a third word that is not a number, gives no value and fails
        // on the next line.
        const std::optional<float> value = words.size() == 3 ? Parse<float>(words[2]) : std::nullopt;
        if (!value) node.Fail(fmt::format("'{}' is not a condition", node.Text()));
        const int test = IndexOf(TESTS, &std::pair<std::string_view, Condition::Test>::first, words[1], node, "test");
        return {ParameterIndex(words[0], node), TESTS[test].second, *value};
    }

    const AnimationSet& _set;
    ContentReader _reader;
    AnimatorLayer _layer;
};

}  // namespace

AnimatorParameter ReadParameter(const ContentNode& node) {
    const int kind = IndexOf(KINDS, &std::pair<std::string_view, Kind>::first, node.Text(), node, "kind of parameter");
    return {ParameterHash(node.Key()), KINDS[kind].second};
}

AnimatorLayer ReadLayer(const ContentNode& node, const AnimationSet& set) {
    return LayerReader(set).Read(node);
}

}  // namespace engine::detail
