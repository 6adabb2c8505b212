/*
 * A click is carried from the screen through the text's rectangle and layout to a link index, then
 * to the link's id, which goes to the subscribers or else to an overridable method that by default
 * opens it.
 */
#include "ui/widgets/hyperlink_handler.h"

#include "engine/canvas/text/rich_text.h"
#include "engine/canvas/text/text_layout.h"
#include "engine/reflection/type_of.h"
#include "engine/render/camera.h"
#include "engine/system/device.h"
#include "ui/framework/screen_facade.h"

namespace VeltoEngine {

ENGINE_REGISTER(HyperlinkHandler);

engine::Ref<engine::Text> HyperlinkHandler::_pText() {
    if (!_text) _text = GetComponent<engine::Text>();
    return _text;
}

engine::Ref<engine::Camera> HyperlinkHandler::_pCamera() const {
    if (_uiCameraOverride) return _uiCameraOverride;
    const auto screens = Facades<ScreenFacade>::Instance();
    return screens ? screens->_pMainUICamera() : nullptr;
}

void HyperlinkHandler::OnPointerClick(engine::PointerEvent& event) {
    const engine::Text& text = *_pText();
    const auto world = text.GetRect().ScreenToWorld(event.position, _pCamera());
    if (!world) return;
    const engine::Vec2 local = text.GetTransform().InverseTransformPoint(*world);
    // The layout is asked relative to the rectangle's minimum corner: a hit at (10, 5), where that
    // corner is (-50, -20), is looked up at (60, 25).
    const int link = text.Layout().LinkAt(local - text.GetRect().LocalRect().Min());
    if (link >= 0) HandleLink(engine::RichText::Parse(text.GetText()).links.at(link));
}

void HyperlinkHandler::HandleLink(const std::string& link) {
    _OnHandleLink.Count() > 0 ? _OnHandleLink.Raise(link) : OnHandleLink(link);
}

void HyperlinkHandler::DefaultHandleLink(const std::string& link) {
    _sOpenUrlOverride ? _sOpenUrlOverride(link) : engine::device::OpenUrl(link);
}

}  // namespace VeltoEngine
