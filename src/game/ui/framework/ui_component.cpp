/*
 * Shows and hides UI components with clips, and switches between screens. Show activates the
 * object and plays its clip; HideComponent plays the hide clip and deactivates the object when it
 * ends. Play starts a Step sequence that advances the clip by hand and then runs a follow-up, and
 * m_animation holds that sequence so it can be cancelled. ScreenBase adds the handover from the
 * active screen to the next one.
 */
#include "game/ui/framework/api/ui_component.h"

#include "game/app/api/game.h"
#include "game/match/api/game_processor.h"
#include "game/ui/framework/api/ui_manager.h"
#include "platform/animation/clip_player.h"
#include "platform/device/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace game {

void UIComponent::Describe(Fields& fields) {
    fields.Optional("useDefaultClips", m_useDefaultClips);
    fields.Optional("clipShow", m_clipShow);
    fields.Optional("clipHide", m_clipHide);
    fields.Optional("clipActive", m_clipActive);
    fields.Optional("ignoreSaveArea", m_ignoreSaveArea);
    fields.Optional("enableInputUserLock", m_enableInputUserLock);
    fields.Optional("switchStateMouseOn", m_switchStateMouseOn);
    fields.Optional("enableMouseCursor", m_enableMouseCursor);
}

CanvasGroup& UIComponent::Canvas() const {
    return Object().FindOrAdd<CanvasGroup>();
}

void UIComponent::OnCreate() {
    m_player = &Object().FindOrAdd<ClipPlayer>();
    // Step advances the player itself, so its own updating is turned off.
    m_player->SetEnabled(false);
    Canvas();
    // The shared clips replace the component's own, and must be chosen before they are added to
    // the player below.
    if (m_useDefaultClips) {
        m_clipShow = UI().ClipShow();
        m_clipHide = UI().ClipHide();
    }
    for (const auto& [name, clip] : {std::pair{"Show", m_clipShow}, {"Hide", m_clipHide}, {"Active", m_clipActive}})
        if (clip)
            m_player->AddClip(name, *clip);
}

void UIComponent::OnEnable() {
    if (Game::CoreHandle().Has<IGameProcessor>())
        Game::CoreHandle().GameProcessor().EnableInputUserLock(m_enableInputUserLock);
    if (m_switchStateMouseOn)
        UI().EnableMouseCursor(m_enableMouseCursor);
    // Subscribers are dropped once raised, so they must subscribe again for the next opening.
    OnOpen.RaiseAndClear();
}

void UIComponent::OnDisable() {
    m_animation.Stop();
    OnClosed.RaiseAndClear();
}

void UIComponent::Show(bool instantly) {
    if (Object().IsActiveSelf())
        return;
    Object().SetActive(true);
    // The component takes no clicks until OnAnimationShowComplete lets it block the pointer again.
    Canvas().SetBlocksPointer(false);
    OnShow();
    // It may have left again from within those steps.
    if (!Object().IsActiveInHierarchy() || IsAnimPlaying())
        return;
    const auto thenActive = [this] {
        OnAnimationShowComplete();
        // The completion step may have started a clip of its own, which the active clip must not
        // replace.
        if (!IsAnimPlaying())
            Play("Active", [this] { OnAnimationActiveComplete(); });
    };
    if (!instantly && Play("Show", thenActive))
        return;
    // The end of the clip also undoes whatever else the hide clip moved.
    if (m_player->Play("Show"))
        m_player->Seek(m_player->CurrentClip()->Length());
    m_player->Stop();
    // An instant hide leaves the alpha at 0, so showing has to put it back.
    Canvas().SetAlpha(1);
    OnAnimationShowComplete();
}

void UIComponent::HideComponent(bool instantly, std::function<void()> onComplete) {
    // When the object is already inactive, onComplete is not called.
    if (!Object().IsActiveSelf())
        return;
    Canvas().SetBlocksPointer(false);
    OnHide();
    // Ends a show clip still under way, so that its follow-up cannot make the component clickable
    // while it leaves.
    CancelClip();
    const auto finish = [this, onComplete] {
        OnAnimationHideComplete();
        if (onComplete)
            onComplete();
    };
    if (instantly)
        Canvas().SetAlpha(0);
    // Without a hide clip to play, the component finishes at once, so onComplete still runs.
    if (instantly || !Play("Hide", finish))
        finish();
}

void UIComponent::OnAnimationShowComplete() {
    Canvas().SetBlocksPointer(true);
}

void UIComponent::OnAnimationHideComplete() {
    Canvas().SetBlocksPointer(true);
    Object().SetActive(false);
}

// On false the follow-up is never called, and the caller has to finish the step itself.
bool UIComponent::Play(std::string_view clip, std::function<void()> then) {
    if (!Object().IsActiveInHierarchy() || !m_player->Play(clip))
        return false;
    m_animation = Start(Step(std::move(then)));
    return true;
}

Sequence UIComponent::Step(std::function<void()> then) {
    do {
        co_await NextFrame();
        // Unscaled time keeps the UI moving while game time is slowed or paused.
        m_player->Advance(Time::UnscaledDelta());
    } while (m_player->IsPlaying());
    // Let go before the follow-up, which may store a new sequence here or lead to OnDisable, which
    // stops the one held.
    m_animation = {};
    then();
}

void UIComponent::CancelClip() {
    m_animation.Stop();
    // The player is set in OnCreate, so there may be none yet.
    if (m_player)
        m_player->Stop();
}

Sequence UIComponent::WaitAnimations() {
    co_await NextFrame();
    co_await While([this] { return IsAnimPlaying(); });
}

Sequence UIComponent::WaitForEndClosing() {
    co_await While([this] { return Object().IsActiveSelf(); });
}

void UIComponent::OnChangeSafeArea(Rect area) {
    if (m_ignoreSaveArea)
        return;
    const Vector2 size = Service<Screen>().Size();
    // Turns pixels into fractions of the screen. On 2000 by 1000, an area from (100, 0) to (1900,
    // 1000) gives anchors (0.05, 0) and (0.95, 1).
    const Vector2 perPixel{1 / size.x, 1 / size.y};
    RectTransform::Of(Object()).SetAnchors(Scale(area.Min(), perPixel), Scale(area.Max(), perPixel));
}

void ScreenBase::Describe(Fields& fields) {
    UIComponent::Describe(fields);
    fields.Optional("screenForBack", m_screenForBack);
}

void ScreenBase::Show(bool instantly) {
    if (Object().IsActiveSelf())
        return;
    ScreenBase* active = UI().ActiveScreen.Value();
    // Also guards the sequence below: hiding an inactive screen never calls back, so this one
    // would not enter.
    if (!active || !active->Object().IsActiveSelf())
        return Enter(instantly);

    // In sequence, this screen enters once the old one has gone; simultaneously, both animate
    // together; programmatically, nothing is switched here.
    switch (UI().TransitionType()) {
    case AnimationTransitionType::Sequence:
        return active->HideComponent(instantly, [self = Ref<ScreenBase>(this), instantly] { self->Enter(instantly); });
    case AnimationTransitionType::Simultaneously: active->HideComponent(instantly); return Enter(instantly);
    case AnimationTransitionType::Programmatically: return;
    }
}

void ScreenBase::Enter(bool instantly) {
    UIComponent::Show(instantly);
    // Set after showing, so OnShow still sees the former screen as the active one.
    UI().ActiveScreen.Set(this);
}

BackScreenData ScreenBase::GetBackScreenData() {
    // An open window withholds the screen to go back to.
    return {UI().OpenedWindows().empty() ? m_screenForBack : Ref<ScreenBase>()};
}

} // namespace game
