/*
 * Works out how much room rows, columns and grids want and where their children go, one axis at a
 * time. Measuring and placing both start from CollectChildren, so they see the same children in
 * the same order. Measuring adds the padding to what the children want. Placing takes the padding
 * off the rectangle's present size, gets a start from AlignedStart and hands each child a position
 * and a size.
 */
#include "platform/ui/layout/layout_group.h"

namespace platform {
namespace {

float GrowOf(const RectTransform& child) {
    const auto* element = FindEnabled<LayoutElement>(child.Object());
    return element ? element->Grow() : 0;
}

// ArrangeAcross asks this before it stretches a child: a size above 0, a wish above 0 or a fitter
// for this axis keeps the child from being stretched.
bool HasOwnSize(const RectTransform& child, Axis axis) {
    const auto* element = FindEnabled<LayoutElement>(child.Object());
    const auto* fitter = FindEnabled<ContentFitter>(child.Object());
    return child.OwnSize(axis) > 0 || (element && element->PreferredSize(axis) > 0) || (fitter && fitter->Fits(axis));
}

// Three children 10 apart give 20. The test also keeps `count - 1` from wrapping around for an
// empty group, as the count is unsigned.
float Gaps(std::size_t count, float spacing) {
    return count > 1 ? float(count - 1) * spacing : 0;
}

// 7 by 3 gives (7 + 2) / 3 = 3. The divisor must be above 0, which the callers see to.
int DivideRoundingUp(int count, int divisor) {
    return (count + divisor - 1) / divisor;
}

} // namespace

void LayoutGroup::Describe(Fields& fields) {
    fields.Optional("padding", m_padding);
    fields.Optional("align", m_alignment);
}

void LayoutGroup::SetPadding(Insets padding) {
    // The exchange stores the new value and yields the old one, so setting the same padding again
    // queues nothing.
    if (std::exchange(m_padding, padding) != padding)
        Rectangle().InvalidateLayout();
}

// LayoutQueue asks the same question to tell who places an object, so both follow from this one
// rule.
bool LayoutGroup::TakesPart(const GameObject& child) {
    const auto* element = FindEnabled<LayoutElement>(child);
    return child.IsActiveSelf() && !(element && element->IsIgnored());
}

// The list is a member that the next call refills, so the reference holds only until then.
const std::vector<RectTransform*>& LayoutGroup::CollectChildren() {
    m_children.clear();
    for (GameObject* child : Object().Children())
        if (RectTransform* rectangle = child->Find<RectTransform>(); rectangle && TakesPart(*child))
            m_children.push_back(rectangle);
    return m_children;
}

float LayoutGroup::Room(Axis axis) const {
    return (Rectangle().Size() - m_padding.Total())[int(axis)];
}

// With 10 of padding on the left, 200 of room, a size of 120 and a share of 0.5, the start is 10 +
// 80 * 0.5 = 50. Vertical shares count from the bottom, hence `1 - shares.y`. A size beyond the
// room makes the spare negative, and the overhang is split by the same shares.
float LayoutGroup::AlignedStart(Axis axis, float size) const {
    const Vector2 shares = ToShares(m_alignment);
    const float spare = Room(axis) - size;
    return axis == Axis::Horizontal ? m_padding.left + spare * shares.x : m_padding.top + spare * (1 - shares.y);
}

void LinearLayout::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields.Optional("spacing", m_spacing);
    fields.Optional("stretch", m_stretch);
}

void LinearLayout::SetSpacing(float spacing) {
    if (std::exchange(m_spacing, spacing) != spacing)
        Rectangle().InvalidateLayout();
}

// Children of 50 and 80 with a spacing of 10 and 20 of padding want 160 along the direction, but
// 80 + 20 = 100 across it.
float LinearLayout::PreferredSize(Axis axis) {
    const auto& children = CollectChildren();
    float size = axis == m_direction ? Gaps(children.size(), m_spacing) : 0;
    for (RectTransform* child : children) {
        const float wanted = PreferredSizeOf(*child, axis);
        size = axis == m_direction ? size + wanted : std::max(size, wanted);
    }
    return size + Padding().Total()[int(axis)];
}

