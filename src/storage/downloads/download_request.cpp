/*
 * Runs one request as a state machine that a scene object steps each frame. download() picks a
 * source, StartTransfer sends to it, and Update polls the transfer until it is taken, retried or
 * failed. A local copy may pass through success() twice, with its stored headers read in between
 * to learn its age. A stale copy, or a failed one from the package, leads back into download()
 * with flags changed so that another source is picked. Both endings destroy the scene object
 * before they raise their callback.
 */
#include "storage/downloads/download_request.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/reflection/enum_text.h"
#include "engine/render/assets/texture.h"
#include "engine/scene/scene_bundle.h"
#include "engine/system/paths.h"
#include "engine/text/number_text.h"
#include "engine/text/string_helpers.h"
#include "framework/update_manager.h"
#include "storage/downloads/download_headers.h"

namespace {

using engine::ToText;
using engine::WebRequest;

constexpr int PARTIAL_CONTENT = 206;
/// The steps in which a transfer's progress is read.
constexpr int PROGRESS_STEPS = 100'000;
/// The size of the picture that stands in for a broken one.
const glm::ivec2 SUSPECT_TEXTURE_SIZE{8, 8};

}  // namespace

// _streamingPath must be set before dataPath() runs, because that derives the file paths from it.
DownloadRequest::DownloadRequest() : _streamingPath(engine::paths::Content().string() + std::string(PACKAGE_ASSETS)) {
    dataPath(engine::paths::Data());
}

DownloadRequest::~DownloadRequest() = default;

void DownloadRequest::SetAssetType(EDownloadAssetType type) {
    _assetTypeExpected = type;
    engine::LogMessage("[DownloadRequest] Asset type expected: {}", ToText(type));
}

void DownloadRequest::_pOnResult(const engine::Object& owner, std::function<void()> handler) {
    const auto call = [handler = std::move(handler)](DownloadRequest&) { handler(); };
    onSuccessCallBack.Subscribe(&owner, call);
    onFailCallback.Subscribe(&owner, call);
}

void DownloadRequest::download() {
    if (!_hasPreprocessed) return preProcessRequest();
    // Each source starts with its full number of retries.
    numAttempts = 0;
    Log("Starting download...");
    if (doLocalDownload && hasLocalFile()) {
        Log("Downloading local file.");
        startLocalDownload();
    } else if (doLocalDownload && !hasTriedStreamingAssets) {
        // Whether the package holds the file is not checked here: a failed transfer marks the
        // package as tried and comes back to this method.
        Log("Downloading local file from streaming assets");
        startLocalDownload();
    } else if (!doRemoteDownload) {
        if (_downloadLocation == DownloadLocation::REMOTE) _downloadLocation = DownloadLocation::LOCAL_PERSISTANT;
        Log("Unable to download local file.");
        fail();
    } else if (doLocalDownload) {
        Log("File locations [{}] and [{}] were checked for existing asset and none were found.", localFilePath,
            streamingFilePath);
        Log("No local copy of asset [{}] exists. Starting download from [{}]", requestName, _requestURL);
        startRemoteDownload();
    } else {
        Log("Forcing new download from [{}]", _requestURL);
        startRemoteDownload();
    }
}

void DownloadRequest::onPreProcessComplete() {
    // Set before download(), which would otherwise start the preprocessing again without end.
    _hasPreprocessed = true;
    download();
}

void DownloadRequest::ClearDownload() {
    destroyUpdateObject();
    hasTriedStreamingAssets = _hasPreprocessed = _hasBeenDownloaded = _hasEncounteredFatalError = false;
    _downloadTime.reset();
    _cacheTimeout.reset();
}

void DownloadRequest::startLocalDownload() {
    const bool isPersistent = hasLocalFile();
    const auto location = isPersistent ? DownloadLocation::LOCAL_PERSISTANT : DownloadLocation::LOCAL_STREAMING;
    const std::string url = LocalUrl(location, isPersistent ? localFilePath : streamingFilePath);
    Log("Downloading from Local file path [{}]", url);
    StartTransfer(location, WebRequest::Get(url));
}

void DownloadRequest::startRemoteDownload() {
    WebRequest transfer = CreateWebRequest();
    for (const auto& [name, value] : formHeaders) transfer.SetHeader(name, value);
    StartTransfer(DownloadLocation::REMOTE, std::move(transfer));
    if (_webRequest) Log("Request sent [{}]", _requestURL);
}

WebRequest DownloadRequest::CreateWebRequest() const {
    engine::FormFields fields;
    for (const FormDataEntry& entry : formData) fields.emplace_back(entry.key, entry.value);
    if (!fields.empty()) return WebRequest::PostForm(_requestURL, fields);
    if (!_postData.empty()) return WebRequest::Post(_requestURL, _postData, "application/json");
    return WebRequest::Get(_requestURL);
}

