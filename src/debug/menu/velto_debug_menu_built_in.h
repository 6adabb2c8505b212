#pragma once

#include <memory>
#include <string>

#include "debug/menu/velto_debug_menu_two_info_columns.h"

class DeviceAnalyser;

/// The page that the menu opens on. Its buttons are built afresh each time the menu opens; its columns are empty.
class VeltoDebugMenu_MainMenu : public VeltoDebugMenu_TwoInfoColumns {
public:
    explicit VeltoDebugMenu_MainMenu(std::string menuName);

    static std::string GetLeftDebugText() { return {}; }
    static std::string GetRightDebugText() { return {}; }
};

/// The device and its graphics, with pages to switch the quality level and to score the device.
class VeltoDebugMenu_SystemInfo : public VeltoDebugMenu_TwoInfoColumns {
public:
    explicit VeltoDebugMenu_SystemInfo(std::string menuName);
    ~VeltoDebugMenu_SystemInfo() override;

    static std::string GetLeftDebugText();
    static std::string GetRightDebugText();
    static std::string GetQualityOutput();
    /// Scores the device on the first call, and shows those scores from then on.
    std::string GetDeviceAnalyserOutput();

private:
    std::unique_ptr<DeviceAnalyser> analyser;
};

/// What the build wrote into the game.
class VeltoDebugMenu_BuildInfo : public VeltoDebugMenu {
public:
    explicit VeltoDebugMenu_BuildInfo(std::string menuName);

    static std::string GetDebugText();
};
