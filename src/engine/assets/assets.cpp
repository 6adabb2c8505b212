/*
 * Answers requests for content by name, mostly as a thin layer over the shared Library, which
 * supplies parsed files, assets and templates. Loads that may meet a mistake run inside
 * OrLogMistake, so their callers get an empty result; LoadContent does not, and lets the error
 * out. File lookups walk paths::ContentFolders() in order and take the first match, so a file in
 * an earlier folder hides its namesake in a later one.
 */
#include "engine/assets/assets.h"

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <set>
#include <system_error>

#include "engine/assets/content_reader.h"
#include "engine/assets/library.h"
#include "engine/assets/object_builder.h"
#include "engine/math/color.h"
#include "engine/scene/world.h"
#include "engine/system/paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using detail::Library;

// The name is judged before the keys, and "objects" before "entries", so a file with both is
// checked as a scene.
void CheckFile(std::string_view name) {
    const ContentNode& file = LoadContent(name);
    if (name == "palette") {
        ContentReader().Read<std::map<std::string, Color>>(file);
    } else if (name.starts_with("scenes/") || file["objects"]) {
        // Built only to bring out its mistakes, then destroyed at once so that nothing stays in
        // the world.
        detail::World::Get().DestroyNow({detail::BuildScene(file)});
    } else if (file["entries"]) {
        for (const ContentNode& entry : file["entries"].Items()) {
            Library::Get().NamedAsset(fmt::format("{}#{}", name, entry.Key()));
        }
    } else {
        Library::Get().AssetOrTemplate(name);
    }
}

}  // namespace

std::string Asset::ToString() const {
    return fmt::format("{} ({})", _name, Type().name);
}

Ref<Asset> detail::LoadAsset(std::string_view name, const std::type_info& wanted, bool (*fits)(Asset&)) {
    const Ref<Asset> asset = OrLogMistake([&] { return Ref(Library::Get().NamedAsset(name)); });
    // An asset of the wrong type is still returned; the As<T>() in the LoadAsset template is what
    // turns it into null.
    if (asset && !fits(*asset)) LogError("{} is not a {}", asset->ToString(), TypeName(wanted));
    return asset;
}

Ref<Object> detail::LoadResource(std::string_view name) {
    const std::string path = fmt::format("resources/{}", name);
    if (!FindContentFile(path + ".yaml")) return nullptr;
    return OrLogMistake([&] { return Ref(Library::Get().AssetOrTemplate(path)); });
}

Ref<SceneObject> LoadTemplate(std::string_view name) {
    return detail::OrLogMistake([&] { return Ref(Library::Get().Template(name)); });
}

std::optional<std::string> LoadTextResource(std::string_view name) {
    const auto path = FindContentFile(fmt::format("resources/{}.txt", name));
    if (!path) return std::nullopt;
    std::ifstream stream(*path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

const ContentNode& LoadContent(std::string_view name) {
    return Library::Get().File(name);
}

std::optional<fs::path> FindContentFile(std::string_view relativePath) {
    for (const fs::path& folder : paths::ContentFolders()) {
        std::error_code ignored;
        // With an error code, a folder that cannot be searched counts as not having the file
        // instead of throwing.
        if (fs::is_regular_file(folder / relativePath, ignored)) return folder / relativePath;
    }
    return std::nullopt;
}

std::string WhyContentFileFails(std::string_view relativePath) {
    for (const fs::path& folder : paths::ContentFolders()) {
        // The first step on the way that this user may not go through, from the root, since what shuts the content
        // out may lie above its folder; or the file itself.
        const fs::path file = folder / relativePath;
        fs::path step;
        for (const fs::path& part : file) {
            step /= part;
            // Folders need the right to be passed through, the file itself the right to be read.
            // For /a/b.yaml the steps are /, /a and /a/b.yaml.
            if (access(step.c_str(), step == file ? R_OK : X_OK) == 0) continue;
            const int denial = errno;
            // Any other error, such as a step that does not exist, ends this folder's walk, and
            // the next folder is tried.
            if (denial != EACCES && denial != EPERM) break;
            return fmt::format("'{}' {}: {} at {}", relativePath, UNREADABLE_CONTENT,
                               std::error_code(denial, std::generic_category()).message(), step.string());
        }
    }
    return fmt::format("there is no file '{}'", relativePath);
}

std::vector<std::string> ListContent(std::string_view folder) {
    std::set<std::string> names;
    for (const fs::path& root : paths::ContentFolders()) {
        std::error_code absent;
        for (const fs::path& path : fs::recursive_directory_iterator(root / folder, absent)) {
            // Under the root /c, /c/scenes/a.yaml is listed as "scenes/a"; the set keeps one of a
            // name found under several roots.
            if (path.extension() == ".yaml") names.insert(path.lexically_relative(root).replace_extension());
        }
    }
    return {names.begin(), names.end()};
}

bool CheckContent(std::string_view name) {
    return detail::OrLogMistake([&] {
        CheckFile(name);
        return true;
    });
}

std::vector<Ref<Asset>> LoadedAssets() {
    return Library::Get().Assets();
}

}  // namespace engine