// The location is set before anything can fail, since fail() decides by it what comes next.
// Results of the try before are dropped, so that no getter mixes them with the new one.
void DownloadRequest::StartTransfer(DownloadLocation location, WebRequest transfer) {
    _currentStatus = DownloadStatus::DOWNLOADING;
    _downloadLocation = location;
    ResetTimeout();
    _webRequest.reset();
    _localHeaderInfoDownload_WebRequest.reset();
    _texture.reset();
    _assetBundleFromWebRequest.reset();
    if (_downloadLibrary != EDownloadLibrary::WEB_REQUEST) {
        engine::LogError("[DownloadRequest] The transport {} is not supported", ToText(_downloadLibrary));
        return fail();
    }
    ensureUpdateObject();
    _webRequest = std::move(transfer);
    _webRequest->Send();
}

void DownloadRequest::Update() {
    if (doVerboseDebug) {
        Log("Updating [{}] download using [{}]. Current status [{}]", ToText(_downloadLocation),
            ToText(_downloadLibrary), ToText(_currentStatus));
    }
    // Comes first because the end of the header read may start a new transfer, which the rest of
    // this method then steps in the same frame. During that read the status is SUCCEEDED, so the
    // transfer part is skipped.
    updateLocalHeaderDownload();
    if (_currentStatus != DownloadStatus::DOWNLOADING) return;
    UpdateWebRequestDownload();
    _pOnUpdateDownload.Raise();
}

void DownloadRequest::UpdateWebRequestDownload() {
    if (!_webRequest) {
        Log("Download became null.");
        return fail();
    }
    // Read before HasError(): in the other order, an error that arrives between the two calls
    // would go unseen.
    const bool isDone = _webRequest->IsDone();
    if (updateTimeout(*_webRequest)) {
        _webRequest->Abort();
        RetryOrFail(fmt::format("Timed out after [{}] seconds.", _requestTimeout));
    } else if (_webRequest->HasError()) {
        RetryOrFail(fmt::format("Error [{}]", _webRequest->Error()));
    } else if (isDone) {
        TakeResponse();
    }
}

bool DownloadRequest::updateTimeout(WebRequest& transfer) {
    const int currentProgress = engine::FloorToInt(transfer.Progress() * PROGRESS_STEPS);
    if (std::exchange(_lastBytes, currentProgress) == currentProgress) {
        _timeoutTimer += engine::time::UnscaledDelta();
        if (doVerboseDebug) Log("Updating timeout [{}/{}]", std::floor(_timeoutTimer * 10) / 10, _requestTimeout);
    } else {
        _timeoutTimer = 0;
        if (doVerboseDebug) Log("Updating progress [{}%]", currentProgress * 100 / PROGRESS_STEPS);
    }
    return IsTimedOut();
}

// The transfer and the header read share this timer, so each start must clear it. _pErrorString()
// reads it too, and would go on reporting an old timeout.
void DownloadRequest::ResetTimeout() {
    _lastBytes = 0;
    _timeoutTimer = 0;
}

void DownloadRequest::TakeResponse() {
    _hasBeenDownloaded = true;
    Log("Download complete. Response code [{}]", _webRequest->ResponseCode());
    // The headers must be taken before caching, which writes them out, and the texture decoded
    // before FindRejection(), which looks at its size.
    processResponseHeaders(*_webRequest);
    if (_assetTypeExpected == EDownloadAssetType::ASSET_BUNDLE) GetAssetBundleFromWebRequest();
    if (_assetTypeExpected == EDownloadAssetType::TEXTURE) _texture = engine::Texture::Decode(_webRequest->Body());

    // A copy is trusted by later requests, so only an accepted response may become one.
    if (const auto rejection = FindRejection()) return RetryOrFail(*rejection);
    // For a local copy nothing is written and all three calls answer true.
    if (!CommitCache(cacheDownload(_webRequest->Body()) && cacheHeaderInfo())) {
        _hasEncounteredFatalError = true;
        return fail(DownloadStatus::ERROR);
    }
    // parseDownloadTime() does nothing unless the status is already SUCCEEDED.
    _currentStatus = DownloadStatus::SUCCEEDED;
    postProcessResponse();
}

void DownloadRequest::processResponseHeaders(const WebRequest& transfer) {
    _responseHeaders.clear();
    DownloadHeaders::AddMissing(_responseHeaders, transfer.ResponseHeaders());
}

void DownloadRequest::GetAssetBundleFromWebRequest() {
    _assetBundleFromWebRequest = engine::SceneBundle::Read(_webRequest->Body(), _requestURL);
}

// The views point at string literals, so they outlive the transfer that a retry replaces.
std::optional<std::string_view> DownloadRequest::FindRejection() const {
    if (_webRequest->ResponseCode() == PARTIAL_CONTENT) return "Download had response code 206 ( partial content )";
    if (doFail8x8Textures && _texture && _texture->Size() == SUSPECT_TEXTURE_SIZE) {
        return "Download had 8x8 pixel texture. Assuming failed/corrupt download.";
    }
    return std::nullopt;
}

