#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/animation/state_machine.h"
#include "engine/assets/asset.h"

namespace engine {

class ContentNode;
class ContentReader;

/// The clips of one kind of object and, for an Animator, the states that play them. See docs/content/animation.md.
class AnimationSet : public Asset {
public:
    /// A name that tracks address, and which of its properties any clip changes. The empty name is the object itself.
    struct Piece {
        std::string name;
        bool moves = false;
        bool turns = false;
        bool scales = false;
        bool fades = false;
    };

    const std::vector<Piece>& Pieces() const { return _pieces; }
    const std::vector<AnimationClip>& Clips() const { return _clips; }
    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorLayer>& Layers() const { return _layers; }

    /// Null when there is none.
    const AnimationClip* FindClip(std::string_view name) const;
    /// An index into Parameters, or AnimatorState::NO_PARAMETER.
    int FindParameter(int hash) const;

    void ReadContent(const ContentNode& node, ContentReader& reader);

private:
    std::vector<Piece> _pieces;
    std::vector<AnimationClip> _clips;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorLayer> _layers;

    BOOST_DESCRIBE_CLASS(AnimationSet, (), (), (), ())
};

}  // namespace engine
