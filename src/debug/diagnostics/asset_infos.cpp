/*
 * Gives each asset kind its record: what it copies from an asset, when another asset or record
 * counts as the same, and how its report line reads. Init fills a new record, and DoesAssetBelong
 * then lets further loaded assets be counted in it. Matches pairs the records of two snapshots,
 * and GetClone copies one into their difference. Within a kind, DoesAssetBelong and Matches must
 * test the same fields, or a snapshot would group assets differently from the way a difference
 * pairs them.
 */
#include "debug/diagnostics/asset_infos.h"

#include <fmt/format.h>

#include "engine/reflection/type_info.h"
#include "engine/text/number_format.h"

namespace {

using engine::PadLeft;
using engine::PadRight;

// Padding to these widths lines up the columns from one record's line to the next.
constexpr int TYPE_WIDTH = 14;
constexpr int SIDE_WIDTH = 4;
constexpr int FORMAT_WIDTH = 14;
constexpr int LENGTH_WIDTH = 6;
constexpr int LOAD_TYPE_WIDTH = 18;
constexpr int VERTEX_COUNT_WIDTH = 5;
constexpr int SUB_MESH_COUNT_WIDTH = 4;
constexpr int PASS_COUNT_WIDTH = 2;
constexpr int MATERIAL_NAME_WIDTH = 50;

/// The other record as this kind, or null when it is of another kind.
template <class Kind, class Record>
const Kind* AsKind(const Record& other) {
    return dynamic_cast<const Kind*>(&other);
}

}  // namespace

void AssetLogger::AssetInfo_Texture::Init(const engine::Texture& asset) {
    // The base call fills the name and memory size; without it the record would have no name to
    // compare.
    AssetInfo::Init(asset);
    // Points at type data that lives as long as the program, so it outlasts the asset.
    _type = &typeid(asset);
    _dimensions = asset.Size();
    _format = GetTextureFormat(&asset);
}

bool AssetLogger::AssetInfo_Texture::DoesAssetBelong(const engine::Texture& asset) const {
    // The memory size is not compared. The record keeps the size of the first asset, and the
    // totals multiply that size by the count.
    return asset.Name() == _name && typeid(asset) == *_type && asset.Size() == _dimensions &&
           GetTextureFormat(&asset) == _format;
}

bool AssetLogger::AssetInfo_Texture::Matches(const AssetInfo& other) const {
    const auto* texture = AsKind<AssetInfo_Texture>(other);
    // The type_info objects are compared rather than their addresses, since one type is not
    // guaranteed to have a single type_info object.
    return texture && texture->_name == _name && *texture->_type == *_type && texture->_dimensions == _dimensions &&
           texture->_format == _format;
}

std::unique_ptr<AssetLogger::AssetInfo<engine::Texture>> AssetLogger::AssetInfo_Texture::GetClone() const {
    // The copy carries the count along. In a difference that count stands for a record found only
    // in the newer snapshot, and is overwritten with the change for one from the older snapshot.
    return std::make_unique<AssetInfo_Texture>(*this);
}

std::string AssetLogger::AssetInfo_Texture::ToString(bool asDiff) const {
    // The width is padded on its left and the height on its right, so the star stays in one column
    // for 64*1024 and 2048*512 alike.
    return fmt::format(
        "{} {} {} {}*{} format: {} {}", GetCountString(asDiff), GetMemSizeString(),
        PadRight(engine::TypeName(*_type), TYPE_WIDTH), PadLeft(std::to_string(_dimensions.x), SIDE_WIDTH),
        PadRight(std::to_string(_dimensions.y), SIDE_WIDTH), PadRight(_format, FORMAT_WIDTH), NameString());
}

bool AssetLogger::AssetInfo_Shader::DoesAssetBelong(const engine::Shader& asset) const {
    // The name alone decides, so two loaded shaders of one name become one record with a count of
    // 2.
    return asset.Name() == _name;
}

bool AssetLogger::AssetInfo_Shader::Matches(const AssetInfo& other) const {
    const auto* shader = AsKind<AssetInfo_Shader>(other);
    return shader && shader->_name == _name;
}

std::unique_ptr<AssetLogger::AssetInfo<engine::Shader>> AssetLogger::AssetInfo_Shader::GetClone() const {
    return std::make_unique<AssetInfo_Shader>(*this);
}

std::string AssetLogger::AssetInfo_Shader::ToString(bool asDiff) const {
    return fmt::format("{} {} {}", GetCountString(asDiff), GetMemSizeString(), NameString());
}

