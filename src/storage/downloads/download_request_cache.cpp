// DownloadRequest's local side: where copies lie, how they are written, and when they are too old.

#include "engine/system/files.h"
#include "engine/text/string_helpers.h"
#include "storage/downloads/download_headers.h"
#include "storage/downloads/download_request.h"
#include "storage/file_helper.h"

namespace {

using namespace std::string_view_literals;
namespace files = engine::files;

/// In this order. A zero byte would end the path early.
constexpr std::string_view URL_FILENAME_PARTS_TO_REPLACE[] = {"://", ".", "/", "?", "&", "=", "\0"sv};
constexpr std::string_view URL_FILENAME_REPLACEMENT = "_";

// The part file lies in the same folder, so the rename in CommitCache() stays beside its target.
// Derived file names hold no dot, so none of them can equal this one.
std::string Unfinished(const std::string& path) {
    return path + ".part";
}

/// Writes beside the file's place, and answers what went wrong.
std::optional<std::string> WriteAside(const std::string& path, std::string_view content) {
    try {
        files::Write(Unfinished(path), content);
        return std::nullopt;
    } catch (const std::filesystem::filesystem_error& error) {
        FileHelper::SafeDeleteFile(Unfinished(path));
        return error.code().message();
    }
}

}  // namespace

void DownloadRequest::requestUrl(const std::string& url) {
    // The copy allows for `url` being _rawURL itself, which std::exchange moves from. An equal URL
    // changes nothing, so setting it again does not run the _pOnParseUrl handlers.
    if (std::exchange(_rawURL, std::string(url)) != url) parseURL();
}

void DownloadRequest::dataPath(std::string folder) {
    // parseURL() appends the name directly, so "/data" must become "/data/".
    if (!folder.ends_with('/')) folder += '/';
    if (std::exchange(_dataPath, folder) != folder) parseURL();
}

void DownloadRequest::parseURL() {
    // Starts from the raw URL each time, so that the handlers' rewrites do not pile up. They run
    // before the names are derived, so the rewritten URL decides the file.
    _requestURL = _rawURL;
    _pOnParseUrl.Raise(_requestURL);
    fileName = GenerateFileNameFromURL(_requestURL);
    localFilePath = _dataPath + fileName;
    streamingFilePath = _streamingPath + fileName;
    _persistantHeaderInfoFilePath = makeLocalHeaderFilePath(localFilePath);
    _streamingHeaderInfoFilePath = makeLocalHeaderFilePath(streamingFilePath);
}

std::string DownloadRequest::GenerateFileNameFromURL(std::string url) {
    for (const auto part : URL_FILENAME_PARTS_TO_REPLACE) url = engine::ReplaceAll(url, part, URL_FILENAME_REPLACEMENT);
    return url;
}

std::string DownloadRequest::makeLocalHeaderFilePath(const std::string& downloadPath) {
    // Only a dot after the last slash starts an extension: "/data/a.png" gives
    // "/data/a_headerInfo.txt", while "/data.v1/a" keeps its dot.
    const size_t last = downloadPath.find_last_of("./");
    const bool hasExtension = last != downloadPath.npos && downloadPath[last] == '.';
    return (hasExtension ? downloadPath.substr(0, last) : downloadPath) + "_headerInfo.txt";
}

std::string DownloadRequest::LocalUrl(DownloadLocation location, const std::string& path) {
    // In a "jar:" URL the "!/" parts the archive from the entry inside it, and package paths hold
    // that mark.
    return (location == DownloadLocation::LOCAL_STREAMING ? "jar:" : "") + FileHelper::AddLocalFileUrlScheme(path);
}

bool DownloadRequest::hasLocalFile() const {
    return files::FileExists(localFilePath);
}

bool DownloadRequest::hasLocalHeaderFile() const {
    return files::FileExists(_persistantHeaderInfoFilePath);
}

bool DownloadRequest::hasLocalStreamingFile() const {
    return IsInPackage(streamingFilePath);
}

bool DownloadRequest::hasLocalStreamingHeaderFile() const {
    return IsInPackage(_streamingHeaderInfoFilePath);
}

bool DownloadRequest::IsInPackage(const std::string& path) {
    // The file is looked for on disk without the archive mark: "/game!/assets/a" is tested as
    // "/game/a".
    return files::FileExists(engine::ReplaceAll(path, PACKAGE_ASSETS, "/"));
}

bool DownloadRequest::cacheDownload(std::string_view bytes) const {
    // True also when there is nothing to write, so that cacheHeaderInfo() still gets its turn.
    if (!IsCopyCached()) return true;
    Log("Download complete. Writing download to file [{}]", localFilePath);
    if (!EnsureDataFolder()) return false;
    const auto error = WriteAside(localFilePath, bytes);
    if (error) engine::LogError("Failed to write download [{}] to file! Error [{}]", requestName, *error);
    return !error;
}

bool DownloadRequest::cacheHeaderInfo() const {
    if (!AreHeadersCached()) return true;
    Log("Header info save location [{}]", _persistantHeaderInfoFilePath);
    if (!EnsureDataFolder()) return false;
    const auto error = WriteAside(_persistantHeaderInfoFilePath, DownloadHeaders::ToFileText(_responseHeaders));
    if (error) engine::LogError("Failed to write header info to file! Error [{}]", *error);
    return !error;
}

