/*
 * Takes snapshots of the loaded assets, keeps them in numbered slots, compares the present with a
 * slot and prints the result as text. A difference is made by taking a fresh snapshot and
 * subtracting the stored one, which gives another Snapshot whose counts are signed. Nothing in a
 * Snapshot tells which of the two it is, so the caller has to pass the matching asDiff to
 * ToString. The number helpers serve both the totals built here and the lines of the records.
 */
#include "debug/diagnostics/asset_logger.h"

#include <fmt/format.h>

#include "debug/diagnostics/asset_infos.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "utilities/collection_extensions.h"
#include "utilities/object_extensions.h"

namespace {

constexpr const char* LOG_TAG = "[AssetLogger] ";
constexpr const char* LINE_END = "\n";
constexpr const char* RULE = "----------------------------";
constexpr int LABEL_WIDTH = 12;
constexpr int COUNT_WIDTH = 5;
/// Room for the sign.
constexpr int DIFF_COUNT_WIDTH = 6;
constexpr int MEMORY_WIDTH = 9;

constexpr engine::Color RISE_COLOUR = engine::colors::RED;
constexpr engine::Color SAME_COLOUR{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color FALL_COLOUR = engine::colors::WHITE;

std::string Format(const AssetLogger::DFormatNumber& formatNumber, int64_t number) {
    // Calling an empty std::function throws, so an unset formatter falls back to plain digits.
    return formatNumber ? formatNumber(number) : AssetLogger::DontFormatNumber(number);
}

std::string Format(const AssetLogger::DFormatString& formatString, const std::string& text) {
    return formatString ? formatString(text) : AssetLogger::DontFormatString(text);
}

std::string MemorySize(int64_t bytes) {
    return Utils::MemSizeToString(bytes, "0.0", 2);
}

/// Builds the report's lines.
class Report {
public:
    explicit Report(bool asDiff) : _asDiff(asDiff) {}

    void Line(std::string_view text = "") {
        _text += text;
        _text += LINE_END;
    }

    template <class TAssetType>
    void Summary(std::string_view label, const AssetLogger::AssetInfos<TAssetType>& records) {
        using Snapshot = AssetLogger::Snapshot;
        // Size times count is summed, so removals subtract in a difference: two textures of 4 MB
        // gained and one of 3 MB lost give 5 MB.
        const std::string memory = AssetLogger::GetNumberString(
            Snapshot::GetTotalAssetsMemory(records), MemorySize,
            [](const std::string& text) { return engine::PadLeft(text, MEMORY_WIDTH); }, _asDiff);
        Line(fmt::format("{} {} ({})", Label(label), Count(Snapshot::GetTotalAssets(records)), memory));
    }

    void Total(std::string_view label, int total) { Line(fmt::format("{} {}", Label(label), Count(total))); }

    template <class TAssetType>
    void Records(std::string_view label, const AssetLogger::AssetInfos<TAssetType>& records) {
        Line(fmt::format("{} {} {}", RULE, label, RULE));
        Line();
        for (const auto& record : records) Line(record->ToString(_asDiff));
        Line();
        Line();
    }

    // Moves the text out, so this has to be the last call on a report.
    std::string Take() { return std::move(_text); }

private:
    static std::string Label(std::string_view label) {
        // The colon counts towards the width: "SceneObject:" fills all 12 characters, while
        // "Mesh:" is followed by 7 spaces.
        return engine::PadRight(fmt::format("{}:", label), LABEL_WIDTH);
    }

    std::string Count(int64_t count) const {
        const int width = _asDiff ? DIFF_COUNT_WIDTH : COUNT_WIDTH;
        return AssetLogger::GetNumberString(
            count, {}, [width](const std::string& text) { return engine::PadLeft(text, width); }, _asDiff);
    }

    bool _asDiff;
    std::string _text;
};

}  // namespace

AssetLogger::Snapshot AssetLogger::CreateSnapshot() {
    Snapshot snapshot;
    snapshot._textureInfos = GetAssetInfos<engine::Texture, AssetInfo_Texture>();
    snapshot._shaderInfos = GetAssetInfos<engine::Shader, AssetInfo_Shader>();
    snapshot._audioInfos = GetAssetInfos<engine::AudioClip, AssetInfo_AudioClip>();
    snapshot._meshInfos = GetAssetInfos<engine::Mesh, AssetInfo_Mesh>();
    snapshot._materialInfos = GetAssetInfos<engine::Material, AssetInfo_Material>();
    // These two totals come from the engine's own counters and are not sums of the lists above.
    snapshot._pTotalSceneObjects(engine::ObjectCount());
    snapshot._pTotalAssets(engine::LiveObjectCount());
    return snapshot;
}

void AssetLogger::SaveSnapshot(int index) {
    if (index < 0) return engine::LogError("{}SaveSnapshot: there is no slot {}", LOG_TAG, index);
    // Saving slot 3 first makes four entries, of which the first three stay null.
    CollectionExtensions::SetCountAtLeast(_savedSnapshots, index + 1, nullptr);
    // The pointer is replaced and the old snapshot is left untouched, so a caller still holding
    // that one can go on reading it.
    _savedSnapshots[index] = std::make_shared<const Snapshot>(CreateSnapshot());
}

std::shared_ptr<const AssetLogger::Snapshot> AssetLogger::GetSavedSnapshot(int index) {
    if (index < 0 || index >= static_cast<int>(_savedSnapshots.size())) return nullptr;
    // May be null inside the list as well, for a slot that was skipped.
    return _savedSnapshots[index];
}

std::optional<AssetLogger::Snapshot> AssetLogger::GetDiffWithSavedSnapshot(int savedSnapshotIndex) {
    const std::shared_ptr<const Snapshot> stored = GetSavedSnapshot(savedSnapshotIndex);
    // Tested before the new snapshot is made, so an empty slot does not cost a walk over all the
    // assets.
    if (!stored) return std::nullopt;
    const Snapshot current = CreateSnapshot();
    // Its time stamp is the moment of the comparison, not that of the stored snapshot.
    Snapshot diff;
    diff._textureInfos = GetDifference(stored->_textureInfos, current._textureInfos);
    diff._shaderInfos = GetDifference(stored->_shaderInfos, current._shaderInfos);
    diff._audioInfos = GetDifference(stored->_audioInfos, current._audioInfos);
    diff._meshInfos = GetDifference(stored->_meshInfos, current._meshInfos);
    diff._materialInfos = GetDifference(stored->_materialInfos, current._materialInfos);
    // New minus old, the same direction as the record counts: 120 stored and 100 now give -20.
    diff._pTotalSceneObjects(current._pTotalSceneObjects() - stored->_pTotalSceneObjects());
    diff._pTotalAssets(current._pTotalAssets() - stored->_pTotalAssets());
    return diff;
}

std::string AssetLogger::GetNumberString(int64_t number, const DFormatNumber& formatNumber,
                                         const DFormatString& formatString, bool asDiff) {
    if (asDiff) return FormatNumberAsDiff(number, formatNumber, formatString);
    return Format(formatString, Format(formatNumber, number));
}

std::string AssetLogger::FormatNumberAsDiff(int64_t number, const DFormatNumber& formatNumber,
                                            const DFormatString& formatString) {
    // A negative number already has its minus sign from the formatter, so only a rise and zero get
    // a prefix.
    const char* prefix = number > 0 ? "+" : number == 0 ? "±" : "";
    const engine::Color colour = number > 0 ? RISE_COLOUR : number == 0 ? SAME_COLOUR : FALL_COLOUR;
    // The padding goes round the signed text before the colour tags are added, so the tags take up
    // none of the column: a count of 3 becomes "+3", is padded to six characters, and only then is
    // coloured.
    const std::string text = Format(formatString, prefix + Format(formatNumber, number));
    return fmt::format("<color={}>{}</color>", Extensions::ToRGBHash(colour), text);
}

std::string AssetLogger::GetTextureFormat(const engine::Texture* texture) {
    return texture ? std::string(texture->FormatName()) : "";
}

std::string AssetLogger::Snapshot::ToString(bool asDiff) const {
    Report report(asDiff);
    report.Summary("Texture", _textureInfos);
    report.Summary("Shader", _shaderInfos);
    report.Summary("AudioClip", _audioInfos);
    report.Summary("Mesh", _meshInfos);
    report.Summary("Material", _materialInfos);
    report.Total("SceneObject", _totalSceneObjects);
    report.Total("All", _totalAssets);
    report.Line();
    report.Records("Texture", _textureInfos);
    report.Records("Shader", _shaderInfos);
    report.Records("AudioClip", _audioInfos);
    report.Records("Mesh", _meshInfos);
    report.Records("Material", _materialInfos);
    return report.Take();
}
