#pragma once

#include "game/core/values/runtime_platform.h"
#include "game/ui/hud/api/hud_settings.h"
#include "platform/ui/pointer/pointer_listener.h"

namespace platform {
class Canvas;
class CanvasGroup;
class RectTransform;
} // namespace platform

namespace game {

/// An offset that the first recorded place of an element takes on some platforms only.
struct HUDEntityOverrideAnchorPos {
    Vector2 additiveAnchorPos{0, 0};
    std::vector<RuntimePlatform> actualForPlatforms;

    /// False when there is no rectangle or the platform is not listed; an empty list matches none.
    bool CheckAvailableAndTrySetAdditiveAnchorPos(RectTransform* rect) const;
    void Describe(Fields& fields);
};

/// An element of the HUD whose place and size the player may change: it applies its entry of the layout each time it
/// is shown. An element and its proxy in the layout editor carry one id and so share one entry.
class HUDEntity : public Component {
public:
    /// `overrideId`, or the object's name when that is blank.
    std::string ActualId() const;
    bool IsSlotEntity() const { return m_isSlotEntity; }
    bool IsInsideSlotsGroup() const { return CheckInsideSlotsGroup(); }
    float Scale() const;
    Vector2 AnchoredPosition() const;
    /// The number after the first underscore of a slot button's id; 0 when there is none.
    int SlotNumber() const;
    const HUDEntitySettings& EntitySettings() const { return m_entitySettings; }

    /// Applies the Runtime entry, re-parenting a slot button inside or outside the slots group.
    void Init();
    /// `Init` now when the element has an entry, else at the end of the frame, once layouts have placed it.
    void InitOnEnable();
    void InitOverrideAnchorPosIfNeed();
    /// Whether a slot button's rectangle overlaps the area of the slots group on screen.
    bool CheckInsideSlotsGroup() const;
    void OnSaveRuntimeSettingsOfHudEntities();
    /// Back to the Initial entry, or the manual origin; a slot button goes back into the group.
    void OnResetSettingsForAllEntities();

    /// Into the slots group, or out of it to a place of its own, where it keeps its place on screen.
    void MoveToSlotsParent(RectTransform& parent);
    RectTransform& Rect() const;
    RectTransform* RectInsideGroupSlots() const { return m_rectInsideGroupSlots; }
    RectTransform* RectOutsideGroupSlots() const { return m_rectOutsideGroupSlots; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnEnabled();
    virtual void OnDisabled();

    void SetScaleValue(float scale);
    void RelayoutSlotsGroup();

private:
    Sequence InitAtEndOfFrame();

    std::string m_overrideId;
    bool m_isSlotEntity = false;
    HUDEntityOverrideAnchorPos m_overrideAnchorPosSettings;
    bool m_useManualOgiringPos = false;
    Vector2 m_manualOriginPos{0, 0};
    Ref<RectTransform> m_rectInsideGroupSlots;
    Ref<RectTransform> m_rectOutsideGroupSlots;
    Ref<RectTransform> m_rectSlotsGroup;

    HUDEntitySettings m_entitySettings;
    SequenceHandle m_pendingInit;
};

/// The editor's stand-in for one element of the HUD: it is dragged by the pointer and may be scaled.
class HUDEntityCustomizable final : public HUDEntity, public IPressListener, public IDragListener {
public:
    Event<HUDEntityCustomizable&> OnPointerDownEvent;
    Event<HUDEntityCustomizable&> OnDragEvent;
    Event<HUDEntityCustomizable&> OnEndDragEvent;
    Event<HUDEntityCustomizable&> OnScaleEvent;

    HUDEntityCustomizable& Bind(Canvas& canvas);
    bool SupportScale() const { return m_supportScale; }
    bool IsDragging() const { return m_isDragging; }
    void ShowEditModeState();
    void HideEditModeState();
    void SetScale(float scale);

    void OnPointerDown(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    float CanvasScale() const;

    Ref<CanvasGroup> m_cgRoot;
    bool m_supportScale = false;
    Ref<Canvas> m_canvas;
    bool m_isDragging = false;
};

} // namespace game
