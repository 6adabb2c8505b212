/*
 * Declares a record type for each asset kind on top of the shared name, memory size and count. A
 * record adds the fields that its kind needs, and answers the base's questions about identity,
 * copying and printing, so the logger's templates can treat the kinds alike.
 */
#pragma once

#include <typeinfo>

#include "debug/diagnostics/asset_logger.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/assets/texture.h"

// The records of the five kinds. Each is identified by its name and the fields that its line shows.

class AssetLogger::AssetInfo_Texture : public AssetInfo<engine::Texture> {
public:
    using AssetInfo::ToString;

    // Until this has run, the record shows the plain texture class and a size of zero.
    void Init(const engine::Texture& asset) override;
    bool DoesAssetBelong(const engine::Texture& asset) const override;
    bool Matches(const AssetInfo& other) const override;
    std::unique_ptr<AssetInfo> GetClone() const override;
    // Declaring this overload hides the base's one without arguments, which the using line brings
    // back.
    std::string ToString(bool asDiff) const override;

    /// The run-time class.
    const std::type_info* _type = &typeid(engine::Texture);
    /// Width and height in pixels.
    glm::ivec2 _dimensions{0};
    std::string _format;
};

// Adds no fields, so the base Init is enough.
class AssetLogger::AssetInfo_Shader : public AssetInfo<engine::Shader> {
public:
    using AssetInfo::ToString;

    bool DoesAssetBelong(const engine::Shader& asset) const override;
    bool Matches(const AssetInfo& other) const override;
    std::unique_ptr<AssetInfo> GetClone() const override;
    std::string ToString(bool asDiff) const override;
};

/// Sorted by total length instead of memory.
class AssetLogger::AssetInfo_AudioClip : public AssetInfo<engine::AudioClip> {
public:
    using AssetInfo::ToString;

    void Init(const engine::AudioClip& asset) override;
    bool DoesAssetBelong(const engine::AudioClip& asset) const override;
    bool Matches(const AssetInfo& other) const override;
    std::unique_ptr<AssetInfo> GetClone() const override;
    std::string ToString(bool asDiff) const override;
    // Three clips of 10 seconds weigh 30 and sort before one clip of 25 seconds, whatever memory
    // they take.
    double SizeForComparison() const override { return _length; }

    /// In seconds.
    float _length = 0;
    int _channels = 0;
    /// How the samples are kept.
    std::string _loadType;
};

// Told apart by name, vertex count and sub-mesh count; the vertices themselves are not compared.
class AssetLogger::AssetInfo_Mesh : public AssetInfo<engine::Mesh> {
public:
    using AssetInfo::ToString;

    void Init(const engine::Mesh& asset) override;
    bool DoesAssetBelong(const engine::Mesh& asset) const override;
    bool Matches(const AssetInfo& other) const override;
    std::unique_ptr<AssetInfo> GetClone() const override;
    std::string ToString(bool asDiff) const override;

    int _vertexCount = 0;
    int _subMeshCount = 0;
};

class AssetLogger::AssetInfo_Material : public AssetInfo<engine::Material> {
public:
    using AssetInfo::ToString;

    void Init(const engine::Material& asset) override;
    bool DoesAssetBelong(const engine::Material& asset) const override;
    bool Matches(const AssetInfo& other) const override;
    std::unique_ptr<AssetInfo> GetClone() const override;
    std::string ToString(bool asDiff) const override;

    /// Its shader's name.
    std::string _shader;
    // Part of the identity together with the name and the shader; the material's colours are not.
    int _passCount = 0;
};
