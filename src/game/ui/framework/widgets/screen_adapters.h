#pragma once

#include "game/core/values/runtime_platform.h"
#include "platform/ui/ui_component.h"

namespace game {

/// Beside a canvas scaler: hears whether the canvas is narrower than the scaler's reference.
class AspectSwitcher : public UiComponent {
protected:
    virtual void Switch(bool isNarrow) = 0;

private:
    void OnEnable() override { OnRectResized(); }
    void OnRectResized() override;
};

/// Matches the reference height, but for narrow screens.
class CanvasScalerAspectSwitcher final : public AspectSwitcher {
public:
    void Describe(Fields& fields) override { fields.Optional("overrideMatchForWidth", m_overrideMatchForWidth); }

private:
    void Switch(bool isNarrow) override;

    float m_overrideMatchForWidth = 0;
};

/// Shows one object on wide screens and another on narrow ones.
class ObjectAspectSwitcher final : public AspectSwitcher {
public:
    void Describe(Fields& fields) override;

private:
    void Switch(bool isNarrow) override;

    Ref<GameObject> m_goForWidthMatch;
    Ref<GameObject> m_goForHeightMatch;
};

/// Shrinks a panel of fixed width whose parent is too narrow for it.
class CanvasScalerBasedOnWidth final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnable() override;

    float m_defaultWidth = 1920;
    Ref<RectTransform> m_parent;
    Ref<RectTransform> m_current;
};

/// Hears each change of the screen's safe area, on the platforms that it lists.
class SafeAreaFollower : public UiComponent {
public:
    void Describe(Fields& fields) override { fields.Optional("actualForPlatforms", m_actualForPlatforms); }

    /// Answers whether there was a change to apply.
    bool ApplySafeArea();

protected:
    virtual void Follow(Rect safeArea) = 0;

    Rect m_lastSafeArea;

private:
    void LateStep() override { ApplySafeArea(); }

    std::vector<RuntimePlatform> m_actualForPlatforms{RuntimePlatform::IPhonePlayer};
};

/// Anchors its rectangle to the safe area.
class UISafeAreaFitter final : public SafeAreaFollower {
public:
    void Describe(Fields& fields) override;

private:
    void Follow(Rect safeArea) override;

    bool m_useHorAxis = true;
    bool m_useVerAxis = false;
};

/// Moves the edges of its rectangle by the size of a notch on the left.
class UINotchAdapter final : public SafeAreaFollower {
public:
    /// The size last applied by any adapter.
    static float LeftSafeAreaBorderSizeX();
    float GetNotchSize() const { return m_lastSafeArea.x * (m_useHalfMargin ? 0.5f : 1); }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Follow(Rect safeArea) override;

    bool m_adjustWidth = false;
    bool m_adjustMarginLeft = false;
    bool m_adjustMarginRight = false;
    bool m_adjustMarginTop = false;
    bool m_adjustMarginBottom = false;
    bool m_useHalfMargin = true;
    float m_lastNotch = 0;
};

} // namespace game
