/*
 * Turns layer names and numbers into layer numbers and masks; names are looked up in
 * `layers.yaml`, and both kinds pass the range check in `ReadLayer`.
 */
#include "platform/scene/layers.h"

#include "platform/scene/world.h"

namespace platform {
namespace {

struct LayerNames {
    Node numbers = World::Get().GetAssets().LoadRootFile("layers.yaml");
};

} // namespace

int LayerNamed(std::string_view name) {
    return ReadLayer(name);
}

int ReadLayer(const Node& node) {
    const Node& number = node.IsText() ? Service<LayerNames>().numbers[node.AsText()] : node;
    if (node.IsText() && number.IsNull())
        node.Fail(fmt::format("there is no layer named '{}'", node.AsText()));
    // `LayerMask::Of` shifts a 32-bit one by this number, which is undefined for negative numbers
    // and from 32 up.
    if (number.AsInteger() < 0 || number.AsInteger() >= k_layerCount)
        number.Fail("a layer is a number from 0 to 31");
    return static_cast<int>(number.AsInteger());
}

LayerMask LayerMask::Named(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names)
        mask = mask | Of(LayerNamed(name));
    return mask;
}

void Codec<LayerMask>::Read(LayerMask& mask, const Node& node, const ReadContext& context) {
    mask = {};
    // Lists and `except` recurse: layers 1 and 3 give the bits 2 | 8 = 10, and excepting them sets
    // the other 30 bits.
    if (node.IsArray()) {
        for (const Node& item : node.Items())
            mask = mask | ReadValue<LayerMask>(item, context);
    } else if (const Node* excluded = node.Find("except")) {
        mask = ~ReadValue<LayerMask>(*excluded, context);
    } else {
        mask = node == "All" ? LayerMask::All() : LayerMask::Of(ReadLayer(node));
    }
}

} // namespace platform