// Handles the copy first, then its headers. Once a step fails, isInPlace stays false, so a later
// rename is skipped and its part file deleted. With caching off both files are passed over and
// `isWhole` comes back unchanged.
bool DownloadRequest::CommitCache(bool isWhole) const {
    const std::pair<const std::string&, bool> written[] = {{localFilePath, IsCopyCached()},
                                                           {_persistantHeaderInfoFilePath, AreHeadersCached()}};
    bool isInPlace = isWhole;
    for (const auto& [path, isWritten] : written) {
        if (!isWritten) continue;
        // A new code for each file, so that one failed rename is not logged again for the next.
        std::error_code error;
        if (isInPlace) std::filesystem::rename(Unfinished(path), path, error);
        if (error) engine::LogError("Failed to write download [{}] to file! Error [{}]", requestName, error.message());
        isInPlace = isInPlace && !error;
        if (!isInPlace) FileHelper::SafeDeleteFile(Unfinished(path));
    }
    return isInPlace;
}

bool DownloadRequest::EnsureDataFolder() const {
    if (files::FolderExists(_dataPath)) return true;
    Log("Directory [{}] did not exist, attempting to Create.", _dataPath);
    try {
        files::CreateFolder(_dataPath);
        return true;
    } catch (const std::filesystem::filesystem_error& error) {
        engine::LogError("Failed to Create directory, EXEPTION: {}", error.what());
        return false;
    }
}

void DownloadRequest::fetchLocalHeaderInfo() {
    // Set before the read, so that the second success() goes on instead of reading again.
    _hasCheckedForLocalHeaderInfo = true;
    ResetTimeout();
    ensureUpdateObject();
    const bool isPackaged = _downloadLocation == DownloadLocation::LOCAL_STREAMING;
    const std::string url =
        LocalUrl(_downloadLocation, isPackaged ? _streamingHeaderInfoFilePath : _persistantHeaderInfoFilePath);
    Log("Fetching local header info from [{}]", url);
    _localHeaderInfoDownload_WebRequest.emplace(engine::WebRequest::Get(url)).Send();
}

void DownloadRequest::updateLocalHeaderDownload() {
    if (!_localHeaderInfoDownload_WebRequest) return;
    // This reference dies when the read ends, so nothing may use it after the end calls below.
    // Error, timeout and success all lead to success(), as missing headers do not fail the
    // request.
    engine::WebRequest& read = *_localHeaderInfoDownload_WebRequest;
    const bool isDone = read.IsDone();
    if (read.HasError()) {
        Log("local header file download failed. Error [{}]", read.Error());
        localHeaderInfoDownloadFail();
    } else if (isDone) {
        localHeaderInfoDownloadSuccess();
    } else if (updateTimeout(read)) {
        Log("local header file download failed. Timed out.");
        localHeaderInfoDownloadFail();
    }
}

void DownloadRequest::localHeaderInfoDownloadSuccess() {
    // The text belongs to the read, which EndLocalHeaderDownload() resets, so it must be parsed
    // before that.
    const std::string& text = _localHeaderInfoDownload_WebRequest->Body();
    if (text.empty()) {
        Log("local header file download succeeded but was empty!");
        return localHeaderInfoDownloadFail();
    }
    Log("Local header file downloaded. [{}]", text);
    DownloadHeaders::AddMissing(_responseHeaders, DownloadHeaders::FromFileText(text));
    EndLocalHeaderDownload();
}

void DownloadRequest::EndLocalHeaderDownload() {
    // Reset and destroyed before success(), which may start a new transfer with an update object
    // of its own.
    _localHeaderInfoDownload_WebRequest.reset();
    destroyUpdateObject();
    success();
}

void DownloadRequest::parseDownloadTime() {
    if (_currentStatus != DownloadStatus::SUCCEEDED) return;
    _downloadTime = DownloadHeaders::Date(_responseHeaders);
    const auto lifetime = DownloadHeaders::Lifetime(_responseHeaders);
    _cacheTimeout = lifetime.value_or(engine::TimeSpan());
    // Without a policy the zero lifetime would read as expired, so the age test is switched off.
    if (!lifetime) doUseCacheTimeout = false;
}

engine::DateTime DownloadRequest::_pDownloadDate() {
    // One parse fills both the date and the lifetime. Until the status is SUCCEEDED it does
    // nothing, and the default comes back.
    if (!_downloadTime) parseDownloadTime();
    return _downloadTime.value_or(engine::DateTime());
}

engine::TimeSpan DownloadRequest::_pCacheTimeout() {
    if (!_cacheTimeout) parseDownloadTime();
    return _cacheTimeout.value_or(engine::TimeSpan());
}

bool DownloadRequest::_pIsCacheInDate() {
    // Zero and negative lifetimes fail at once. A copy dated 12:00:00 with 60 seconds is in date
    // until just before 12:01:00.
    return _pCacheTimeout() > engine::TimeSpan() && engine::DateTime::Now() < _pDownloadDate() + _pCacheTimeout();
}
