#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The KEY=VALUE lines that the build writes into the resource "BuildInfo", read on first use. A missing key or an
/// empty value gives the default.
class TromelBuildInfo {
public:
    TromelBuildInfo() = delete;

    static void Initialize();
    /// Replaces the entries. Nothing is trimmed, a value ends at a second '=', and the first of two equal keys counts.
    static void Initialize(std::string text);

    static std::string GetVar(std::string_view key, std::string defaultValue);
    /// The first compile symbol that contains `partialKey`, less that many characters at its front.
    static std::string GetDefine(std::string_view partialKey, std::string defaultValue);
    /// None before the first query.
    static const std::optional<std::string>& GetData() { return data; }
    static std::vector<std::string> GetLanguages(std::string defaultLang);

    static std::string _pAppName() { return GetVar("APP_NAME", "KAVROT"); }
    /// The build server's build number.
    static std::string _pBambooVersion() { return GetVar("BAMBOO_VERSION", "0"); }
    static std::string _pBuildDate() { return GetVar("BUILD_DATE", "1985-08-26 01:20:00"); }
    static std::string _pBuildId() { return GetVar("BUILD_ID", "Internal"); }
    static std::string _pBundleId() { return GetVar("BUNDLE_ID", ""); }
    static std::string _pBundleVersion() { return GetVar("BUNDLE_VERSION", "0"); }
    static std::string _pCertificate() { return GetVar("CERTIFICATE", ""); }
    static std::string _pDefines() { return GetVar("DEFINES", ""); }
    static std::string _pDeviceCapabilities() { return GetVar("DEVICE_CAPS", ""); }
    static std::string _pOsVersion() { return GetVar("OS_VERSION", ""); }
    static std::string _pPlatform() { return GetVar("PLATFORM", "Web"); }
    static std::string _pProjectCode() { return GetVar("PROJECT_CODE", "KAVROT"); }
    static std::string _pProject() { return GetVar("PROJECT", "KAVROT"); }
    static std::string _pTitle() { return GetVar("TITLE", "Project Title"); }
    static std::string _pVersion() { return GetVar("VERSION", "0"); }
    static std::string _pColour() { return GetVar("COLOR", "#000"); }
    static std::string _pExportFormat() { return GetVar("EXPORT_FORMAT", ""); }
    static bool _pSplitApk();
    static bool _pWantAab();
    static bool _pWantBitcode();
    static std::vector<std::string> _pLanguages();
    /// The screen's by default, and fixed at the first read.
    static int _pWidth();
    static int _pHeight();

private:
    static constexpr int NOT_READ = -1;

    static inline std::vector<std::string> keys;
    static inline std::vector<std::string> values;
    static inline std::optional<std::string> data;
    static inline int _width = NOT_READ;
    static inline int _height = NOT_READ;
};

class AppVersionFacade {
public:
    /// Major and minor, then perhaps build and revision.
    using Version = std::vector<int>;

    static std::string _pAppVersionString() { return TromelBuildInfo::_pBundleVersion(); }
    /// None unless the text is two to four whole numbers between points.
    static std::optional<Version> _pAppVersion();
};
