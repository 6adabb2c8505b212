#include "debug/menu/velto_debug_menu_asset_report.h"

#include <fmt/format.h>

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
