#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"

/// A sign in the world that offers an exchange. It faces the camera, and fades and grows in and out.
class SpeechBubble : public engine::Component {
public:
    enum class DisplayStatus { Hidden, Showing };
    BOOST_DESCRIBE_NESTED_ENUM(DisplayStatus, Hidden, Showing)

    /// While set, every bubble behaves as hidden.
    static void HideAll(bool hide) { _hideAll = hide; }

    engine::Ref<engine::Text> _pSourceText() const { return _srcText; }
    engine::Ref<engine::Text> _pDestinationText() const { return _destText; }
    void SetExchangeSourceSprite(engine::Ref<engine::Texture> exchange) { _srcImg->SetSprite(exchange); }

    void Show() { _displayStatus = DisplayStatus::Showing; }
    void Hide() { _displayStatus = DisplayStatus::Hidden; }
    DisplayStatus GetStatus() const { return _displayStatus; }

private:
    void OnCreate() override;
    void OnLateFrame() override;

    static inline bool _hideAll = false;

    /// The one on the same object, unless content names another.
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Image> _srcImg;
    engine::Ref<engine::Text> _srcText;
    engine::Ref<engine::Text> _destText;
    DisplayStatus _displayStatus = DisplayStatus::Hidden;

    BOOST_DESCRIBE_CLASS(SpeechBubble, (engine::Component), (), (),
                         (_canvasGroup, _srcImg, _srcText, _destText, _displayStatus))
};
