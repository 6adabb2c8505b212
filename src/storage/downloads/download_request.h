#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/net/web_request.h"
#include "engine/system/date_time.h"
#include "storage/downloads/form_data_entry.h"
#include "storage/downloads/i_web_request.h"

namespace engine {
class SceneBundle;
class Texture;
}  // namespace engine
class UpdateForwarder;

/// ERROR means that a local copy could not be written.
enum class DownloadStatus { NOT_DOWNLOADING, DOWNLOADING, FAILED, SUCCEEDED, ERROR };
BOOST_DESCRIBE_ENUM(DownloadStatus, NOT_DOWNLOADING, DOWNLOADING, FAILED, SUCCEEDED, ERROR)

enum class DownloadLocation { REMOTE, LOCAL_PERSISTANT, LOCAL_STREAMING };
BOOST_DESCRIBE_ENUM(DownloadLocation, REMOTE, LOCAL_PERSISTANT, LOCAL_STREAMING)

enum class EDownloadAssetType { NONE, TEXT, TEXTURE, ASSET_BUNDLE };
BOOST_DESCRIBE_ENUM(EDownloadAssetType, NONE, TEXT, TEXTURE, ASSET_BUNDLE)

/// Only WEB_REQUEST transfers anything; the other two fail the request.
enum class EDownloadLibrary { ENGINE_LEGACY, WEB_PACKAGE, WEB_REQUEST };
BOOST_DESCRIBE_ENUM(EDownloadLibrary, ENGINE_LEGACY, WEB_PACKAGE, WEB_REQUEST)

/// Fetches one resource from the first source that has a fresh copy: the data folder, the game's package, or the URL.
/// A failed or stalled transfer is tried again, and exactly one of the two callbacks ends the request.
///
/// Make it with std::make_shared. While it works it keeps itself alive, also across scene loads.
class DownloadRequest : public IWebRequest, public std::enable_shared_from_this<DownloadRequest> {
public:
    /// A handler may rewrite the URL.
    using DOnParseUrl = engine::Event<std::string&>;

    static constexpr int MAX_RETRYS = 3;
    static constexpr float DEFAULT_TIMEOUT = 2.5f;
    static constexpr std::string_view ASSET_BUNDLE_MOBILE_FILETYPE = ".assetbundle";

    DownloadRequest();
    ~DownloadRequest() override;

    /// A change of either of these two derives the file name and all paths anew.
    const std::string& requestUrl() const { return _rawURL; }
    void requestUrl(const std::string& url);
    const std::string& dataPath() const { return _dataPath; }
    void dataPath(std::string folder);
    void SetAssetType(EDownloadAssetType type);

    /// Starts the request, or starts it over.
    void download();
    void Send() override { download(); }
    void _pOnResult(const engine::Object& owner, std::function<void()> handler) override;
    /// Stops the work, and forgets how far it had come.
    void ClearDownload();

    /// A local copy reads SUCCEEDED for a moment before its age is known; the callbacks have the last word.
    DownloadStatus _pCurrentStatus() const { return _currentStatus; }
    DownloadLocation _pDownloadLocation() const { return _downloadLocation; }
    bool _pHasBeenDownloaded() const { return _hasBeenDownloaded; }
    bool _pHasEncounteredFatalError() const { return _hasEncounteredFatalError; }
    bool _pHasResponse() const { return _webRequest.has_value(); }
    float _pDecimalProgress() { return _webRequest ? _webRequest->Progress() : 0; }
    /// None without a transfer; empty while it runs and after an error.
    std::optional<std::string> _pResponseString() const;
    /// These two are null unless that type was expected and the bytes were such.
    const std::shared_ptr<engine::Texture>& _pResponseTexture() const { return _texture; }
    const std::shared_ptr<const engine::SceneBundle>& _pAssetBundle() const { return _assetBundleFromWebRequest; }
    std::optional<std::string> _pErrorString() const;
    /// For log lines: nothing is escaped.
    std::string _pRequestURLWithFormData() const;
    std::string FindFormData(std::string_view key, const std::string& defaultValue) const;

    engine::DateTime _pDownloadDate();
    engine::TimeSpan _pCacheTimeout();
    bool _pIsCacheInDate();
    bool hasLocalFile() const;
    bool hasLocalHeaderFile() const;
    bool hasLocalStreamingFile() const;
    bool hasLocalStreamingHeaderFile() const;

    /// Holds neither a slash nor a dot, so it names a file inside the folder whatever the URL.
    static std::string GenerateFileNameFromURL(std::string url);
    static std::string makeLocalHeaderFilePath(const std::string& downloadPath);
    /// The number in "HTTP/1.1 200 OK", or 0.
    int parseResponseCode(std::string_view statusLine) const;

    std::string fileName;
    /// For log lines.
    std::string requestName;
    std::string localFilePath;
    std::string streamingFilePath;
    /// Any field makes the remote transfer a form POST.
    std::vector<FormDataEntry> formData;
    /// Without form fields, a text here is posted as JSON.
    std::string _postData;
    std::map<std::string, std::string> formHeaders;
    bool doDebug = false;
    bool doVerboseDebug = false;
    /// The seconds without progress that fail a try; negative for no limit.
    float _requestTimeout = DEFAULT_TIMEOUT;
    bool doRemoteDownload = true;
    bool doLocalDownload = true;
    /// Reads the headers stored with a local copy. A copy without any never expires.
    bool doLocalHeaderInfo = true;
    bool doCacheDownload = true;
    bool doCacheHeaderInfo = true;
    bool doUseCacheTimeout = true;
    bool doFail8x8Textures = false;
    /// The retries made, and those allowed, for one source.
    int numAttempts = 0;
    int maxAttempts = MAX_RETRYS;
    EDownloadLibrary _downloadLibrary = EDownloadLibrary::WEB_REQUEST;

