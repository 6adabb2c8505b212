// The arbiter's debug page.
#include <fmt/format.h>

#include "debug/menu/velto_debug_menu.h"
#include "debug/menu/velto_debug_menu_button.h"
#include "engine/text/number_text.h"
#include "framework/boolean_state_requests.h"

std::shared_ptr<VeltoDebugMenu> BooleanStateRequests::CreateDebugMenu(std::string menuName) {
    auto page = std::make_shared<VeltoDebugMenu>(std::move(menuName), true);
    const engine::Ref<BooleanStateRequests> self = this;
    page->AddInfoTextFunction([self] { return self ? self->GetDebugText() : std::string(); }, false);
    page->AddButton(std::make_shared<VeltoDebugMenuButton>(*page, "Reset State", [self] {
        if (self) self->ResetState();
    }));
    return page;
}

std::string BooleanStateRequests::GetDebugText() {
    // Deciding first drops the requests of sources that have gone, so they are not listed.
    const bool desired = GetDesiredState();
    std::string text = fmt::format("Current State: {}\nDesired State: {}\nRequests:\n", engine::ToText(_getState()),
                                   engine::ToText(desired));
    for (const Request& request : _requests) {
        text += fmt::format("{}: {} ({})\n", request._source->ToString(), engine::ToText(request._state),
                            request._priority);
    }
    return text;
}
