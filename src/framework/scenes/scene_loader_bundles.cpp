// SceneLoader's way of loading from a bundle file.

#include "engine/assets/assets.h"
#include "engine/system/files.h"
#include "engine/system/paths.h"
#include "framework/scenes/scene_loader.h"
#include "storage/downloads/download_request.h"
#include "storage/downloads/global_download_queue.h"
#include "storage/file_helper.h"

namespace {

// Relative path, the same under both roots: level "Cave" gives "Android/Cave" followed by the
// bundle file type.
std::string BundleFileOf(const std::string& levelName) {
    return fmt::format("{}/{}{}", SceneLoader::GetPlatformFolder(), levelName,
                       DownloadRequest::ASSET_BUNDLE_MOBILE_FILETYPE);
}

// A request that the queue has not started yet counts as not ended, or the wait would stop before
// the download began. Any status beyond these two ends the wait, failures included.
bool HasEnded(const DownloadRequest& download) {
    const DownloadStatus status = download._pCurrentStatus();
    return status != DownloadStatus::NOT_DOWNLOADING && status != DownloadStatus::DOWNLOADING;
}

}  // namespace

// If the content lookup finds nothing, this still returns the path where the file would lie, so a
// caller has to check that it exists.
std::string SceneLoader::streamingFilePath() const {
    const std::string file = BundleFileOf(levelName);
    return engine::FindContentFile(file).value_or(engine::paths::Content() / file);
}

std::string SceneLoader::persistantFilePath() const {
    return engine::paths::Data() / BundleFileOf(levelName);
}

bool SceneLoader::AttemptLoadBundle() {
    // The first file that exists wins, so a bundle in the data folder is used only when the
    // content has none for this level.
    for (const std::string& path : {streamingFilePath(), persistantFilePath()}) {
        if (!engine::files::FileExists(path)) continue;
        Log("Loading scene from file.");
        StartRoutine(LoadSceneBundleAsync(CurrentRequest(), path));
        return true;
    }
    Log("Unable to find scene bundle at path [" + streamingFilePath() + "]");
    Log("Could not load level bundle");
    return false;
}

engine::Routine SceneLoader::LoadSceneBundleAsync(Request request, std::string path) {
    const std::string url = FileHelper::AddLocalFileUrlScheme(path);
    Log("Retrieving [" + url + "]");
    const auto download = std::make_shared<DownloadRequest_LocalOnly>();
    download->requestUrl(url);
    // Left alone, a local request would look only for a cached copy that is named after the URL.
    download->localFilePath = path;
    download->SetAssetType(EDownloadAssetType::ASSET_BUNDLE);
    GlobalDownloadQueue::_pInstance()->Download(download);
    while (!HasEnded(*download)) co_await engine::NextFrame();

    // Storing the bundle in the request keeps it alive through the load, makes LoadAndRecord()
    // load from it, and spares the game from quitting if the scene fails.
    request.bundle = download->_pAssetBundle();
    // The status alone is not enough: with a null bundle, the request would pass for one of the
    // game's own scenes.
    if (download->_pCurrentStatus() == DownloadStatus::SUCCEEDED && request.bundle) {
        Log("SceneLoader: Level loaded from file. Loading scene");
        // No check of the attempt number is needed here, because LoadLevelAsync() drops a
        // superseded request before it loads anything.
        StartRoutine(LoadLevelAsync(request));
    } else {
        Log("Unable to download: " + url);
        // After a newer attempt, the pending completion belongs to that one and must not be failed
        // by this download.
        if (request.attempt == _attempt) SafeCallOnLoadCompleteAction(false);
    }
}
