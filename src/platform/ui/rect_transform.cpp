/*
 * Derives an object's local position and rectangle from its anchors, pivot, anchored position and
 * size delta. Every setter ends in Place, which measures against the parent's rectangle and, if
 * the own rectangle changed, has AnnounceResize place the children, so a change runs down the tree
 * at once. Layouts are merely invalidated on the way, and RebuildLayoutNow runs them without
 * waiting.
 */
#include "platform/ui/rect_transform.h"

#include "platform/ui/placement.h"
#include "platform/ui/ui_component.h"
#include "platform/ui/ui_system.h"

namespace platform {

RectTransform& RectTransform::Of(GameObject& object) {
    RectTransform& rectangle = object.FindOrAdd<RectTransform>();
    // No anchor point means never placed. Place asks for the parent's rectangle through Of, so
    // unplaced ancestors are settled first.
    if (!rectangle.m_anchorPoint)
        rectangle.Place(rectangle.m_anchoredPosition);
    return rectangle;
}

void RectTransform::Describe(Fields& fields) {
    // Comes first so that the long fields can override single values that a shorthand set.
    ReadShorthands(fields);
    fields.Optional("anchorMin", m_anchorMin);
    fields.Optional("anchorMax", m_anchorMax);
    fields.Optional("pivot", m_pivot);
    fields.Optional("anchoredPosition", m_anchoredPosition);
    fields.Optional("sizeDelta", m_sizeDelta);
    fields.Optional("ownSize", m_ownSize);
    // Adds to the position and size delta, so it has to follow them. With a stretched x, a pivot
    // of 0.5, left 10 and right 30, the position shifts by 5 - 15 = -10 and the width shrinks by
    // 40.
    fields.Shorthand<Insets>("inset", [this](Insets inset) {
        m_anchoredPosition +=
            Scale({inset.left, inset.bottom}, Vector2::One() - m_pivot) - Scale({inset.right, inset.top}, m_pivot);
        for (int axis = 0; axis < 2; ++axis)
            if (m_anchorMin[axis] != m_anchorMax[axis])
                m_sizeDelta[axis] -= inset.Total()[axis];
    });
}

void RectTransform::ReadShorthands(Fields& fields) {
    fields.Shorthand<Vector2>("size", [this](Vector2 size) {
        m_anchorMin = m_anchorMax = m_pivot;
        m_sizeDelta = m_ownSize = size;
    });
    // Has to follow "size", which would reset the anchors. Size [200, 40] with FillTop gives x a
    // size delta of 0 and leaves y at 40 with its pivot at 1.
    fields.Shorthand<Anchors>("anchor", [this](Anchors anchors) {
        m_anchorMin = anchors.min;
        m_anchorMax = anchors.max;
        for (int axis = 0; axis < 2; ++axis) {
            if (anchors.Stretches(axis))
                m_sizeDelta[axis] = m_ownSize[axis] = 0;
            else
                m_pivot[axis] = anchors.min[axis];
        }
    });
    fields.Shorthand<Vector2>("pos", [this](Vector2 position) { m_anchoredPosition = position; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    m_anchorMin = min;
    m_anchorMax = max;
    Place(AnchoredPosition());
}

void RectTransform::SetPivot(Vector2 pivot) {
    m_pivot = pivot;
    Place(AnchoredPosition());
}

// Place stores the same sum, so an untouched object returns its exact value. With an anchor point
// of 100 and an anchored position of 20, an object moved to 150 returns 50.
Vector2 RectTransform::AnchoredPosition() const {
    const Vector2 position = Object().LocalPosition().XY();
    const bool wasMoved = m_anchorPoint && position != *m_anchorPoint + m_anchoredPosition;
    return wasMoved ? position - *m_anchorPoint : m_anchoredPosition;
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Scale(m_sizeDelta, m_pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return OffsetMin() + m_sizeDelta;
}

// The inverse of OffsetMin and OffsetMax: offsets of 10 and -30 with a pivot of 0.5 give a size
// delta of -40 and a position of -10.
void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    Resize(max - min, min + Scale(max - min, m_pivot));
}

void RectTransform::SetSize(Axis axis, float size) {
    Vector2 sizeDelta = m_sizeDelta;
    // A width of 100 on anchors that span 300 needs a size delta of -200.
    sizeDelta[int(axis)] = size - AnchorSpan(ParentRect())[int(axis)];
    SetSizeDelta(sizeDelta);
}

Rect RectTransform::ScreenRect() const {
    return Transformed(m_rect, Object().LocalToWorld());
}

Vector2 RectTransform::ScreenToLocal(Vector2 point) const {
    // Solves for the two axes by Cramer's rule, leaving depth out. With a scale of 2 and the
    // origin at (100, 50), the point (110, 50) becomes (5, 0).
    const auto& [right, up, forward, origin] = Object().LocalToWorld().columns;
    const Vector2 offset = point - Vector2{origin.x, origin.y};
    return Vector2{offset.x * up.y - offset.y * up.x, offset.y * right.x - offset.x * right.y} /
           (right.x * up.y - right.y * up.x);
}

void RectTransform::Arrange(Axis axis, float start, float size) {
    const bool fromLeft = axis == Axis::Horizontal;
    Vector2 position = AnchoredPosition();
    // Vertical starts count down from the top while y points up: start 10, size 40 and pivot 0.5
    // give -10 - 40 + 20 = -30.
    position[int(axis)] = (fromLeft ? start : -start - size) + size * m_pivot[int(axis)];
    m_anchorMin[int(axis)] = m_anchorMax[int(axis)] = fromLeft ? 0 : 1;
    m_sizeDelta[int(axis)] = size;
    Place(position);
}

void RectTransform::Fit(Axis axis, float size) {
    m_sizeDelta[int(axis)] = size - AnchorSpan(ParentRect())[int(axis)];
    Place(AnchoredPosition());
}

void RectTransform::InvalidateLayout() {
    Service<UiSystem>().Layouts().Invalidate(*this);
}

void RectTransform::InvalidateParentLayout() {
    if (RectTransform* parent = Object().Parent() ? Object().Parent()->Find<RectTransform>() : nullptr)
        parent->InvalidateLayout();
}

void RectTransform::RebuildLayoutNow() {
    Service<UiSystem>().Layouts().RunNow(*this);
}

void RectTransform::OnParentChanged(Keep keep) {
    // With the world pose kept, the object stays and its anchored position is measured anew;
    // otherwise that position stays and the object moves.
    Place(keep == Keep::WorldPose ? Object().LocalPosition().XY() - AnchorPoint(ParentRect()) : AnchoredPosition());
}

void RectTransform::OnHierarchyChanged() {
    InvalidateLayout();
}

Rect RectTransform::ParentRect() const {
    GameObject* parent = Object().Parent();
    // Of gives a parent without a rectangle one of its own. Where no rectangle is found, the
    // parent counts as empty and the size delta alone is the size.
    return parent && parent->FindInAncestors<RectTransform>() ? Of(*parent).m_rect : Rect();
}

Vector2 RectTransform::AnchorPoint(Rect parent) const {
    return parent.Min() + Scale(parent.Size(), m_anchorMin) + Scale(AnchorSpan(parent), m_pivot);
}

void RectTransform::Resize(Vector2 sizeDelta, Vector2 anchoredPosition) {
    // On a stretched axis the size delta is not a size, so the own size is left alone there, as it
    // is when the delta stays the same.
    for (int axis = 0; axis < 2; ++axis)
        if (sizeDelta[axis] != m_sizeDelta[axis] && m_anchorMin[axis] == m_anchorMax[axis])
            m_ownSize[axis] = sizeDelta[axis];
    m_sizeDelta = sizeDelta;
    Place(anchoredPosition);
}

void RectTransform::Place(Vector2 anchoredPosition) {
    const Rect parent = ParentRect();
    m_anchoredPosition = anchoredPosition;
    m_anchorPoint = AnchorPoint(parent);
    const Vector2 position = *m_anchorPoint + anchoredPosition;
    Object().SetLocalPosition({position.x, position.y, Object().LocalPosition().z});

    const Vector2 size = AnchorSpan(parent) + m_sizeDelta;
    // The origin is the pivot: a width of 100 with a pivot of 0.25 runs from -25 to 75.
    const Rect rect{-size.x * m_pivot.x, -size.y * m_pivot.y, size.x, size.y};
    // Stored before the announcement because the children read it. An equal rectangle ends the
    // descent; a mere move need not reach them.
    if (std::exchange(m_rect, rect) != rect)
        AnnounceResize();
}

void RectTransform::AnnounceResize() {
    // The count is read anew at each step, as placing a child can run handlers that change the
    // list.
    for (std::size_t i = 0; i < Object().Children().size(); ++i)
        if (RectTransform* child = Object().Children()[i]->Find<RectTransform>())
            child->Place(child->AnchoredPosition());
    InvalidateLayout();
    ForEachEnabled<UiComponent>(Object(), [](UiComponent& component) {
        // An earlier component's handler may have disabled this one.
        if (component.IsActiveAndEnabled())
            component.OnRectResized();
    });
    OnResizedEvent();
}

} // namespace platform
