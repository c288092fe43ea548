#pragma once

#include "platform/ui/layout/layout_element.h"
#include "platform/ui/placement.h"

#include <vector>

namespace platform {

/// Places and sizes the active children of its object in sibling order. Their scale plays no part.
class LayoutGroup : public UiComponent, public ILayoutContent {
public:
    void Describe(Fields& fields) override;

    Insets Padding() const { return m_padding; }
    void SetPadding(Insets padding);
    /// Whether this group decides where that child goes.
    static bool TakesPart(const GameObject& child);

    virtual void Arrange(Axis axis) = 0;

protected:
    explicit LayoutGroup(Alignment alignment) : m_alignment(alignment) {}

    const std::vector<RectTransform*>& CollectChildren();
    /// The length inside the padding.
    float Room(Axis axis) const;
    /// Where something of that size starts when it is aligned, from the left or top.
    float AlignedStart(Axis axis, float size) const;

private:
    void OnEnable() override { Rectangle().InvalidateLayout(); }

    Insets m_padding;
    Alignment m_alignment;
    std::vector<RectTransform*> m_children;
};

/// A row or a column. Across it, a child with no size of its own is stretched, unless `stretch` is off.
class LinearLayout : public LayoutGroup {
public:
    void Describe(Fields& fields) override;

    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing);

    float PreferredSize(Axis axis) override;
    void Arrange(Axis axis) override;

protected:
    LinearLayout(Axis direction, Alignment alignment) : LayoutGroup(alignment), m_direction(direction) {}

private:
    void ArrangeAlong();
    void ArrangeAcross(Axis axis);

    Axis m_direction;
    float m_spacing = 0;
    bool m_stretch = true;
};

class Row final : public LinearLayout {
public:
    Row() : LinearLayout(Axis::Horizontal, Alignment::Left) {}
};

class Column final : public LinearLayout {
public:
    Column() : LinearLayout(Axis::Vertical, Alignment::Top) {}
};

/// Equal cells, row after row: as many columns as fit, or a fixed number. With a fixed number of rows it fills column
/// after column instead.
class Grid final : public LayoutGroup {
public:
    Grid() : LayoutGroup(Alignment::TopLeft) {}

    void Describe(Fields& fields) override;

    Vector2 CellSize() const { return m_cell; }
    void SetCellSize(Vector2 size);

    float PreferredSize(Axis axis) override;
    void Arrange(Axis axis) override;

private:
    int ColumnsFor(int childCount) const;
    float Extent(Axis axis, int childCount) const;

    Vector2 m_cell{100, 100};
    Vector2 m_spacing;
    int m_columns = 0;
    int m_rows = 0;
};

} // namespace platform
