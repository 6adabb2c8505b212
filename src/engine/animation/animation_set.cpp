/*
 * Loads an animation set from content and looks up its clips and parameters by linear search.
 * Reading runs in a fixed order, since later parts refer to earlier ones.
 */
#include "engine/animation/animation_set.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/animation_reader.h"
#include "engine/assets/assets.h"
#include "engine/assets/content_reader.h"

namespace engine {

ENGINE_REGISTER(AnimationSet);

const AnimationClip* AnimationSet::FindClip(std::string_view name) const {
    const auto found = std::ranges::find(_clips, name, &AnimationClip::name);
    return found == _clips.end() ? nullptr : &*found;
}

int AnimationSet::FindParameter(int hash) const {
    const auto found = std::ranges::find(_parameters, hash, &AnimatorParameter::hash);
    return found == _parameters.end() ? AnimatorState::NO_PARAMETER : static_cast<int>(found - _parameters.begin());
}

void AnimationSet::ReadContent(const ContentNode& node, ContentReader& /*reader*/) {
    node.AllowKeys({"asset", "include", "clips", "parameters", "layers"});
    const auto addClips = [this](const ContentNode& clips) {
        for (const ContentNode& clip : clips.Items()) {
            // Looks at the clips read so far, included ones too, so a set cannot replace an
            // included clip by one of the same name.
            if (FindClip(clip.Key())) clip.Fail(fmt::format("there already is a clip '{}'", clip.Key()));
            // The clips share one list of pieces, so a track's index means the same piece in each
            // of them.
            _clips.push_back(detail::ReadClip(clip, _pieces));
        }
    };
    for (const ContentNode& name : node["include"].Items()) addClips(LoadContent(name.Text()).Require("clips"));
    addClips(node["clips"]);
    for (const ContentNode& each : node["parameters"].Items()) _parameters.push_back(detail::ReadParameter(each));
    // Comes last, because a layer is read against the finished clips and parameters. A pointer
    // from FindClip would also not outlast further growth of _clips.
    for (const ContentNode& each : node["layers"].Items()) _layers.push_back(detail::ReadLayer(each, *this));
}

}  // namespace engine
