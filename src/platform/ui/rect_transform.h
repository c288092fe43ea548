#pragma once

#include "platform/base/enum_names.h"
#include "platform/base/event.h"
#include "platform/math/geometry.h"
#include "platform/scene/game_object.h"

namespace platform {

enum class Axis { Horizontal, Vertical };
ENUM_NAMES(Axis, Horizontal, Vertical);

/// Gives an object a rectangle, with y up, that hangs on anchors in its parent's. The pivot is the object's origin, so
/// scale and rotation are the object's own, and moving the object moves the anchored position. Every change takes
/// effect at once, also on inactive objects.
class RectTransform final : public Component {
public:
    /// The object's rectangle; one that fills its parent is added when it has none.
    static RectTransform& Of(GameObject& object);

    Event<> OnResizedEvent;

    void Describe(Fields& fields) override;

    /// Shares of the parent's rectangle, from its bottom left.
    Vector2 AnchorMin() const { return m_anchorMin; }
    Vector2 AnchorMax() const { return m_anchorMax; }
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return m_pivot; }
    void SetPivot(Vector2 pivot);

    /// From the anchors to the pivot.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position) { Place(position); }
    /// How much larger the rectangle is than the span of its anchors.
    Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta) { Resize(sizeDelta, AnchoredPosition()); }
    /// From the lower anchor to the bottom left corner, and from the upper one to the top right.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vector2 min, Vector2 max);

    Vector2 Size() const { return m_rect.Size(); }
    float Width() const { return m_rect.width; }
    float Height() const { return m_rect.height; }
    /// Keeps the anchors.
    void SetSize(Axis axis, float size);

    /// In the object's own space.
    Rect LocalRect() const { return m_rect; }
    /// The upright box around it in world space, which under a canvas is screen pixels.
    Rect ScreenRect() const;
    /// Not finite when the object is scaled to nothing.
    Vector2 ScreenToLocal(Vector2 point) const;
    bool ContainsScreenPoint(Vector2 point) const { return m_rect.Contains(ScreenToLocal(point)); }

    /// The size that was authored or set, which a layout respects; 0 leaves it to the layout.
    float OwnSize(Axis axis) const { return m_ownSize[int(axis)]; }
    /// For layouts: these leave the own size alone. `start` counts from the parent's left or top.
    void Arrange(Axis axis, float start, float size);
    void Fit(Axis axis, float size);

    /// Has the layouts that depend on this rectangle run before the next drawing.
    void InvalidateLayout();
    void InvalidateParentLayout();
    /// Runs the layouts on and below this rectangle at once.
    void RebuildLayoutNow();

private:
    friend class LayoutQueue;

    void OnInstantiated() override { Place(AnchoredPosition()); }
    void OnParentChanged(Keep keep) override;
    void OnCreate() override { Place(AnchoredPosition()); }
    void OnHierarchyChanged() override;
    void OnEnable() override { InvalidateParentLayout(); }
    void OnDisable() override { InvalidateParentLayout(); }

    void ReadShorthands(Fields& fields);
    Rect ParentRect() const;
    Vector2 AnchorPoint(Rect parent) const;
    Vector2 AnchorSpan(Rect parent) const { return Scale(parent.Size(), m_anchorMax - m_anchorMin); }
    void Resize(Vector2 sizeDelta, Vector2 anchoredPosition);
    void Place(Vector2 anchoredPosition);
    void AnnounceResize();

    Vector2 m_anchorMin;
    Vector2 m_anchorMax{1, 1};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta;
    Vector2 m_ownSize;

    Rect m_rect;
    /// As of the last placing, to notice that the object was moved through its transform since.
    std::optional<Vector2> m_anchorPoint;
    bool m_layoutQueued = false;
};

} // namespace platform
