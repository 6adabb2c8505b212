/*
 * Supplies the texts and sub-pages of the menu's built-in pages. The constructors hand over their
 * text functions without calling them, so device facts, the current quality level and build values
 * are looked up when a page takes its text. Line gives the device and build texts their form, one
 * label and value per line. The quality and analyser pages hang from buttons of the system page,
 * and the analyser page calls back into that page, which keeps the scores.
 */
#include "debug/menu/velto_debug_menu_built_in.h"

#include "audio/fidelity/device_analyser.h"
#include "debug/menu/velto_debug_menu_button.h"
#include "engine/system/device.h"
#include "engine/system/phone_bridge.h"
#include "engine/system/quality.h"
#include "engine/text/number_text.h"
#include "services/app/tromel_build_info.h"

namespace {

// What every device has that runs the renderer, which draws with OpenGL ES 3.0 on the main thread.
constexpr const char* NPOT_SUPPORT = "Full";
// This value and the flags below are only printed on the system page; changing one alters the text
// there and not what the renderer does.
constexpr const char* GRAPHICS_DEVICE_TYPE = "OpenGLES3";
constexpr int GRAPHICS_SHADER_LEVEL = 30;
constexpr bool SUPPORTS_3D_TEXTURES = true;
constexpr bool SUPPORTS_COMPUTE_SHADERS = false;
constexpr bool SUPPORTS_IMAGE_EFFECTS = true;
constexpr bool SUPPORTS_RENDER_TEXTURES = true;
constexpr bool SUPPORTS_RENDER_TO_CUBEMAP = true;
constexpr bool SUPPORTS_SHADOWS = true;
constexpr bool SUPPORTS_SPARSE_TEXTURES = false;
constexpr bool GRAPHICS_MULTI_THREADED = false;
/// The engine reads neither motion sensors nor places.
constexpr bool SUPPORTS_SENSORS = false;
/// The graphics interface does not tell the device's PCI ids.
constexpr int UNKNOWN_GRAPHICS_ID = 0;

/// One line of an info text.
template <class Value>
std::string Line(std::string_view label, const Value& value) {
    // Numbers and flags, bool being arithmetic, go through ToText; other values must convert to
    // std::string, and a character pointer must not be null. A plain if would not compile, since
    // both branches would be built and a std::string cannot be made from a number.
    if constexpr (std::is_arithmetic_v<Value>) {
        return std::string(label) + engine::ToText(value) + VeltoDebugMenu::NEW_LINE;
    } else {
        return std::string(label) + std::string(value) + VeltoDebugMenu::NEW_LINE;
    }
}

// Every kind but HANDHELD reads as DESKTOP, one added later included.
const char* DeviceTypeName(engine::device::Kind kind) {
    return kind == engine::device::Kind::HANDHELD ? "HANDHELD" : "DESKTOP";
}

std::shared_ptr<VeltoDebugMenu> MakeQualityMenu() {
    auto quality = std::make_shared<VeltoDebugMenu>("QUALITY", false);
    quality->AddInfoTextFunction(VeltoDebugMenu_SystemInfo::GetQualityOutput, true);
    const auto levels = engine::quality::Levels();
    // With the back button at 0 and Refresh Info at 1, level i stands at grid position i + 2, so
    // three levels take 2 to 4. The index is captured by value because the loop variable is gone
    // when a button is pressed.
    for (int index = 0; index < static_cast<int>(levels.size()); ++index) {
        quality->AddButton(std::make_shared<VeltoDebugMenuButton>(*quality, std::string(levels[index].name),
                                                                  [index] { engine::quality::SetLevel(index); }));
    }
    return quality;
}

}  // namespace

VeltoDebugMenu_MainMenu::VeltoDebugMenu_MainMenu(std::string menuName)
    : VeltoDebugMenu_TwoInfoColumns(std::move(menuName)) {
    AddInfoTextFunction(GetLeftDebugText, GetRightDebugText, false);
}

VeltoDebugMenu_SystemInfo::VeltoDebugMenu_SystemInfo(std::string menuName)
    : VeltoDebugMenu_TwoInfoColumns(std::move(menuName)) {
    AddInfoTextFunction(GetLeftDebugText, GetRightDebugText, false);
    AddButton(std::make_shared<VeltoDebugMenuButton>(*this, MakeQualityMenu()));

    auto analyserMenu = std::make_shared<VeltoDebugMenu>("DEVICE ANALYSER", false);
    // Adding the function does not run it: the scoring waits until the analyser page first takes
    // its text, normally when it is shown.
    analyserMenu->AddInfoTextFunction([page = engine::Ref(this)] { return page->GetDeviceAnalyserOutput(); }, true);
    AddButton(std::make_shared<VeltoDebugMenuButton>(*this, analyserMenu));
}

// Defined here, where DeviceAnalyser is a complete type; the header only declares it, and a
// unique_ptr cannot delete an incomplete type.
VeltoDebugMenu_SystemInfo::~VeltoDebugMenu_SystemInfo() = default;

