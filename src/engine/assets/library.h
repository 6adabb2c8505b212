#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace engine::detail {

/// The cache of parsed files, assets and templates. Unlike assets.h it throws ContentError, so that a mistake deep
/// in a chain of files is logged once, by whoever began the load. `from` is where the name was written, if anywhere.
class Library {
public:
    static Library& Get();

    const ContentNode& File(std::string_view name, const ContentNode& from = {});
    Asset& NamedAsset(std::string_view name, const ContentNode& from = {});
    /// An asset written out where it is used. Everything built from that one place shares it, also when its file is
    /// read again, as a scene bundle is at each load, so long as the place holds the same.
    Asset& InlineAsset(const ContentNode& fields, const std::type_info& defaultClass);
    SceneObject& Template(std::string_view name, const ContentNode& from = {});
    /// Whichever of the two the file holds.
    Object& AssetOrTemplate(std::string_view name, const ContentNode& from = {});

    std::vector<Ref<Asset>> Assets() const;
    void Clear();

private:
    Asset& ReadAsset(std::string name, const TypeInfo& type, const ContentNode& fields);

    std::map<std::string, ContentNode, std::less<>> _files;
    std::map<std::string, Ref<SceneObject>, std::less<>> _templates;
    std::map<std::string, Ref<Asset>, std::less<>> _assetsByName;
    /// By where each was written, so that a file of many finds each among the few written at the same place.
    std::unordered_multimap<std::string, std::pair<ContentNode, Ref<Asset>>> _inlineAssets;
    std::vector<std::unique_ptr<Asset>> _assets;
};

/// What `load` returns; or, when it meets a mistake in a file, nothing and one error line.
template <class Load>
auto OrLogMistake(Load load) -> decltype(load()) {
    try {
        return load();
    } catch (const ContentError& error) {
        LogError(error.what());
        return {};
    }
}

}  // namespace engine::detail
