/*
 * Stores a material's keywords, values and textures by name, and reads them from its description.
 * Numbers, pairs and colours are all kept as a Vector4, so the typed getters merely view the same
 * four floats differently.
 */
#include "platform/render/material.h"

#include <bit>

#include "platform/base/files.h"

namespace platform {
namespace {

constexpr Color k_defaultGlow{0.45f, 0.85f, 1};

/// Makes no key for a name that is already there: properties are set in every frame of a fade.
template <typename Map>
auto& Slot(Map& map, std::string_view name) {
    const auto found = map.find(name);
    return found != map.end() ? found->second : map[std::string(name)];
}

/// A number, a colour, or a list of two or four numbers.
Vector4 ReadProperty(const Node& node) {
    // A single number goes into x, which is where GetFloat looks for it.
    if (node.IsNumber())
        return {node.AsFloat()};
    if (node.IsArray() && node.Items().size() == 2 && node.Items().front().IsNumber())
        return {node.Items()[0].AsFloat(), node.Items()[1].AsFloat()};
    // Red, green, blue and alpha become x, y, z and w, the same order that SetColor uses. A list
    // of two that does not start with a number ends up here too.
    return std::bit_cast<Vector4>(ReadValue<Color>(node));
}

} // namespace

void ShaderInputs::SetKeyword(std::string_view keyword, bool on) {
    if (on)
        m_keywords.emplace(keyword);
    else if (const auto found = m_keywords.find(keyword); found != m_keywords.end())
        m_keywords.erase(found);
}

// Replaces an earlier value of any kind under this name, since floats, colours and vectors share
// one map.
void ShaderInputs::SetVector(std::string_view name, Vector4 value) {
    Slot(m_values, name) = value;
}

void ShaderInputs::SetTexture(std::string_view name, const Texture* texture) {
    Slot(m_textures, name) = texture;
}

Color ShaderInputs::GetColor(std::string_view name) const {
    return std::bit_cast<Color>(GetVector(name));
}

Vector4 ShaderInputs::GetVector(std::string_view name) const {
    const auto found = m_values.find(name);
    return found == m_values.end() ? Vector4() : found->second;
}

const Texture* ShaderInputs::GetTexture(std::string_view name) const {
    const auto found = m_textures.find(name);
    return found == m_textures.end() ? nullptr : found->second.Get();
}

// An unset value reads as zero, so without "_Alpha" at 1 each new opaque material would count as
// fading and StaticBatches would turn it away.
Material::Material() {
    SetColor("_Color", Color::White());
    SetFloat("_Alpha", 1);
    SetColor("_RimColor", k_defaultGlow);
    SetColor("_DissolveEdgeColor", k_defaultGlow);
}

void Material::Describe(Fields& fields) {
    fields.Optional("shader", shader);
    fields.Optional("blend", blend);
    // Must come before the field renderQueue is read, so that a queue given there wins over the
    // one that follows from the blend. An additive material gets 3100 unless it names its own.
    // Writing leaves the queue alone.
    if (fields.IsReading() && blend != Blend::Opaque)
        renderQueue = blend == Blend::Additive ? k_additiveQueue : k_transparentQueue;
    fields.Optional("renderQueue", renderQueue);
    fields.Optional("doubleSided", doubleSided);
    fields.Optional("depthTest", depthTest);
    fields.Optional("depthWrite", depthWrite);
    fields.Shorthand<const Texture*>("texture", [&](const Texture* texture) { SetMainTexture(texture); });
    fields.Shorthand<std::vector<std::string>>("keywords", [&](const std::vector<std::string>& keywords) {
        for (const std::string& keyword : keywords)
            SetKeyword(keyword, true);
    });
    fields.Shorthand<Node>("properties", [&](const Node& properties) {
        for (const auto& [name, value] : properties.Members())
            SetVector(name, ReadProperty(value));
    });
    // Stands after the shader's name has been read. Only the fragment shader is required, because
    // ShaderLibrary can fall back on a shared vertex shader.
    if (fields.IsReading())
        fields.Check(exists(ShaderFolder() / (shader + ".frag")), "there is no shader named '" + shader + "'");
}

std::filesystem::path ShaderFolder() {
    return ContentFolder() / "assets" / "shaders";
}

} // namespace platform
