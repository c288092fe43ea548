#pragma once

#include "game/core/prelude.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_component.h"

namespace game {

/// One authored tween of its own object, played on request or whenever it is enabled.
class UITween : public UiComponent {
public:
    Event<> OnAnimationCompletedEvent;

    /// Always from the start value.
    void Play();
    void Stop() { KillTweens(Target()); }

    void Describe(Fields& fields) override;

protected:
    virtual const Tracked& Target() const { return Rectangle(); }
    /// Shows the start value and sets off towards the end.
    virtual Tween Begin(float duration) = 0;

    float m_delay = 0;
    float m_duration = 0;
    Ease m_ease = Ease::Linear;

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

    bool m_autoPlay = false;
};

class UITweenAlpha final : public UITween {
public:
    void Describe(Fields& fields) override;

private:
    const Tracked& Target() const override;
    Tween Begin(float duration) override;

    float m_startAlpha = 0;
    float m_endAlpha = 1;
};

/// Goes from the anchored position of one rectangle to that of another.
class UITweenMove final : public UITween {
public:
    void Describe(Fields& fields) override;

private:
    Tween Begin(float duration) override;

    Ref<RectTransform> m_startPoint;
    Ref<RectTransform> m_endPoint;
};

class UITweenScale final : public UITween {
public:
    /// From the end back to the start, once and with no event.
    void ReversePlay();

    void Describe(Fields& fields) override;

private:
    const Tracked& Target() const override { return Object(); }
    Tween Begin(float duration) override;
    Tween Scale(float from, float to, float duration, const Curve& curve);

    float m_startScale = 0;
    float m_endScale = 1;
    Curve m_animCurve;
    Curve m_animReverseCurve;
    bool m_useAnimationCurve = false;
    bool m_pingPong = false;
    bool m_useUnscaledTime = false;
};

class UITweenSizeDelta final : public UITween {
public:
    void Describe(Fields& fields) override;

private:
    Tween Begin(float duration) override;

    Vector2 m_startSize;
    Vector2 m_endSize;
    Curve m_animCurve;
    bool m_useAnimationCurve = false;
};

/// Slides the filled part of a bar along x: by its own width when the bar is full.
class UITweenProgressBar final : public Component {
public:
    /// Shows the old share; `Tween` then goes to the current one.
    void SetValue(float oldPercent, float currentPercent);
    void SetValue(float currentPercent) { SetValue(currentPercent, currentPercent); }
    void Tween(float duration, float delay, Ease ease);

    void Describe(Fields& fields) override;

private:
    void OnDisable() override { KillTweens(*m_filled); }
    float PositionOf(float percent) const { return std::lerp(m_offsetKernel, m_filled->SizeDelta().x, percent); }

    float m_offsetKernel = 4;
    Ref<RectTransform> m_filled;
    float m_currentPercent = 0;
};

} // namespace game
