#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/assets/fields.h"

namespace platform {

constexpr int k_layerCount = 32;

/// The number of a layer named in assets/layers.yaml. Throws on an unknown name.
int LayerNamed(std::string_view name);
/// A layer's name or number in an asset.
int ReadLayer(const Node& node);

/// A set of layers; the default is none. In YAML: a name, a list of names, `All`, or `{except: [names]}`.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask All() { return {~0u}; }
    static constexpr LayerMask Of(int layer) { return {1u << layer}; }
    static LayerMask Named(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (bits >> layer & 1) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

template <>
struct Codec<LayerMask> {
    static void Read(LayerMask& mask, const Node& node, const ReadContext& context);
};

} // namespace platform
