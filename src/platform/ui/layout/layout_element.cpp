/*
 * Works out how much room an object asks of a layout. PreferredSizeOf takes the first that
 * applies: a positive size on the layout element, the fitter's clamped content size, the
 * rectangle's own size, or the plain content size. The setters invalidate the parent's layout only
 * when a value really changes.
 */
#include "platform/ui/layout/layout_element.h"

namespace platform {

float ContentSize(RectTransform& rectangle, Axis axis) {
    float size = 0;
    // The largest content wins, not the sum: 40 and 60 give 60, and no content gives 0.
    ForEachEnabled<ILayoutContent>(
        rectangle.Object(), [&](ILayoutContent& content) { size = std::max(size, content.PreferredSize(axis)); });
    return size;
}

float PreferredSizeOf(RectTransform& rectangle, Axis axis) {
    if (const auto* element = FindEnabled<LayoutElement>(rectangle.Object());
        element && element->PreferredSize(axis) > 0)
        return element->PreferredSize(axis);
    if (auto* fitter = FindEnabled<ContentFitter>(rectangle.Object()); fitter && fitter->Fits(axis))
        return fitter->FittedSize(axis);
    return rectangle.OwnSize(axis) > 0 ? rectangle.OwnSize(axis) : ContentSize(rectangle, axis);
}

void LayoutElement::Describe(Fields& fields) {
    fields.Optional("ignore", m_ignored);
    fields.Optional("preferredSize", m_preferredSize);
    fields.Optional("grow", m_grow);
}

void LayoutElement::SetIgnored(bool ignored) {
    // The exchange stores the new value and returns the old one for the comparison.
    if (std::exchange(m_ignored, ignored) != ignored)
        Rectangle().InvalidateParentLayout();
}

void LayoutElement::SetPreferredSize(Axis axis, float size) {
    if (std::exchange(m_preferredSize[int(axis)], size) != size)
        Rectangle().InvalidateParentLayout();
}

void ContentFitter::Describe(Fields& fields) {
    fields.Optional("width", m_fitsWidth);
    fields.Optional("height", m_fitsHeight);
    fields.Optional("min", m_min);
    fields.Optional("max", m_max);
}

float ContentFitter::FittedSize(Axis axis) {
    // With limits of 50 and 200, a content size of 30 gives 50.
    return Clamp(ContentSize(Rectangle(), axis), m_min[int(axis)], m_max[int(axis)]);
}

} // namespace platform