// Mixes facts read from the device with the constants above. SUPPORTS_SENSORS answers for
// accelerometer and gyroscope here, and for the location service in the right column.
std::string VeltoDebugMenu_SystemInfo::GetLeftDebugText() {
    const engine::device::Facts& device = engine::device::GetFacts();
    return Line("DeviceModel: ", device.model) + Line("DeviceName: ", device.name) +
           Line("DeviceType: ", DeviceTypeName(device.kind)) +
           Line("MaxTextureSize: ", device.graphics.maxTextureSize) + Line("NpotSupport: ", NPOT_SUPPORT) +
           Line("OperatingSystem: ", device.operatingSystem) + Line("ProcessorCount: ", device.processorCount) +
           Line("ProcessorType: ", device.processorName) + Line("SystemMemorySize: ", device.memoryMegabytes) +
           Line("SupportedRenderTargetCount: ", device.graphics.renderTargetCount) +
           Line("Supports3DTextures: ", SUPPORTS_3D_TEXTURES) + Line("SupportsAccelerometer: ", SUPPORTS_SENSORS) +
           Line("SupportsComputeShaders: ", SUPPORTS_COMPUTE_SHADERS) + Line("SupportsGyroscope: ", SUPPORTS_SENSORS);
}

// UNKNOWN_GRAPHICS_ID fills both id lines, so a 0 there means unknown.
std::string VeltoDebugMenu_SystemInfo::GetRightDebugText() {
    const engine::device::GraphicsFacts& graphics = engine::device::GetFacts().graphics;
    return Line("SupportsImageEffects: ", SUPPORTS_IMAGE_EFFECTS) +
           Line("SupportsLocationService: ", SUPPORTS_SENSORS) +
           Line("SupportsRenderTextures: ", SUPPORTS_RENDER_TEXTURES) +
           Line("SupportsRenderToCubemap: ", SUPPORTS_RENDER_TO_CUBEMAP) + Line("SupportsShadows: ", SUPPORTS_SHADOWS) +
           Line("SupportsSparseTextures: ", SUPPORTS_SPARSE_TEXTURES) +
           Line("SupportsVibration: ", engine::PhoneBridge::Current().HasVibrator()) +
           Line("GraphicsDeviceID: ", UNKNOWN_GRAPHICS_ID) + Line("GraphicsDeviceName: ", graphics.name) +
           Line("GraphicsDeviceType: ", GRAPHICS_DEVICE_TYPE) + Line("GraphicsDeviceVendor: ", graphics.vendor) +
           Line("GraphicsDeviceVendorID: ", UNKNOWN_GRAPHICS_ID) + Line("GraphicsDeviceVersion: ", graphics.version) +
           Line("GraphicsMemorySize: ", graphics.memoryMegabytes) +
           Line("GraphicsMultiThreaded: ", GRAPHICS_MULTI_THREADED) +
           Line("GraphicsShaderLevel: ", GRAPHICS_SHADER_LEVEL);
}

// Reads the level at each call, so Refresh Info brings in a level chosen since the page was
// opened.
std::string VeltoDebugMenu_SystemInfo::GetQualityOutput() {
    return "Level:\t" + std::string(engine::quality::CurrentLevel().name);
}

std::string VeltoDebugMenu_SystemInfo::GetDeviceAnalyserOutput() {
    // The analyser is kept for as long as this page lives, so Refresh Info on the analyser page
    // repeats the same scores and does not measure anew.
    if (!analyser) {
        analyser = std::make_unique<DeviceAnalyser>();
        analyser->CalculateScores();
    }
    // The cast drops the fraction and does not round: 87.9 shows as 87.
    const auto score = [](float value) { return std::to_string(static_cast<int>(value)); };
    return "OVERALL SCORE: " + score(analyser->_pOverallScore()) + NEW_LINE +
           "Processor Score: " + score(analyser->_pProcessorScore()) + NEW_LINE +
           "RAM Score: " + score(analyser->_pRAMScore()) + NEW_LINE +
           "Graphics RAM Score: " + score(analyser->_pGraphicsRAMScore());
}

VeltoDebugMenu_BuildInfo::VeltoDebugMenu_BuildInfo(std::string menuName) : VeltoDebugMenu(std::move(menuName), false) {
    // There is no refresh button; the text is taken at each show, through RecalculateSizes.
    AddInfoTextFunction(GetDebugText, false);
}

std::string VeltoDebugMenu_BuildInfo::GetDebugText() {
    using Info = TromelBuildInfo;
    // The labels stand in alphabetical order, and Line formats each value by the type its getter
    // returns.
    return Line("AppName: ", Info::_pAppName()) + Line("BambooVersion: ", Info::_pBambooVersion()) +
           Line("BuildDate: ", Info::_pBuildDate()) + Line("BuildId: ", Info::_pBuildId()) +
           Line("BundleId: ", Info::_pBundleId()) + Line("BundleVersion: ", Info::_pBundleVersion()) +
           Line("Certificate: ", Info::_pCertificate()) + Line("Defines: ", Info::_pDefines()) +
           Line("DeviceCapabilities: ", Info::_pDeviceCapabilities()) + Line("OsVersion: ", Info::_pOsVersion()) +
           Line("Platform: ", Info::_pPlatform()) + Line("ProjectCode: ", Info::_pProjectCode()) +
           Line("SplitApk: ", Info::_pSplitApk()) + Line("Title: ", Info::_pTitle()) +
           Line("Version: ", Info::_pVersion());
}
