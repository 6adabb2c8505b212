/*
 * Resolves URLs against the game's content folder, and keeps the boot parameter job's object alive
 * across scene loads.
 */
#include "framework/startup/boot_params.h"

#include "engine/net/url.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene_object.h"
#include "engine/system/paths.h"
#include "engine/text/string_helpers.h"

ENGINE_REGISTER(WebGLBootParams);

std::string BootParams::ValidateURL(std::string_view url) {
    static const std::string PREPEND_FILE_PATH = "file:///";
    static const std::string FULL_DATA_PATH = PREPEND_FILE_PATH + engine::paths::Content().string();
    std::string decoded = engine::UnescapeUrl(url);
    if (decoded.starts_with("http")) return decoded;
    return engine::ReplaceAll(FULL_DATA_PATH, "%20", " ") + '/' + decoded;
}

void WebGLBootParams::OnCreate() {
    InitialisationObject::OnCreate();
    Owner().KeepAcrossLoads();
}
