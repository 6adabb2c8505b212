#pragma once

#include <optional>
#include <string>

#include "engine/scene/scene_object.h"

namespace engine {

class ContentNode;
class ContentReader;

/// A call set up in content, such as what a button does: `{target: /, call: OnBuyPressed, argument: 2}`, or just
/// `OnBuyPressed` for the nearest object, from the holder up, that has it. The function is one that a component of
/// the target describes; loading checks that it exists.
class BoundCall {
public:
    /// False when content bound nothing.
    explicit operator bool() const { return !_call.empty(); }

    const std::string& FunctionName() const { return _call; }

    /// Calls the function with the argument from content, if it takes one. Does nothing when unbound.
    void Invoke() const;
    /// Calls a function that takes an object, as a reference or a Ref.
    void Invoke(Object& argument) const;

    void ReadContent(const ContentNode& node, ContentReader& reader);

private:
    Ref<Component> _target;
    std::string _call;
    std::string _argument;

    BOOST_DESCRIBE_CLASS(BoundCall, (), (), (), (_target, _call, _argument))
};

}  // namespace engine
