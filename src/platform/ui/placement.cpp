/*
 * Reads insets, corner radii and anchors from nodes in which fewer numbers may stand for four.
 * Text is accepted for anchors only, where a stretch name is tried before an alignment.
 */
#include "platform/ui/placement.h"

namespace platform {
namespace {

// An axis stretches where min and max differ: FillTop spans x from 0 to 1 and holds y at 1.
constexpr std::pair<std::string_view, Anchors> k_stretches[] = {
    {"Fill", {{0, 0}, {1, 1}}},      {"FillX", {{0, 0.5f}, {1, 0.5f}}}, {"FillY", {{0.5f, 0}, {0.5f, 1}}},
    {"FillTop", {{0, 1}, {1, 1}}},   {"FillBottom", {{0, 0}, {1, 0}}},  {"FillLeft", {{0, 0}, {0, 1}}},
    {"FillRight", {{1, 0}, {1, 1}}},
};

/// One, two or four numbers, repeated to make four.
std::array<float, 4> ReadFour(const Node& node, const ReadContext& context) {
    // A pair such as [8, 4] becomes 8, 4, 8, 4, which matches the order left, top, right, bottom.
    if (node.IsArray() && node.Items().size() != 2)
        return ReadValue<std::array<float, 4>>(node, context);
    const auto pair = ReadValue<Vector2>(node, context);
    return {pair.x, pair.y, pair.x, pair.y};
}

} // namespace

void Codec<Insets>::Read(Insets& value, const Node& node, const ReadContext& context) {
    const auto [left, top, right, bottom] = ReadFour(node, context);
    value = {left, top, right, bottom};
}

void Codec<CornerRadii>::Read(CornerRadii& value, const Node& node, const ReadContext& context) {
    value.values = ReadFour(node, context);
}

void Codec<Anchors>::Read(Anchors& value, const Node& node, const ReadContext& context) {
    if (!node.IsText()) {
        const auto [minX, minY, maxX, maxY] = ReadFour(node, context);
        value = {{minX, minY}, {maxX, maxY}};
    } else if (const auto stretch =
                   std::ranges::find(k_stretches, node.AsText(), [](auto& each) { return each.first; });
               stretch != std::end(k_stretches)) {
        value = stretch->second;
    } else {
        // Equal corners mean that no axis stretches. Top is 7, so column 1 and row 2, which gives
        // (0.5, 1).
        value.min = value.max = ToShares(ReadValue<Alignment>(node, context));
    }
}

} // namespace platform
