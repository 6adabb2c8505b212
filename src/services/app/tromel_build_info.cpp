/*
 * Parses the build's text into two parallel lists, keys and values, where equal positions belong
 * together. Each query goes through GetVar, which loads the resource if nothing has been parsed
 * yet and then searches the keys in order.
 */
#include "services/app/tromel_build_info.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/render/display/screen.h"
#include "engine/text/number_text.h"
#include "engine/text/string_helpers.h"

void TromelBuildInfo::Initialize() {
    // A missing resource is parsed as empty text, which still sets data, so the load is not tried
    // again.
    if (!data) Initialize(engine::LoadTextResource("BuildInfo").value_or(""));
}

void TromelBuildInfo::Initialize(std::string text) {
    keys.clear();
    values.clear();
    for (const std::string& line : engine::Split(engine::ReplaceAll(text, "\r\n", "\n"), '\n')) {
        const std::vector<std::string> pieces = engine::Split(line, '=');
        keys.push_back(pieces[0]);
        // "A=B=C" gives the key A and the value B, and a line without '=' gets an empty value.
        // Both lists grow on every line to stay in step.
        values.push_back(pieces.size() > 1 ? pieces[1] : "");
    }
    data = std::move(text);
}

std::string TromelBuildInfo::GetVar(std::string_view key, std::string defaultValue) {
    Initialize();
    const size_t index = std::ranges::find(keys, key) - keys.begin();
    // A key that isn't found gives an index equal to the size, so that test must come before
    // values is read.
    return index == keys.size() || values[index].empty() ? defaultValue : values[index];
}

std::string TromelBuildInfo::GetDefine(std::string_view partialKey, std::string defaultValue) {
    for (const std::string& symbol : engine::Split(_pDefines(), ' ')) {
        // For "LEVEL_", the symbol "LEVEL_3" gives "3".
        if (symbol.find(partialKey) != std::string::npos) return symbol.substr(partialKey.size());
    }
    return defaultValue;
}

std::vector<std::string> TromelBuildInfo::GetLanguages(std::string defaultLang) {
    std::vector<std::string> languages = _pLanguages();
    if (languages.empty()) languages.push_back(std::move(defaultLang));
    return languages;
}

bool TromelBuildInfo::_pSplitApk() {
    return engine::EqualsIgnoreCase(engine::Trim(GetVar("SPLIT_APK", "false")), "true");
}

bool TromelBuildInfo::_pWantAab() {
    return engine::EqualsIgnoreCase(_pExportFormat(), "aab");
}

bool TromelBuildInfo::_pWantBitcode() {
    return engine::EqualsIgnoreCase(_pExportFormat(), "bitcode");
}

std::vector<std::string> TromelBuildInfo::_pLanguages() {
    const std::string languages = GetVar("LANGS", "");
    return languages.empty() ? std::vector<std::string>() : engine::Split(languages, '|');
}

int TromelBuildInfo::_pWidth() {
    // Text that doesn't parse as a number falls back to the screen just as a missing entry does.
    if (_width == NOT_READ) _width = engine::Parse<int>(GetVar("WIDTH", "")).value_or(engine::screen::Width());
    return _width;
}

int TromelBuildInfo::_pHeight() {
    if (_height == NOT_READ) _height = engine::Parse<int>(GetVar("HEIGHT", "")).value_or(engine::screen::Height());
    return _height;
}

std::optional<AppVersionFacade::Version> AppVersionFacade::_pAppVersion() {
    Version version;
    for (const std::string& piece : engine::Split(_pAppVersionString(), '.')) {
        const std::optional<int> number = engine::Parse<int>(piece);
        if (!number || *number < 0) return std::nullopt;
        version.push_back(*number);
    }
    // "1.4.2" gives {1, 4, 2}. The default bundle version, "0", has a single number and so gives
    // none.
    if (version.size() < 2 || version.size() > 4) return std::nullopt;
    return version;
}
