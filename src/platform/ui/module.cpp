/*
 * Makes the interface components, fonts and sprites known to a registry and names the properties
 * that can be animated. RegisterUi does all of it in one call. It also hands over ExpandRect,
 * which turns the short forms of `rect` into a full RectTransform node.
 */
#include "platform/ui/module.h"

#include "platform/animation/animated_properties.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/effects.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/model_view.h"
#include "platform/ui/layout/layout_group.h"
#include "platform/ui/widgets/dropdown.h"
#include "platform/ui/widgets/input_field.h"
#include "platform/ui/widgets/joystick.h"
#include "platform/ui/widgets/scroll_view.h"
#include "platform/ui/widgets/slider.h"

namespace platform {
namespace {

/// `rect:` takes the fields of a RectTransform, or just an anchor's name, or just a size.
Node ExpandRect(const Node& value, Assets&) {
    // A text becomes {anchor: text}, and a value that is neither a map nor a text, such as a pair
    // of numbers, becomes {size: value}. A map is taken as it is.
    Node fields = value.IsMap() ? value : Node::MakeMap({{value.IsText() ? "anchor" : "size", value}});
    fields.CopySource(value);
    return Node::MakeMap({{"RectTransform", std::move(fields)}});
}

// Names are tied to a getter and a setter, and need not match them: "size" drives SizeDelta.
// "alpha" stands for both Graphic and CanvasGroup, so a name tells a property apart only together
// with its component type.
void AddAnimatedProperties(AnimatedProperties& properties) {
    properties.Add<RectTransform, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition>(
        "anchoredPosition");
    properties.Add<RectTransform, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta>("size");
    properties.Add<Graphic, &Graphic::GetColor, &Graphic::SetColor>("color");
    properties.Add<Graphic, &Graphic::Alpha, &Graphic::SetAlpha>("alpha");
    properties.Add<CanvasGroup, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha>("alpha");
    properties.Add<CanvasGroup, &CanvasGroup::IsInteractable, &CanvasGroup::SetInteractable>("interactable");
    properties.Add<CanvasGroup, &CanvasGroup::BlocksPointer, &CanvasGroup::SetBlocksPointer>("blocksPointer");
    properties.Add<Image, &Image::FillAmount, &Image::SetFillAmount>("fill");
    properties.Add<OutlineEffect, &OutlineEffect::Width, &OutlineEffect::SetWidth>("outlineWidth");
}

} // namespace

// Besides the registry, this fills the shared AnimatedProperties service.
void RegisterUi(Registry& registry) {
    registry.AddComponents<RectTransform, Canvas, CanvasScaler, CanvasGroup, Mask>();
    registry.AddComponents<Image, RawImage, Label, ModelView>();
    registry.AddComponents<OutlineEffect, ShineEffect, GrayscaleEffect, BlurredBackdrop>();
    registry.AddComponents<Row, Column, Grid, LayoutElement, ContentFitter>();
    registry.AddComponents<Button, Toggle, Slider, Dropdown, ScrollView, InputField, Joystick>();
    registry.AddAssets<Font, Sprite>();
    registry.AddFiles<Sprite>({".svg"}, Sprite::FromSvg);
    registry.AddTemplateSource("rect", ExpandRect);
    AddAnimatedProperties(Service<AnimatedProperties>());
}

} // namespace platform
