#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/assets/graphics_asset.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/assets/texture.h"
#include "engine/system/date_time.h"
#include "engine/text/string_helpers.h"
#include "utilities/utils.h"

/// What is loaded in memory now, and what changed since a moment that was marked. A snapshot lists every texture,
/// shader, sound clip, mesh and material, with identical ones folded into one record with a count, largest total
/// first; slots keep snapshots for comparing later. Main thread only: it walks the engine's assets.
class AssetLogger {
public:
    using DFormatNumber = std::function<std::string(int64_t number)>;
    using DFormatString = std::function<std::string(const std::string& text)>;

    template <class TAssetType>
    class AssetInfo;
    class AssetInfo_Texture;
    class AssetInfo_Shader;
    class AssetInfo_AudioClip;
    class AssetInfo_Mesh;
    class AssetInfo_Material;
    class Snapshot;

    /// The records of one kind of asset.
    template <class TAssetType>
    using AssetInfos = std::vector<std::unique_ptr<AssetInfo<TAssetType>>>;

    AssetLogger() = delete;

    /// Every asset of the five kinds as it is loaded now.
    static Snapshot CreateSnapshot();
    /// Stores a new snapshot in the slot, replacing an older one; slots below it that were never saved stay empty.
    static void SaveSnapshot(int index);
    /// Null for a slot that holds nothing.
    static std::shared_ptr<const Snapshot> GetSavedSnapshot(int index);
    /// What changed since the slot's snapshot was taken, or none when the slot holds nothing.
    static std::optional<Snapshot> GetDiffWithSavedSnapshot(int savedSnapshotIndex);

    /// One record for each group of identical assets of the kind, sorted.
    template <class TAssetType, class TAssetInfoType>
    static AssetInfos<TAssetType> GetAssetInfos();
    /// The records whose count changed, each with the signed change as its count, sorted.
    template <class TAssetType>
    static AssetInfos<TAssetType> GetDifference(const AssetInfos<TAssetType>& assetInfosOld,
                                                const AssetInfos<TAssetType>& assetInfosNew);
    /// The first record of the list that matches, or null.
    template <class TAssetType>
    static AssetInfo<TAssetType>* GetAssetInfoThatMatches(const AssetInfo<TAssetType>& assetInfo,
                                                          const AssetInfos<TAssetType>& inList);
    /// Counts the asset in the first record that it belongs to; false when there is none.
    template <class TAssetType>
    static bool TryAddAssetToAssetInfo(const TAssetType& asset, AssetInfos<TAssetType>& assetInfos);

    /// formatString(formatNumber(number)), or signed and coloured as a change.
    static std::string GetNumberString(int64_t number, const DFormatNumber& formatNumber = {},
                                       const DFormatString& formatString = {}, bool asDiff = false);
    /// "+" and red for a rise, "±" and grey for none, white for a fall, as rich text.
    static std::string FormatNumberAsDiff(int64_t number, const DFormatNumber& formatNumber = {},
                                          const DFormatString& formatString = {});
    static std::string DontFormatNumber(int64_t number) { return std::to_string(number); }
    static std::string DontFormatString(const std::string& text) { return text; }

    /// The pixel format's name; empty for none.
    static std::string GetTextureFormat(const engine::Texture* texture);

private:
    template <class TAssetType>
    static std::vector<engine::Ref<TAssetType>> AllLoaded();
    template <class TAssetType>
    static void Sort(AssetInfos<TAssetType>& assetInfos);

    /// Live for the rest of the run; an entry is null for a slot that was never saved.
    static inline std::vector<std::shared_ptr<const Snapshot>> _savedSnapshots;
};

/// One record: an asset, or several identical ones.
template <class TAssetType>
class AssetLogger::AssetInfo {
public:
    virtual ~AssetInfo() = default;

    /// Negative when this record comes first, that is when its key times its count is the larger: memory in most
    /// kinds, so the largest total comes first and, in a difference, removals come last.
    int CompareTo(const AssetInfo& other) const;
    /// Takes the asset's name and memory size; each kind then takes its own fields.
    virtual void Init(const TAssetType& asset);
    /// Whether the asset is identical to the one the record was made from.
    virtual bool DoesAssetBelong(const TAssetType& asset) const = 0;
    /// Whether the other record is of this kind and stands for identical assets.
    virtual bool Matches(const AssetInfo& other) const = 0;
    /// A copy of the same kind, own fields, name, size and count.
    virtual std::unique_ptr<AssetInfo> GetClone() const = 0;
    std::string ToString() const { return ToString(false); }
    /// One line of the report, without the line end.
    virtual std::string ToString(bool asDiff) const = 0;
    virtual double SizeForComparison() const { return static_cast<double>(_memSize); }

    std::string NameString() const { return "name: " + (_name.empty() ? std::string("[no name]") : _name); }
    std::string GetCountString(bool asDiff) const;
    /// The size of one asset, never signed.
    std::string GetMemSizeString() const;

    std::string _name;
    /// In bytes, for one asset.
    int64_t _memSize = 0;
    /// How many assets the record stands for; in a difference, the signed change.
    int _count = 1;
};

/// The assets loaded at one moment, or in a difference the changes between two moments.
class AssetLogger::Snapshot {
public:
    std::string ToString() const { return ToString(false); }
    /// The report: totals, then the records of each kind. As a difference, every count and total is signed.
    std::string ToString(bool asDiff) const;

    /// Scene objects in the scene, active or not.
    int _pTotalSceneObjects() const { return _totalSceneObjects; }
    void _pTotalSceneObjects(int total) { _totalSceneObjects = total; }
    /// Engine objects of every kind.
    int _pTotalAssets() const { return _totalAssets; }
    void _pTotalAssets(int total) { _totalAssets = total; }

