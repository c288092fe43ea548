/*
 * Builds each tween from a getter, a setter and an end value, and passes the component as the
 * target. Most go through one helper that takes the property's member functions; single axes need
 * their own setter, since the position is a vector.
 */
#include "platform/ui/ui_tweens.h"

#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/widgets/scroll_view.h"

namespace platform {
namespace {

// The component is captured by reference and must outlive the calls of the tween, while the member
// pointers are copied. `T` must agree between getter, setter and end value, so a setter that takes
// a const reference does not fit. Members inherited from a base do not fit either, because their
// pointers name the base as owner.
template <typename Owner, typename T>
Tween TweenProperty(Owner& owner, T (Owner::*get)() const, void (Owner::*set)(T), T end, float duration) {
    return TweenValue(
        owner, [&owner, get] { return (owner.*get)(); }, [&owner, set](T value) { (owner.*set)(value); }, end,
        duration);
}

// Reads the position afresh at each step and replaces one coordinate. At (10, 40), setting x to 25
// gives (25, 40), and a y that another tween has moved meanwhile is kept. That lets an x and a y
// tween run side by side.
Tween TweenAnchoredAxis(RectTransform& rectangle, Axis axis, float end, float duration) {
    const auto set = [&rectangle, axis](float value) {
        Vector2 position = rectangle.AnchoredPosition();
        position[int(axis)] = value;
        rectangle.SetAnchoredPosition(position);
    };
    return TweenValue(
        rectangle, [&rectangle, axis] { return rectangle.AnchoredPosition()[int(axis)]; }, set, end, duration);
}

} // namespace

Tween TweenAlpha(CanvasGroup& group, float end, float duration) {
    return TweenProperty(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, end, duration);
}

Tween TweenAlpha(Graphic& graphic, float end, float duration) {
    return TweenProperty(graphic, &Graphic::Alpha, &Graphic::SetAlpha, end, duration);
}

// Alpha is part of the colour, so `end` should carry the opacity that is wanted at the end.
Tween TweenColor(Graphic& graphic, Color end, float duration) {
    return TweenProperty(graphic, &Graphic::GetColor, &Graphic::SetColor, end, duration);
}

Tween TweenFill(Image& image, float end, float duration) {
    return TweenProperty(image, &Image::FillAmount, &Image::SetFillAmount, end, duration);
}

Tween TweenAnchoredPosition(RectTransform& rectangle, Vector2 end, float duration) {
    return TweenProperty(rectangle, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, end,
                         duration);
}

Tween TweenAnchoredX(RectTransform& rectangle, float end, float duration) {
    return TweenAnchoredAxis(rectangle, Axis::Horizontal, end, duration);
}

Tween TweenAnchoredY(RectTransform& rectangle, float end, float duration) {
    return TweenAnchoredAxis(rectangle, Axis::Vertical, end, duration);
}

Tween TweenSizeDelta(RectTransform& rectangle, Vector2 end, float duration) {
    return TweenProperty(rectangle, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, end, duration);
}

Tween TweenOffsetMax(RectTransform& rectangle, Vector2 end, float duration) {
    return TweenProperty(rectangle, &RectTransform::OffsetMax, &RectTransform::SetOffsetMax, end, duration);
}

Tween TweenHorizontalPosition(ScrollView& view, float end, float duration) {
    return TweenProperty(view, &ScrollView::HorizontalPosition, &ScrollView::SetHorizontalPosition, end, duration);
}

Tween TweenVerticalPosition(ScrollView& view, float end, float duration) {
    return TweenProperty(view, &ScrollView::VerticalPosition, &ScrollView::SetVerticalPosition, end, duration);
}

} // namespace platform
