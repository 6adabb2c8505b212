#pragma once

#include <string_view>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
}

/// A piece of text at a point in the world, square to a camera's view, for this frame only. The template comes from
/// the "DebugFloatingText" resource.
class DebugFloatingText : public engine::Component {
public:
    static constexpr const char* LOG_TAG = "[DebugFloatingText] ";

    /// Places a text from the pool at `position`, moved by `camSpaceOffset` along the camera's axes (and times its
    /// scale) when a camera is given. It goes back to the pool at the end of the frame. Does nothing when the pool has
    /// no template.
    static void Draw(engine::Vec3 position, engine::Vec3 camSpaceOffset, std::string_view text, engine::Color colour,
                     engine::Ref<engine::Transform> cameraTrans = nullptr);

    void SetText(std::string_view newText);
    void SetColour(engine::Color newColour);
    /// Faces a new camera at once; the same camera again changes nothing.
    void SetCamera(engine::Ref<engine::Transform> newCameraTrans);
    /// Lies parallel to the camera's view, its up along the camera's up. Nothing without a camera.
    void FaceCamera();

    engine::Ref<engine::Text> _pUiText() const { return _uiText; }
    engine::Ref<engine::Transform> _pCameraTrans() const { return _cameraTrans; }

private:
    /// After the frame's updates, so that it follows a camera that has moved.
    void OnLateFrame() override;

    engine::Ref<engine::Text> _uiText;
    engine::Ref<engine::Transform> _cameraTrans;

    BOOST_DESCRIBE_CLASS(DebugFloatingText, (engine::Component), (), (), (_uiText, _cameraTrans))
};