void DownloadRequest::RetryOrFail(std::string_view reason) {
    Log("{}", reason);
    // maxAttempts counts retries, not tries: with 3, transfers run at numAttempts 0, 1, 2 and 3,
    // and the fourth failure ends in fail().
    numAttempts < maxAttempts ? retry() : fail();
}

void DownloadRequest::retry() {
    Log("Retrying download...");
    ++numAttempts;
    // Goes round download(), which would set numAttempts back to 0 and so allow retries for ever.
    _downloadLocation == DownloadLocation::REMOTE ? startRemoteDownload() : startLocalDownload();
}

void DownloadRequest::fail(DownloadStatus status) {
    _currentStatus = status;
    // The package's first failure only moves on to the next source; one from the data folder or
    // the URL ends the request.
    if (_downloadLocation == DownloadLocation::LOCAL_STREAMING && !std::exchange(hasTriedStreamingAssets, true)) {
        return download();
    }
    Log("Request failed [{}]", _pErrorString().value_or(""));
    // Done before the callback, so that a handler may call download() and keep the update object
    // it creates.
    destroyUpdateObject();
    onFailCallback.Raise(*this);
}

void DownloadRequest::success() {
    const bool isLocal = _downloadLocation != DownloadLocation::REMOTE;
    // EndLocalHeaderDownload() calls success() again once the read is over, and the flag then lets
    // it pass.
    if (isLocal && doLocalHeaderInfo && !_hasCheckedForLocalHeaderInfo) return fetchLocalHeaderInfo();
    // Must precede the age test, as it clears doUseCacheTimeout when the headers name no cache
    // policy.
    parseDownloadTime();
    if (isLocal && doUseCacheTimeout && !_pIsCacheInDate()) return ReplaceStaleCopy();
    destroyUpdateObject();
    onSuccessCallBack.Raise(*this);
}

void DownloadRequest::ReplaceStaleCopy() {
    ClearDownload();
    if (_downloadLocation == DownloadLocation::LOCAL_STREAMING) {
        Log("Streaming assets copy was out of date. Checking persistant location");
        // Set after ClearDownload(), which clears it; otherwise the same stale package copy could
        // be picked again.
        hasTriedStreamingAssets = true;
    } else {
        Log("Locally cached copy was out of date. Downloading remotely");
        // With local copies off, download() goes to the URL, or fails when doRemoteDownload is
        // off.
        doLocalDownload = doLocalHeaderInfo = false;
    }
    download();
}

void DownloadRequest::ensureUpdateObject() {
    std::string name = "Download [" + fileName + "]";
    if (_updateObject) return _updateObject->Owner().SetName(std::move(name));
    // The closure owns the request, so both endings must destroy the object to let it go.
    // shared_from_this() throws std::bad_weak_ptr when no shared_ptr owns the request.
    const auto update = [self = shared_from_this()] { self->Update(); };
    _updateObject = engine::SceneObject::Create(std::move(name)).AddComponent<UpdateForwarder>();
    _updateObject->OnUpdateFunction = update;
}

void DownloadRequest::destroyUpdateObject() {
    if (!_updateObject) return;
    _updateObject->SetEnabled(false);
    engine::Destroy(_updateObject->Owner());
    _updateObject = nullptr;
}

std::optional<std::string> DownloadRequest::_pResponseString() const {
    if (!_webRequest) return std::nullopt;
    return _webRequest->HasError() ? "" : _webRequest->Body();
}

std::optional<std::string> DownloadRequest::_pErrorString() const {
    if (IsTimedOut()) return "Download request timed out";
    if (_webRequest && _webRequest->HasError()) return _webRequest->Error();
    return std::nullopt;
}

std::string DownloadRequest::_pRequestURLWithFormData() const {
    std::vector<std::string> pairs;
    for (const FormDataEntry& entry : formData) pairs.push_back(entry.key + "=" + entry.value);
    return pairs.empty() ? _requestURL : _requestURL + "?" + engine::Join(pairs, "&");
}

std::string DownloadRequest::FindFormData(std::string_view key, const std::string& defaultValue) const {
    const auto found = std::ranges::find(formData, key, &FormDataEntry::key);
    return found == formData.end() ? defaultValue : found->value;
}

int DownloadRequest::parseResponseCode(std::string_view statusLine) const {
    const std::vector<std::string> parts = engine::Split(statusLine, ' ');
    // "HTTP/1.1 200 OK" has three parts and gives 200; "HTTP/1.1 200" has two and gives 0.
    if (parts.size() < 3) {
        Log("invalid response status: {}", statusLine);
        return 0;
    }
    const std::optional<int> code = engine::Parse<int>(parts[1]);
    if (!code) Log("invalid response code: {}", parts[1]);
    return code.value_or(0);
}