    engine::Event<DownloadRequest&> onSuccessCallBack;
    engine::Event<DownloadRequest&> onFailCallback;
    DOnParseUrl _pOnParseUrl;
    /// After each frame's step of a transfer.
    engine::Event<> _pOnUpdateDownload;

protected:
    /// Runs before the first transfer. An override ends, now or later, in onPreProcessComplete.
    virtual void preProcessRequest() { onPreProcessComplete(); }
    /// Runs on an accepted response. An override ends in onPostProcessComplete or FailedExternalVarification.
    virtual void postProcessResponse() { success(); }
    void onPreProcessComplete();
    void onPostProcessComplete() { success(); }
    void FailedExternalVarification() { RetryOrFail("Download has failed external verification."); }

    template <class... Args>
    void Log(fmt::format_string<const Args&...> format, const Args&... args) const {
        if (doDebug || doVerboseDebug) engine::LogMessage("DownloadRequest: " + fmt::format(format, args...));
    }

private:
    /// Parts the package's path from that of a file inside it.
    static constexpr std::string_view PACKAGE_ASSETS = "!/assets/";

    void startLocalDownload();
    void startRemoteDownload();
    engine::WebRequest CreateWebRequest() const;
    void StartTransfer(DownloadLocation location, engine::WebRequest transfer);
    void Update();
    void UpdateWebRequestDownload();
    bool updateTimeout(engine::WebRequest& transfer);
    void ResetTimeout();
    bool IsTimedOut() const { return _requestTimeout >= 0 && _timeoutTimer > _requestTimeout; }
    void TakeResponse();
    void processResponseHeaders(const engine::WebRequest& transfer);
    void GetAssetBundleFromWebRequest();
    /// Why a complete response will not do, if it will not.
    std::optional<std::string_view> FindRejection() const;
    void RetryOrFail(std::string_view reason);
    void retry();
    void fail(DownloadStatus status = DownloadStatus::FAILED);
    void success();
    void ReplaceStaleCopy();
    void ensureUpdateObject();
    void destroyUpdateObject();

    void parseURL();
    /// The URL of a file in the data folder or in the package.
    static std::string LocalUrl(DownloadLocation location, const std::string& path);
    static bool IsInPackage(const std::string& path);
    // These two write the copy and its header file beside their places, and CommitCache puts them in place together,
    // so that a failed write leaves the older copy and its headers as they were.
    bool cacheDownload(std::string_view bytes) const;
    bool cacheHeaderInfo() const;
    /// Drops what was written when it is not whole. False when the files could not be put in place.
    bool CommitCache(bool isWhole) const;
    bool IsCopyCached() const { return doCacheDownload && _downloadLocation == DownloadLocation::REMOTE; }
    bool AreHeadersCached() const { return doCacheHeaderInfo && _downloadLocation == DownloadLocation::REMOTE; }
    bool EnsureDataFolder() const;
    void fetchLocalHeaderInfo();
    void updateLocalHeaderDownload();
    void localHeaderInfoDownloadSuccess();
    void localHeaderInfoDownloadFail() { EndLocalHeaderDownload(); }
    void EndLocalHeaderDownload();
    void parseDownloadTime();

    std::string _rawURL;
    std::string _requestURL;
    std::string _dataPath;
    std::string _streamingPath;
    std::string _persistantHeaderInfoFilePath;
    std::string _streamingHeaderInfoFilePath;
    EDownloadAssetType _assetTypeExpected = EDownloadAssetType::NONE;

    DownloadStatus _currentStatus = DownloadStatus::NOT_DOWNLOADING;
    DownloadLocation _downloadLocation = DownloadLocation::REMOTE;
    std::optional<engine::WebRequest> _webRequest;
    std::optional<engine::WebRequest> _localHeaderInfoDownload_WebRequest;
    engine::Ref<UpdateForwarder> _updateObject;
    /// The last reading of the progress, and for how long it has stood.
    int _lastBytes = 0;
    float _timeoutTimer = 0;
    bool hasTriedStreamingAssets = false;
    bool _hasPreprocessed = false;
    bool _hasBeenDownloaded = false;
    bool _hasEncounteredFatalError = false;
    bool _hasCheckedForLocalHeaderInfo = false;

    engine::HttpHeaders _responseHeaders;
    std::shared_ptr<engine::Texture> _texture;
    std::shared_ptr<const engine::SceneBundle> _assetBundleFromWebRequest;
    /// None until read from the headers.
    std::optional<engine::DateTime> _downloadTime;
    std::optional<engine::TimeSpan> _cacheTimeout;
};

/// Reads only local copies, and writes nothing.
class DownloadRequest_LocalOnly : public DownloadRequest {
public:
    DownloadRequest_LocalOnly() { doRemoteDownload = doCacheDownload = doCacheHeaderInfo = false; }
};

/// Always asks the server, and keeps a copy.
class DownloadRequest_RemoteWCaching : public DownloadRequest {
public:
    DownloadRequest_RemoteWCaching() { doLocalDownload = doLocalHeaderInfo = false; }
};

/// Always asks the server, and writes nothing.
class DownloadRequest_RemoteOnly : public DownloadRequest {
public:
    DownloadRequest_RemoteOnly() { doLocalDownload = doLocalHeaderInfo = doCacheDownload = doCacheHeaderInfo = false; }
};
