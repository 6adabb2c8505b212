/*
 * Makes the built-in shaders and the default material on first use, and builds materials from a
 * shader or from another material. A material gets its own copy of the shader's settings, so later
 * changes to the shader's fields do not reach it.
 */
#include "engine/render/assets/material.h"

#include "engine/reflection/type_of.h"
#include "engine/render/assets/texture.h"

namespace engine {
namespace {

/// Built-in assets last for the process.
template <class T>
T& BuiltIn(const char* name, bool lit) {
    T& asset = *new T;
    asset.SetName(name);
    asset.lit = lit;
    return asset;
}

}  // namespace

ENGINE_REGISTER(Shader);
ENGINE_REGISTER(Material);

Shader& Shader::Lit() {
    static Shader& shader = BuiltIn<Shader>("Lit", true);
    return shader;
}

Shader& Shader::Unlit() {
    static Shader& shader = BuiltIn<Shader>("Unlit", false);
    return shader;
}

Material::Material(Shader& shader) : MaterialSettings(shader), _shader(shader) {
    SetName(shader.Name());
}

Material& Material::Default() {
    static Material& material = BuiltIn<Material>("Default", true);
    return material;
}

std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>();
    // Assigns the settings part alone; the name and the shader follow separately.
    static_cast<MaterialSettings&>(*copy) = *this;
    copy->_shader = _shader;
    copy->SetName(Name() + " (copy)");
    return copy;
}

const Shader& Material::GetShader() const {
    if (_shader) return *_shader;
    // With no shader given, the answer follows the present value of `lit`, so it may change
    // between calls.
    return lit ? Shader::Lit() : Shader::Unlit();
}

}  // namespace engine
