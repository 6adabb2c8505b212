#pragma once

#include <optional>
#include <string>

#include "framework/startup/initialisation_object.h"

/// Start parameters that a hosting web page can pass. This platform has none.
class BootParams {
public:
    static std::optional<std::string> GetBootParam(std::string_view /*value*/, bool /*doValidate*/) { return {}; }
    /// Decodes a URL. One that is not a web address is taken to be relative to the game's content.
    static std::string ValidateURL(std::string_view url);
};

/// The start-up job that would fetch those parameters, and so finishes at once.
class WebGLBootParams : public InitialisationObject {
private:
    static constexpr const char* DEFAULT_EDITOR_BOOT_PARAMS = "lang=EN";

    void OnCreate() override;
    void startInitialising() override { _currentState = InitialisationState::FINISHED; }

    std::string _editorBootParams = DEFAULT_EDITOR_BOOT_PARAMS;

    BOOST_DESCRIBE_CLASS(WebGLBootParams, (InitialisationObject), (), (), (_editorBootParams))
};
