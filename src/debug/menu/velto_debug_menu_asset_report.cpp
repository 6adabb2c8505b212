#include "debug/menu/velto_debug_menu_asset_report.h"

#include <fmt/format.h>

#include "debug/diagnostics/asset_logger.h"
#include "debug/menu/velto_debug_menu_button.h"
#include "debug/menu/velto_debug_menu_manager.h"
#include "engine/system/paths.h"
#include "storage/file_helper.h"

namespace asset_report_file {

std::filesystem::path PathFor(const engine::DateTime& time) {
    const std::string name = fmt::format("asset_report_{:02}-{:02}-{:02}_{:02}.{:02}.{:02}.txt", time.Day(),
                                         time.Month(), time.Year() % 100, time.Hour(), time.Minute(), time.Second());
    return engine::paths::Data() / name;
}

std::string Save(const std::string& report, const engine::DateTime& time) {
    const std::filesystem::path path = PathFor(time);
    const std::string quoted = "\"" + path.string() + "\"";
    // The writer has logged why it failed; the page says so too rather than point at a file that is not there.
    return FileHelper::WriteTextFile(path, report) ? "File saved to " + quoted : "Failed to save " + quoted;
}

}  // namespace asset_report_file

namespace {

/// As many as the page has pairs of save and diff buttons.
constexpr int SNAPSHOT_SLOTS = 3;

std::string CurrentReport() {
    return AssetLogger::CreateSnapshot().ToString(false);
}

std::string SaveSnapshotText(int slot) {
    std::string text = "Save snapshot " + std::to_string(slot + 1);
    if (const auto saved = AssetLogger::GetSavedSnapshot(slot)) text += "\n" + saved->_timeStamp.ToString();
    return text;
}

}  // namespace

void VeltoDebugMenuManager::AddAssetLoggerMenu() {
    auto page = std::make_shared<VeltoDebugMenu>("ASSET REPORT", false);
    // Each action puts its answer in the info area, where it stays until the next one.
    const auto show = [page = engine::Ref<VeltoDebugMenu>(page.get())](std::string text) {
        page->_pInfoText(std::move(text));
    };
    const auto add = [&](auto label, VeltoDebugMenuButton::Action onPress) {
        page->AddButton(std::make_shared<VeltoDebugMenuButton>(*page, std::move(label), std::move(onPress)));
    };
    add(std::string("Show asset report"), [show] { show(CurrentReport()); });
    add(std::string("Save asset report to file"), [show] { show(asset_report_file::Save(CurrentReport())); });
    for (int slot = 0; slot < SNAPSHOT_SLOTS; ++slot) {
        add(VeltoDebugMenuButton::DGetButtonText([slot] { return SaveSnapshotText(slot); }),
            [slot] { AssetLogger::SaveSnapshot(slot); });
        add("Diff with snapshot " + std::to_string(slot + 1), [show, slot] {
            const std::optional<AssetLogger::Snapshot> diff = AssetLogger::GetDiffWithSavedSnapshot(slot);
            show(diff ? diff->ToString(true) : std::string());
        });
    }
    RegisterRootDebugMenu(page);
}
