#pragma once

#include <functional>
#include <string>

#include "engine/canvas/events/pointer.h"
#include "engine/canvas/text.h"
#include "engine/core/event.h"

namespace VeltoEngine {

/// Turns a tap on a <link=id> of a text into a call with the id, which by default opens it as a web address.
class HyperlinkHandler : public engine::UiElement, public engine::IPointerHandler {
public:
    using OpenUrlFunction = std::function<void(const std::string& link)>;

    static constexpr const char* LOG_TAG = "[HyperlinkHandler] ";

    /// For every handler. An empty function restores the browser.
    static void SetOpenURLFunction(OpenUrlFunction openUrlFunc) { _sOpenUrlOverride = std::move(openUrlFunc); }

    /// The text on the same object, unless content named another.
    engine::Ref<engine::Text> _pText();
    /// What a text on a world canvas is seen through.
    engine::Ref<engine::Camera> _pCamera() const;

    void OnPointerClick(engine::PointerEvent& event) override;
    void HandleLink(const std::string& link);
    static void DefaultHandleLink(const std::string& link);

    /// While this has subscribers, they alone get the links.
    engine::Event<const std::string&> _OnHandleLink;

protected:
    virtual void OnHandleLink(const std::string& link) { DefaultHandleLink(link); }

private:
    static inline OpenUrlFunction _sOpenUrlOverride;

    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Camera> _uiCameraOverride;

    BOOST_DESCRIBE_CLASS(HyperlinkHandler, (engine::UiElement), (), (), (_text, _uiCameraOverride))
};

}  // namespace VeltoEngine
