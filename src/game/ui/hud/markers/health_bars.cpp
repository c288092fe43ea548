/*
 * Drives the small health bars over damaged objects and the pool that hands them out. A bar has to
 * be bound to a health receiver first: `UpdateHPBarValue` ignores other receivers, and `LateStep`
 * does nothing without one. What the player sees is the product of two alphas: the content group's
 * follows hits through the fade sequence, while the main group's follows distance and the screen's
 * edges in `LateStep`. Disabling a bar stops its fade and drops its receiver, so a reused bar must
 * be bound again.
 */
#include "game/ui/hud/markers/health_bars.h"

#include "game/character/core/api/character_handler.h"
#include "game/core/pools/game_object_pool.h"
#include "game/data/api/character_data.h"
#include "game/data/api/gameplay_data.h"
#include "game/match/shortcuts.h"
#include "game/world/api/damage_receiver.h"
#include "platform/device/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"

namespace game {
namespace {

/// Squared world units within which a bar is fully opaque.
constexpr float k_opaqueSquaredDistance = 100;

ICharacterHandler* HandlerOf(const CharacterData* character) {
    return character ? character->characterHandler.Get() : nullptr;
}

} // namespace

void HealthBarUI::Describe(Fields& fields) {
    fields.Optional("cgMain", m_cgMain);
    fields.Required("cgRootContent", m_cgRootContent);
    fields.Required("filledImg", m_filledImg);
    fields.Optional("delayAutoHide", m_delayAutoHide);
    fields.Optional("durationHide", m_durationHide);
    fields.Optional("distanceToHide", m_distanceToHide);
}

// Drops the cached actor root so that `LateStep` looks it up afresh, and starts with transparent
// content, which a hit by the local player then reveals.
HealthBarUI& HealthBarUI::Bind(const IHealthReceiver& receiver) {
    m_localUserCharacterData = Game::HasCoreHandle() ? Gameplay().LocalUserCharacterData() : nullptr;
    m_localUserActorRoot = nullptr;
    if (!m_cgMain)
        m_cgMain = Object().Find<CanvasGroup>();
    m_cgRootContent->SetAlpha(0);
    // Set before the update below, which returns early for a receiver other than the bound one.
    m_healthReceiver = &receiver;
    UpdateHPBarValue(receiver);
    return *this;
}

float HealthBarUI::ContentAlpha() const {
    return m_cgRootContent->Alpha();
}

float HealthBarUI::MainAlpha() const {
    return m_cgMain ? m_cgMain->Alpha() : 1;
}

void HealthBarUI::UpdateHPBar(const IHealthReceiver& receiver, bool isDamageFromLocalPlayer) {
    const IHealthReceiver* bound = m_healthReceiver.Get();
    // Activation comes first because `PlayHPBarFading` returns at once on inactive content. Damage
    // from anyone else updates the value but does not start the fade.
    m_cgRootContent->Object().SetActive(isDamageFromLocalPlayer ||
                                        (bound && IsVisibleInScreenSpace(bound->ScreenPosition())));
    UpdateHPBarValue(receiver);
    if (isDamageFromLocalPlayer)
        PlayHPBarFading();
}

void HealthBarUI::UpdateHPBarValue(const IHealthReceiver& receiver) {
    if (&receiver != m_healthReceiver.Get())
        return;
    if (receiver.InitialHealthPoints() == receiver.Health()) {
        m_cgRootContent->SetAlpha(0);
        return;
    }
    m_filledImg->SetFillAmount(receiver.Health() / receiver.InitialHealthPoints());
}

bool HealthBarUI::IsVisibleInScreenSpace(Vector3 point) const {
    const CharacterData* local = m_localUserCharacterData.Get();
    if (!local)
        return false;
    const Screen& screen = Service<Screen>();
    // The borders are exclusive: on a screen 1920 wide, x must be above 0 and below 1920.
    return point.x > 0 && point.z > 0 && HandlerOf(local) && point.y > 0 && point.x < float(screen.Width()) &&
           point.y < float(screen.Height());
}

void HealthBarUI::PlayHPBarFading() {
    if (!m_cgRootContent->Object().IsActiveSelf())
        return;
    // A new hit replaces the running fade, so the full delay starts over and two sequences never
    // write the alpha together.
    m_fadeProcessing.Stop();
    m_cgRootContent->SetAlpha(1);
    m_fadeProcessing = Start(FadeProcessing());
}

void HealthBarUI::StopHPBarFading() {
    m_fadeProcessing.Stop();
    m_fadeProcessing = {};
    m_cgRootContent->SetAlpha(0);
}

Sequence HealthBarUI::FadeProcessing() {
    for (float t = m_delayAutoHide; t > 0;) {
        co_await NextFrame();
        t -= Time::Delta();
    }
    // With a duration of 1 second, 0.25 left gives an alpha of 0.25. The last step can take `t`
    // below zero, hence the clamp; a duration of zero skips the loop, and the line after it hides
    // the bar.
    for (float t = m_durationHide; t > 0;) {
        co_await NextFrame();
        t -= Time::Delta();
        m_cgRootContent->SetAlpha(m_durationHide > 0 ? std::clamp(t / m_durationHide, 0.0f, 1.0f) : 0);
    }
    m_cgRootContent->SetAlpha(0);
}

void HealthBarUI::OnDisable() {
    StopHPBarFading();
    m_healthReceiver = nullptr;
}

void HealthBarUI::LateStep() {
    ICharacterHandler* local = HandlerOf(m_localUserCharacterData.Get());
    if (!local)
        return;
    const IHealthReceiver* receiver = m_healthReceiver.Get();
    if (!receiver || !receiver->IsVisibleAnyCamera())
        return;
    if (!m_localUserActorRoot)
        m_localUserActorRoot = &local->Root();
    const Transform* root = m_localUserActorRoot.Get();
    if (!root)
        return;
    // Works on squared distances. With `m_distanceToHide` at 7 the range is 49: at 11 units the
    // fade is (121 - 100) / 49, about 0.43, which leaves an alpha of about 0.57. From 149 squared
    // units on, the alpha is zero.
    const float squared = (root->Position() - receiver->WorldPosition()).SqrLength();
    const float range = m_distanceToHide * m_distanceToHide;
    const float fade = range > 0 ? std::max(squared - k_opaqueSquaredDistance, 0.0f) / range : 1;
    if (m_cgMain)
        m_cgMain->SetAlpha(std::clamp(1 - std::min(fade, 1.0f), 0.0f, 1.0f));
    if (MainAlpha() * ContentAlpha() <= 0)
        return;
    const Vector3 point = receiver->ScreenPosition();
    // Off screen only the main alpha drops and the object stays active, so the next frame computes
    // the alpha from the distance again and the bar can return.
    if (IsVisibleInScreenSpace(point))
        Object().SetPosition({point.x, point.y, 0});
    else if (m_cgMain)
        m_cgMain->SetAlpha(0);
}

void HealthBars::Describe(Fields& fields) {
    fields.Required("healthBarsPool", m_healthBarsPool);
}

void HealthBars::OnCreate() {
    Ref<IWorldHealthBars>& instance = Singleton<IWorldHealthBars>::Get();
    if (instance && instance.Get() != this)
        Object().Destroy();
    else
        instance = this;
}

void HealthBars::OnDestroy() {
    Ref<IWorldHealthBars>& instance = Singleton<IWorldHealthBars>::Get();
    // A duplicate that `OnCreate` destroyed must not clear the first one's registration.
    if (instance.Get() == this)
        instance = nullptr;
}

WorldHealthBar* HealthBars::GetHealthBar() {
    return m_healthBarsPool->Get<HealthBarUI>();
}

} // namespace game