void LinearLayout::Arrange(Axis axis) {
    if (axis == m_direction)
        ArrangeAlong();
    else
        ArrangeAcross(axis);
}

void LinearLayout::ArrangeAlong() {
    const float wanted = PreferredSize(m_direction) - Padding().Total()[int(m_direction)];
    const float spare = Room(m_direction) - wanted;
    const auto& children = CollectChildren();
    float totalGrow = 0;
    for (const RectTransform* child : children)
        totalGrow += GrowOf(*child);

    // Growing children use up the spare room, so they start at the padding; otherwise the children
    // are aligned as one block.
    float position = AlignedStart(m_direction, totalGrow > 0 ? Room(m_direction) : wanted);
    for (RectTransform* child : children) {
        // With 60 to spare, grows of 1 and 2 add 20 and 40; with 30 lacking, they take away 10 and
        // 20. The limit below keeps a size from going negative.
        const float extra = totalGrow > 0 ? spare * GrowOf(*child) / totalGrow : 0;
        const float size = std::max(PreferredSizeOf(*child, m_direction) + extra, 0.0f);
        child->Arrange(m_direction, position, size);
        position += size + m_spacing;
    }
}

void LinearLayout::ArrangeAcross(Axis axis) {
    const float room = std::max(Room(axis), 0.0f);
    for (RectTransform* child : CollectChildren()) {
        float size = room;
        // A size of the child's own may exceed the room, while a size taken from its content may
        // not.
        if (HasOwnSize(*child, axis))
            size = PreferredSizeOf(*child, axis);
        else if (!m_stretch)
            size = std::min(ContentSize(*child, axis), room);
        child->Arrange(axis, AlignedStart(axis, size), size);
    }
}

void Grid::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields.Required("cell", m_cell);
    fields.Optional("spacing", m_spacing);
    fields.Optional("columns", m_columns);
    fields.Optional("rows", m_rows);
}

void Grid::SetCellSize(Vector2 size) {
    if (std::exchange(m_cell, size) != size)
        Rectangle().InvalidateLayout();
}

int Grid::ColumnsFor(int childCount) const {
    constexpr float k_roundingSlack = 0.01f;
    if (m_rows > 0)
        return DivideRoundingUp(childCount, m_rows);
    if (m_columns > 0)
        return m_columns;
    // Each column but the last brings a gap, so one spacing is added to the room: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3. The slack keeps rounding from losing a
    // column that just fits, and a narrow grid still gets one.
    return std::max(FloorToInt((Room(Axis::Horizontal) + m_spacing.x + k_roundingSlack) / (m_cell.x + m_spacing.x)), 1);
}

float Grid::Extent(Axis axis, int childCount) const {
    const int columns = ColumnsFor(childCount);
    const int rows = m_rows > 0 ? m_rows : DivideRoundingUp(childCount, columns);
    // Two children in a grid of five columns take up two cells, so they are aligned by what they
    // fill.
    const int cells = std::min(axis == Axis::Horizontal ? columns : rows, childCount);
    return float(cells) * m_cell[int(axis)] + Gaps(cells, m_spacing[int(axis)]);
}

float Grid::PreferredSize(Axis axis) {
    return Extent(axis, int(CollectChildren().size())) + Padding().Total()[int(axis)];
}

void Grid::Arrange(Axis axis) {
    const auto& children = CollectChildren();
    const int count = int(children.size());
    const float start = AlignedStart(axis, Extent(axis, count));
    const int lineLength = m_rows > 0 ? m_rows : ColumnsFor(count);
    const bool alongLine = (axis == Axis::Vertical) == (m_rows > 0);
    for (int i = 0; i < count; ++i) {
        const int cell = alongLine ? i % lineLength : i / lineLength;
        children[i]->Arrange(axis, start + float(cell) * (m_cell + m_spacing)[int(axis)], m_cell[int(axis)]);
    }
}

} // namespace platform