void AssetLogger::AssetInfo_AudioClip::Init(const engine::AudioClip& asset) {
    AssetInfo::Init(asset);
    _length = asset.Length();
    _channels = asset.Channels();
    _loadType = asset.LoadType();
}

bool AssetLogger::AssetInfo_AudioClip::DoesAssetBelong(const engine::AudioClip& asset) const {
    // The lengths are compared exactly, without a tolerance, which works because both are
    // unchanged results of Length().
    return asset.Name() == _name && asset.Length() == _length && asset.Channels() == _channels;
}

bool AssetLogger::AssetInfo_AudioClip::Matches(const AssetInfo& other) const {
    const auto* clip = AsKind<AssetInfo_AudioClip>(other);
    return clip && clip->_name == _name && clip->_length == _length && clip->_channels == _channels;
}

std::unique_ptr<AssetLogger::AssetInfo<engine::AudioClip>> AssetLogger::AssetInfo_AudioClip::GetClone() const {
    return std::make_unique<AssetInfo_AudioClip>(*this);
}

std::string AssetLogger::AssetInfo_AudioClip::ToString(bool asDiff) const {
    return fmt::format("{} {} length: {} channels: {} loadType: {} {}", GetCountString(asDiff), GetMemSizeString(),
                       PadRight(engine::FormatNumber(_length, "0.##"), LENGTH_WIDTH), _channels,
                       PadRight(_loadType, LOAD_TYPE_WIDTH), NameString());
}

void AssetLogger::AssetInfo_Mesh::Init(const engine::Mesh& asset) {
    AssetInfo::Init(asset);
    _vertexCount = asset.VertexCount();
    _subMeshCount = asset.SubMeshCount();
}

bool AssetLogger::AssetInfo_Mesh::DoesAssetBelong(const engine::Mesh& asset) const {
    // Two meshes of one name with 24 and 36 vertices get separate records. A mesh rebuilt from 24
    // to 36 vertices therefore shows up in a difference as two records, -1 and +1.
    return asset.Name() == _name && asset.VertexCount() == _vertexCount && asset.SubMeshCount() == _subMeshCount;
}

bool AssetLogger::AssetInfo_Mesh::Matches(const AssetInfo& other) const {
    const auto* mesh = AsKind<AssetInfo_Mesh>(other);
    return mesh && mesh->_name == _name && mesh->_vertexCount == _vertexCount && mesh->_subMeshCount == _subMeshCount;
}

std::unique_ptr<AssetLogger::AssetInfo<engine::Mesh>> AssetLogger::AssetInfo_Mesh::GetClone() const {
    return std::make_unique<AssetInfo_Mesh>(*this);
}

std::string AssetLogger::AssetInfo_Mesh::ToString(bool asDiff) const {
    return fmt::format("{} {} vertexCount: {} subMeshCount: {} {}", GetCountString(asDiff), GetMemSizeString(),
                       PadRight(std::to_string(_vertexCount), VERTEX_COUNT_WIDTH),
                       PadRight(std::to_string(_subMeshCount), SUB_MESH_COUNT_WIDTH), NameString());
}

void AssetLogger::AssetInfo_Material::Init(const engine::Material& asset) {
    AssetInfo::Init(asset);
    // Kept as text, so the record can still be compared and printed once the material and its
    // shader are gone.
    _shader = asset.GetShader().Name();
    _passCount = asset.PassCount();
}

bool AssetLogger::AssetInfo_Material::DoesAssetBelong(const engine::Material& asset) const {
    return asset.Name() == _name && asset.PassCount() == _passCount && asset.GetShader().Name() == _shader;
}

bool AssetLogger::AssetInfo_Material::Matches(const AssetInfo& other) const {
    const auto* material = AsKind<AssetInfo_Material>(other);
    return material && material->_name == _name && material->_passCount == _passCount && material->_shader == _shader;
}

std::unique_ptr<AssetLogger::AssetInfo<engine::Material>> AssetLogger::AssetInfo_Material::GetClone() const {
    return std::make_unique<AssetInfo_Material>(*this);
}

std::string AssetLogger::AssetInfo_Material::ToString(bool asDiff) const {
    // The shader follows the name here, so the name is padded too instead of ending the line.
    return fmt::format("{} {} passCount: {} {} shader: {}", GetCountString(asDiff), GetMemSizeString(),
                       PadRight(std::to_string(_passCount), PASS_COUNT_WIDTH),
                       PadRight(NameString(), MATERIAL_NAME_WIDTH), _shader);
}
