/*
 * Loads content on first request and hands out the same object afterwards, until Clear. A name
 * such as `a/b#c` means the entry `c` of the file `a/b`. Named and inline assets alike are made by
 * ReadAsset, which lists an asset before filling it, so one handed out in the middle of a load may
 * still be unfinished. `_assets` owns the finished assets, while the lookup tables hold Refs to
 * them.
 */
#include "engine/assets/library.h"

#include <unistd.h>

#include "engine/assets/content_reader.h"
#include "engine/assets/content_text.h"
#include "engine/assets/object_builder.h"
#include "engine/core/lasting.h"
#include "engine/reflection/type_registry.h"

namespace engine::detail {
namespace {

std::string_view FileOf(std::string_view name) {
    return name.substr(0, name.find('#'));
}

const TypeInfo& ClassNamed(const ContentNode& name) {
    const TypeInfo* type = FindType(name.Text());
    if (!type) name.Fail(fmt::format("unknown asset class '{}'", name.Text()));
    return *type;
}

}  // namespace

Library& Library::Get() {
    return Lasting<Library>();
}

// A file that fails is not cached and is tried again at the next request. The returned reference
// stays good while other files are added, since std::map does not move its nodes.
const ContentNode& Library::File(std::string_view name, const ContentNode& from) {
    if (const auto cached = _files.find(name); cached != _files.end()) return cached->second;
    const std::string relativePath = fmt::format("{}.yaml", name);
    const auto path = FindContentFile(relativePath);
    if (!path || access(path->c_str(), R_OK) != 0) from.Fail(WhyContentFileFails(relativePath));
    return _files.emplace(name, ContentNode::ParseFile(*path)).first->second;
}

Asset& Library::NamedAsset(std::string_view name, const ContentNode& from) {
    // A Ref left empty by a failed load does not count as cached, so the asset is read anew.
    if (const auto cached = _assetsByName.find(name); cached != _assetsByName.end() && cached->second) {
        return *cached->second;
    }

    const ContentNode& file = File(FileOf(name), from);
    const ContentNode& blamed = from ? from : file;
    if (!file["asset"]) blamed.Fail(fmt::format("'{}' is not an asset", name));
    const TypeInfo& type = ClassNamed(file["asset"]);
    if (name == FileOf(name)) return ReadAsset(std::string(name), type, file);

    const ContentNode& entry = file["entries"][name.substr(name.find('#') + 1)];
    if (!entry) blamed.Fail(fmt::format("there is no entry '{}'", name));
    return ReadAsset(std::string(name), entry["asset"] ? ClassNamed(entry["asset"]) : type, entry);
}

Asset& Library::InlineAsset(const ContentNode& fields, const std::type_info& defaultClass) {
    std::string place = fields.Location();
    for (auto [each, end] = _inlineAssets.equal_range(place); each != end; ++each) {
        // Assets written on one line share a place, and a file read again may hold something else
        // there, so the content decides.
        if (each->second.first == fields) return *each->second.second;
    }
    const TypeInfo& type = fields["asset"] ? ClassNamed(fields["asset"]) : TypeById(defaultClass);
    Asset& asset = ReadAsset(place, type, fields);
    _inlineAssets.emplace(std::move(place), std::pair(fields, Ref<Asset>(asset)));
    return asset;
}

Asset& Library::ReadAsset(std::string name, const TypeInfo& type, const ContentNode& fields) {
    std::unique_ptr<Object> made = type.createObject ? type.createObject() : nullptr;
    if (!dynamic_cast<Asset*>(made.get())) fields.Fail(fmt::format("{} is not a registered asset class", type.name));
    std::unique_ptr<Asset> asset(static_cast<Asset*>(made.release()));

    // Listed before it is read, so that assets may refer to each other. If reading fails, the Ref goes empty.
    _assetsByName[name] = *asset;
    asset->_name = std::move(name);
    // This reader has no holder, so a reference to a scene object fails.
    ContentReader().Read(fields, ViewOf(*asset));
    try {
        asset->OnLoaded();
    } catch (const ContentError&) {
        // It already names its own place, and wrapping it would blame this asset for a mistake
        // that may lie in another file.
        throw;
    } catch (const std::exception& error) {
        fields.Fail(LoadFailureText(error));
    }
    return *_assets.emplace_back(std::move(asset));
}

SceneObject& Library::Template(std::string_view name, const ContentNode& from) {
    Ref<SceneObject>& root = _templates[std::string(name)];
    // The map slot itself is passed, because BuildTemplate fills it before reading fields. A
    // template that refers back to this one then finds it instead of building it again.
    if (!root) BuildTemplate(name, from, root);
    return *root;
}

Object& Library::AssetOrTemplate(std::string_view name, const ContentNode& from) {
    if (File(FileOf(name), from)["asset"]) return NamedAsset(name, from);
    return Template(name, from);
}

std::vector<Ref<Asset>> Library::Assets() const {
    std::vector<Ref<Asset>> assets;
    for (const auto& asset : _assets) assets.emplace_back(*asset);
    return assets;
}

// References returned earlier by File and NamedAsset dangle after this.
void Library::Clear() {
    *this = {};
}

}  // namespace engine::detail
