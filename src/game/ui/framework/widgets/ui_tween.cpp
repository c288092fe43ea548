/*
 * Plays authored tweens, with the shared steps in the base class and the animated property in each
 * derived one. `Play` ends what runs on `Target`, then `Begin` sets the start value and returns
 * the new tween, to which the delay and the completion event are added. The progress bar stands
 * apart from that base and is driven by its owner.
 */
#include "game/ui/framework/widgets/ui_tween.h"

#include "platform/ui/canvas.h"
#include "platform/ui/ui_tweens.h"

namespace game {

void UITween::Describe(Fields& fields) {
    fields.Optional("delay", m_delay);
    fields.Optional("duration", m_duration);
    fields.Optional("ease", m_ease);
    fields.Optional("autoPlay", m_autoPlay);
}

void UITween::OnEnable() {
    if (m_autoPlay)
        Play();
}

void UITween::Play() {
    Stop();
    Begin(m_duration).SetDelay(m_delay).OnComplete(this, [this] { OnAnimationCompletedEvent(); });
}

void UITweenAlpha::Describe(Fields& fields) {
    UITween::Describe(fields);
    fields.Optional("startAlpha", m_startAlpha);
    fields.Optional("endAlpha", m_endAlpha);
}

// Has to be the same object that `Begin` animates, or `Stop` would not find the tween.
const Tracked& UITweenAlpha::Target() const {
    return Object().Require<CanvasGroup>();
}

Tween UITweenAlpha::Begin(float duration) {
    CanvasGroup& group = Object().Require<CanvasGroup>();
    group.SetAlpha(m_startAlpha);
    return TweenAlpha(group, m_endAlpha, duration).SetEase(m_ease);
}

void UITweenMove::Describe(Fields& fields) {
    UITween::Describe(fields);
    fields.Required("startPoint", m_startPoint);
    fields.Required("endPoint", m_endPoint);
}

// Both points are read when the play begins, so moving one later does not bend a running tween.
Tween UITweenMove::Begin(float duration) {
    Rectangle().SetAnchoredPosition(m_startPoint->AnchoredPosition());
    return TweenAnchoredPosition(Rectangle(), m_endPoint->AnchoredPosition(), duration).SetEase(m_ease);
}

void UITweenScale::Describe(Fields& fields) {
    UITween::Describe(fields);
    fields.Optional("startScale", m_startScale);
    fields.Optional("endScale", m_endScale);
    fields.Optional("animCurve", m_animCurve);
    fields.Optional("animReverseCurve", m_animReverseCurve);
    fields.Optional("useAnimationCurve", m_useAnimationCurve);
    fields.Optional("pingPong", m_pingPong);
    fields.Optional("useUnscaledTime", m_useUnscaledTime);
}

// With ping-pong the tween swings back and forth without end, so the completion event is not
// reached.
Tween UITweenScale::Begin(float duration) {
    const Tween tween = Scale(m_startScale, m_endScale, duration, m_animCurve);
    return m_pingPong ? tween.SetLoops(k_loopForever, LoopType::Yoyo) : tween;
}

// Bypasses `Begin`, so ping-pong does not apply. The reverse curve counts only when curves are in
// use; otherwise the common ease serves both directions.
void UITweenScale::ReversePlay() {
    Stop();
    Scale(m_endScale, m_startScale, m_duration, m_animReverseCurve).SetDelay(m_delay);
}

Tween UITweenScale::Scale(float from, float to, float duration, const Curve& curve) {
    Object().SetLocalScale(Vector3::One() * from);
    const Tween tween = TweenScale(Object(), to, duration).SetUnscaled(m_useUnscaledTime);
    return m_useAnimationCurve ? tween.SetEase(curve) : tween.SetEase(m_ease);
}

void UITweenSizeDelta::Describe(Fields& fields) {
    UITween::Describe(fields);
    fields.Required("startSize", m_startSize);
    // The end size is read under the key `endScale`; authored data must use that spelling.
    fields.Required("endScale", m_endSize);
    fields.Optional("animCurve", m_animCurve);
    fields.Optional("useAnimationCurve", m_useAnimationCurve);
}

Tween UITweenSizeDelta::Begin(float duration) {
    Rectangle().SetSizeDelta(m_startSize);
    const Tween tween = TweenSizeDelta(Rectangle(), m_endSize, duration);
    return m_useAnimationCurve ? tween.SetEase(m_animCurve) : tween.SetEase(m_ease);
}

void UITweenProgressBar::Describe(Fields& fields) {
    fields.Optional("pbProgressRankOffsetKernel", m_offsetKernel);
    fields.Required("pbProgressRankFilled", m_filled);
}

void UITweenProgressBar::SetValue(float oldPercent, float currentPercent) {
    m_currentPercent = currentPercent;
    m_filled->SetAnchoredPosition({PositionOf(oldPercent), m_filled->AnchoredPosition().y});
}

// Starts from wherever the bar stands and goes to the share last given to `SetValue`, so that call
// comes first.
void UITweenProgressBar::Tween(float duration, float delay, Ease ease) {
    KillTweens(*m_filled);
    TweenAnchoredX(*m_filled, PositionOf(m_currentPercent), duration).SetDelay(delay).SetEase(ease);
}

} // namespace game
