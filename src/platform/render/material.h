#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/base/enum_names.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/texture.h"

namespace platform {

/// Keywords switch parts of a shader on; properties feed its uniforms of the same name. Unset ones read as zero.
class ShaderInputs {
public:
    using Keywords = std::set<std::string, std::less<>>;

    void SetKeyword(std::string_view keyword, bool on);
    bool HasKeyword(std::string_view keyword) const { return m_keywords.contains(keyword); }
    const Keywords& ActiveKeywords() const { return m_keywords; }

    void SetFloat(std::string_view name, float value) { SetVector(name, {value}); }
    void SetColor(std::string_view name, Color color) { SetVector(name, {color.r, color.g, color.b, color.a}); }
    void SetVector(std::string_view name, Vector4 value);
    void SetTexture(std::string_view name, const Texture* texture);

    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    const Texture* GetTexture(std::string_view name) const;

private:
    Keywords m_keywords;
    std::map<std::string, Vector4, std::less<>> m_values;
    std::map<std::string, Ref<const Texture>, std::less<>> m_textures;
};

enum class Blend { Opaque, Alpha, Additive };
ENUM_NAMES(Blend, Opaque, Alpha, Additive);

/// How a surface is drawn: an asset of assets/materials, or a copy of one that its owner changes at will.
class Material final : public Asset, public ShaderInputs {
public:
    static constexpr std::string_view k_folder = "materials";
    /// Shows a mesh's vertex colours in the scene's light.
    static constexpr std::string_view k_defaultName = "palette";

    static constexpr int k_opaqueQueue = 2000;
    /// The sky is drawn here. From here on the farthest things come first, before it the nearest.
    static constexpr int k_skyQueue = 2500;
    static constexpr int k_transparentQueue = 3000;
    static constexpr int k_additiveQueue = 3100;

    /// The name of a fragment shader in assets/shaders.
    std::string shader = "lit";
    Blend blend = Blend::Opaque;
    /// Lower queues are drawn first.
    int renderQueue = k_opaqueQueue;
    bool doubleSided = false;
    /// Off shows it through walls.
    bool depthTest = true;
    /// Hides what is drawn behind it later although it is blended. An opaque one always does.
    bool depthWrite = false;

    Material();

    void Describe(Fields& fields) override;

    const Texture* MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(const Texture* texture) { SetTexture("_MainTex", texture); }

    /// An opaque material whose "_Alpha" is below 1 is blended over what lies behind it.
    bool IsFading() const { return blend == Blend::Opaque && GetFloat("_Alpha") < 1; }
};

std::filesystem::path ShaderFolder();

} // namespace platform
