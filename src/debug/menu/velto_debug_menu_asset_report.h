#pragma once

#include <filesystem>
#include <string>

#include "engine/system/date_time.h"

/// How the "ASSET REPORT" page keeps a report as a file in the data folder. The page itself is built by
/// VeltoDebugMenuManager::AddAssetLoggerMenu, beside these.
namespace asset_report_file {

/// "asset_report_dd-MM-yy_HH.mm.ss.txt" in the data folder, for that local time.
std::filesystem::path PathFor(const engine::DateTime& time);

/// Writes the report to PathFor(time), replacing a file of that name, and answers with the page's text: where the
/// report went, or that it could not be saved there.
std::string Save(const std::string& report, const engine::DateTime& time = engine::DateTime::Now());

}  // namespace asset_report_file
