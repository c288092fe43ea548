#pragma once

#include "platform/ui/ui_component.h"

namespace platform {

/// Content that knows how much room it would like. Heights are asked for once the widths are settled.
class ILayoutContent {
public:
    virtual float PreferredSize(Axis axis) = 0;

protected:
    ~ILayoutContent() = default;
};

/// What the content of the rectangle would like; 0 without any.
float ContentSize(RectTransform& rectangle, Axis axis);
/// What a layout gives a child: its layout element's wish, else its own size, else its content's.
float PreferredSizeOf(RectTransform& rectangle, Axis axis);

/// Tells the layout of the parent how to treat this object.
class LayoutElement final : public UiComponent {
public:
    void Describe(Fields& fields) override;

    /// An ignored object keeps its own anchors and takes no room.
    bool IsIgnored() const { return m_ignored; }
    void SetIgnored(bool ignored);
    /// 0 is no wish.
    float PreferredSize(Axis axis) const { return m_preferredSize[int(axis)]; }
    void SetPreferredSize(Axis axis, float size);
    /// Its share of the room that is left over, or lacking, along a row or column.
    float Grow() const { return m_grow; }

private:
    void OnEnable() override { Rectangle().InvalidateParentLayout(); }
    void OnDisable() override { Rectangle().InvalidateParentLayout(); }

    bool m_ignored = false;
    Vector2 m_preferredSize;
    float m_grow = 0;
};

/// Sizes its rectangle to the label or layout beside it, about the pivot.
class ContentFitter : public UiComponent {
public:
    void Describe(Fields& fields) override;

    bool Fits(Axis axis) const { return axis == Axis::Horizontal ? m_fitsWidth : m_fitsHeight; }
    virtual float FittedSize(Axis axis);

protected:
    void OnEnable() override { Rectangle().InvalidateLayout(); }

private:
    bool m_fitsWidth = false;
    bool m_fitsHeight = false;
    Vector2 m_min;
    Vector2 m_max{k_infinity, k_infinity};
};

} // namespace platform