    /// The sum of the counts.
    template <class TAssetType>
    static int GetTotalAssets(const AssetInfos<TAssetType>& records);
    /// The sum of size times count.
    template <class TAssetType>
    static int64_t GetTotalAssetsMemory(const AssetInfos<TAssetType>& records);

    /// When the snapshot was made, in local time.
    engine::DateTime _timeStamp = engine::DateTime::Now();
    AssetInfos<engine::Texture> _textureInfos;
    AssetInfos<engine::Shader> _shaderInfos;
    AssetInfos<engine::AudioClip> _audioInfos;
    AssetInfos<engine::Mesh> _meshInfos;
    AssetInfos<engine::Material> _materialInfos;

private:
    int _totalSceneObjects = 0;
    int _totalAssets = 0;
};

template <class TAssetType>
int AssetLogger::AssetInfo<TAssetType>::CompareTo(const AssetInfo& other) const {
    const double own = SizeForComparison() * _count;
    const double theirs = other.SizeForComparison() * other._count;
    return theirs > own ? 1 : theirs < own ? -1 : 0;
}

template <class TAssetType>
void AssetLogger::AssetInfo<TAssetType>::Init(const TAssetType& asset) {
    _name = asset.Name();
    _memSize = static_cast<int64_t>(asset.MemorySize());
}

template <class TAssetType>
std::string AssetLogger::AssetInfo<TAssetType>::GetCountString(bool asDiff) const {
    const int width = asDiff ? 6 : 5;
    return GetNumberString(
        _count, {}, [width](const std::string& text) { return engine::PadLeft(text + " x", width); }, asDiff);
}

template <class TAssetType>
std::string AssetLogger::AssetInfo<TAssetType>::GetMemSizeString() const {
    constexpr int WIDTH = 9;
    return engine::PadLeft(Utils::MemSizeToString(_memSize, "0.0", 2), WIDTH);
}

template <class TAssetType>
int AssetLogger::Snapshot::GetTotalAssets(const AssetInfos<TAssetType>& records) {
    int total = 0;
    for (const auto& record : records) total += record->_count;
    return total;
}

template <class TAssetType>
int64_t AssetLogger::Snapshot::GetTotalAssetsMemory(const AssetInfos<TAssetType>& records) {
    int64_t total = 0;
    for (const auto& record : records) total += record->_memSize * record->_count;
    return total;
}

template <class TAssetType>
std::vector<engine::Ref<TAssetType>> AssetLogger::AllLoaded() {
    // Graphics assets are listed wherever they were made, also those inside models; sound clips are only loaded.
    if constexpr (std::derived_from<TAssetType, engine::GraphicsAsset>) {
        return engine::GraphicsAsset::All<TAssetType>();
    } else {
        std::vector<engine::Ref<TAssetType>> found;
        for (const engine::Ref<engine::Asset>& asset : engine::LoadedAssets()) {
            if (const auto ofKind = asset.template As<TAssetType>()) found.push_back(ofKind);
        }
        return found;
    }
}

template <class TAssetType>
void AssetLogger::Sort(AssetInfos<TAssetType>& assetInfos) {
    // Stable, so that equal totals keep the order in which the assets were loaded.
    std::ranges::stable_sort(assetInfos, [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
}

template <class TAssetType, class TAssetInfoType>
auto AssetLogger::GetAssetInfos() -> AssetInfos<TAssetType> {
    AssetInfos<TAssetType> assetInfos;
    for (const engine::Ref<TAssetType>& asset : AllLoaded<TAssetType>()) {
        if (TryAddAssetToAssetInfo(*asset, assetInfos)) continue;
        auto assetInfo = std::make_unique<TAssetInfoType>();
        assetInfo->Init(*asset);
        assetInfos.push_back(std::move(assetInfo));
    }
    Sort(assetInfos);
    return assetInfos;
}

template <class TAssetType>
auto AssetLogger::GetDifference(const AssetInfos<TAssetType>& assetInfosOld,
                                const AssetInfos<TAssetType>& assetInfosNew) -> AssetInfos<TAssetType> {
    AssetInfos<TAssetType> difference;
    for (const auto& old : assetInfosOld) {
        const AssetInfo<TAssetType>* now = GetAssetInfoThatMatches(*old, assetInfosNew);
        const int change = (now ? now->_count : 0) - old->_count;
        if (change == 0) continue;
        difference.push_back(old->GetClone());
        difference.back()->_count = change;
    }
    for (const auto& now : assetInfosNew) {
        if (!GetAssetInfoThatMatches(*now, assetInfosOld)) difference.push_back(now->GetClone());
    }
    Sort(difference);
    return difference;
}

template <class TAssetType>
auto AssetLogger::GetAssetInfoThatMatches(const AssetInfo<TAssetType>& assetInfo, const AssetInfos<TAssetType>& inList)
    -> AssetInfo<TAssetType>* {
    const auto found = std::ranges::find_if(inList, [&](const auto& each) { return each->Matches(assetInfo); });
    return found == inList.end() ? nullptr : found->get();
}

template <class TAssetType>
bool AssetLogger::TryAddAssetToAssetInfo(const TAssetType& asset, AssetInfos<TAssetType>& assetInfos) {
    const auto found = std::ranges::find_if(assetInfos, [&](const auto& each) { return each->DoesAssetBelong(asset); });
    if (found == assetInfos.end()) return false;
    ++(*found)->_count;
    return true;
}
