/*
 * Draws the feedback for hits given and taken: a marker when the current weapon hits, arrows for
 * the attackers, and a tint over the screen on damage. The three displays subscribe while enabled
 * and leave the visible change to tweens or to a sequence that runs over later frames.
 * DamageIndicatorsDisplay keeps one arrow for each attacker id; the arrow turns itself and, once
 * faded, asks its owner to release it. A new hit restarts an effect that is still running instead
 * of laying a second one over it.
 */
#include "game/ui/hud/feedback/hit_feedback.h"

#include "game/app/api/audio_manager.h"
#include "game/character/combat/api/character_camera.h"
#include "game/character/combat/api/local_camera.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_stats.h"
#include "game/core/pools/game_object_pool.h"
#include "game/match/shortcuts.h"
#include "game/world/api/damage_receiver.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace game {
namespace {

constexpr std::size_t k_expectedAttackers = 10;
/// The damage that turns the tint fully opaque at once.
constexpr float k_fullTintDamage = 50;

ICharacterHandler* HandlerOf(const CharacterData* data) {
    return data ? data->characterHandler.Get() : nullptr;
}

// An empty name means no sound, so a sound field can be left blank.
void PlaySound(std::string_view name) {
    if (!name.empty())
        Game::CoreHandle().AudioManager().PlaySound(name);
}

} // namespace

void HitMarkerDisplay::Describe(Fields& fields) {
    fields.Required("imgHitMarker", m_imgHitMarker);
    fields.Optional("cgHitMarker", m_cgHitMarker);
    fields.Required("rectHitMarker", m_rectHitMarker);
    fields.Optional("hitColor", m_hitColor);
    fields.Optional("headShotHitColor", m_headShotHitColor);
    fields.Optional("hitMarkerSound", m_hitMarkerSound);
    fields.Optional("hitHeadShotMarkerSound", m_hitHeadShotMarkerSound);
    fields.Optional("hitHeadShotKillMarkerSound", m_hitHeadShotKillMarkerSound);
    fields.Optional("fadeOutDuration", m_fadeOutDuration);
    fields.Optional("minSize", m_minSize);
    fields.Optional("maxSize", m_maxSize);
    fields.Optional("headshotMaxSize", m_headshotMaxSize);
}

void HitMarkerDisplay::OnEnable() {
    if (!Game::HasCoreHandle())
        return;
    // Whoever the camera turns to, a marker of the last one's hit goes.
    if (!m_cameraWatch.Follow(*this, &HitMarkerDisplay::OnWatchedChanged))
        return;
    WhileEnabled(Gameplay().OnCurrentWeaponHitEvent, &HitMarkerDisplay::OnCurrentWeaponHit);
}

void HitMarkerDisplay::OnWatchedChanged(CharacterData*) {
    HideHitMarker();
}

void HitMarkerDisplay::OnDisable() {
    // The collected flags are cleared along with the waiting sequence, so a hit from just before
    // the disable does not colour the first marker after it.
    m_isHitToCharacterBody = m_headShot = m_isHitKill = false;
    m_showHitMarkerProcessing.Stop();
    m_showHitMarkerProcessing = {};
    if (!Game::HasCoreHandle())
        return;
    m_cameraWatch.Stop(*this);
}

// Running tweens are stopped before the values are set, since they would overwrite them on their
// next step. The minimum size is also where the next marker starts to grow.
void HitMarkerDisplay::HideHitMarker() {
    if (m_cgHitMarker) {
        KillTweens(*m_cgHitMarker);
        m_cgHitMarker->SetAlpha(0);
    }
    KillTweens(*m_rectHitMarker);
    m_imgHitMarker->SetColor(m_hitColor);
    m_rectHitMarker->SetSizeDelta({m_minSize, m_minSize});
}

void HitMarkerDisplay::OnCurrentWeaponHit(IDamageReceiver& receiver) {
    if (receiver.ShowHitmarkOnDamage())
        ShowHitMarker(receiver.ReceiverType() == ReceiverType::Character, receiver.DamageType() == DamageType::Critial,
                      receiver.IsDead());
}

// Gathers the hits of one frame into a single marker. The first hit of a frame sets the flags and
// later ones can only add to them: a body hit followed by a killing headshot gives one marker for
// a headshot kill. The flags are merged separately, so the headshot and the kill may come from
// different hits.
void HitMarkerDisplay::ShowHitMarker(bool isHitToCharacterBody, bool headShot, bool isHitKill) {
    const int64_t frame = Time::FrameCount();
    if (frame != m_lastFrameHit) {
        m_isHitToCharacterBody = isHitToCharacterBody;
        m_headShot = headShot;
        m_isHitKill = isHitKill;
        m_lastFrameHit = frame;
        if (!m_showHitMarkerProcessing.IsRunning() && IsActiveAndEnabled())
            m_showHitMarkerProcessing = Start(ShowHitMarkerProcessing());
        return;
    }
    m_isHitToCharacterBody |= isHitToCharacterBody;
    m_headShot |= headShot;
    m_isHitKill |= isHitKill;
}

Sequence HitMarkerDisplay::ShowHitMarkerProcessing() {
    // Waits a frame so that the remaining hits of this one can still add their flags.
    co_await NextFrame();
    // Sounds are for characters only, while the marker itself appears for any hit passed on. A
    // kill changes the sound only together with a headshot; a kill by body hits plays the ordinary
    // one.
    if (m_isHitToCharacterBody) {
        if (m_headShot)
            PlaySound(m_isHitKill ? m_hitHeadShotKillMarkerSound : m_hitHeadShotMarkerSound);
        else
            PlaySound(m_hitMarkerSound);
    }
    // Puts the marker back to its starting state, so both tweens begin from the minimum size and
    // full opacity even if the last marker was still fading.
    HideHitMarker();
    m_imgHitMarker->SetColor(m_headShot ? m_headShotHitColor : m_hitColor);
    if (m_cgHitMarker) {
        m_cgHitMarker->SetAlpha(1);
        TweenAlpha(*m_cgHitMarker, 0, m_fadeOutDuration);
    }
    const float size = m_headShot ? m_headshotMaxSize : m_maxSize;
    TweenSizeDelta(*m_rectHitMarker, {size, size}, m_fadeOutDuration);
    m_showHitMarkerProcessing = {};
    m_isHitToCharacterBody = m_headShot = m_isHitKill = false;
}

void DamageIndicatorDisplay::Describe(Fields& fields) {
    fields.Required("rect", m_rect);
    fields.Required("cg", m_cg);
}

// The position is copied as well as the attacker, so the arrow has something to point at if the
// attacker goes before the arrow has faded. Bind must come before Show, since the sequence needs
// the owner to release the arrow.
DamageIndicatorDisplay& DamageIndicatorDisplay::Bind(ICharacterHandler& attacker, Transform& camera,
                                                     DamageIndicatorsDisplay& owner) {
    m_sourceDamage = &attacker;
    m_localCameraTransform = &camera;
    m_onHide = &owner;
    m_targetWorldPosition = attacker.Root().Position();
    m_damageOwnerId = attacker.Id();
    return *this;
}

float DamageIndicatorDisplay::Alpha() const {
    return m_cg->Alpha();
}

void DamageIndicatorDisplay::OnDisable() {
    m_showProcessing.Stop();
    m_showProcessing = {};
    m_onHide = nullptr;
    m_sourceDamage = nullptr;
}

// A repeated hit stops the old countdown first; otherwise two sequences would set the alpha and
// the older one would release the arrow too early.
void DamageIndicatorDisplay::Show(float fadeSeconds, float delaySeconds) {
    m_showProcessing.Stop();
    m_showProcessing = Start(ShowProcessing(fadeSeconds, delaySeconds));
}

Sequence DamageIndicatorDisplay::ShowProcessing(float fadeSeconds, float delaySeconds) {
    m_cg->SetAlpha(1);
    float delay = delaySeconds;
    while (delay > 0) {
        co_await NextFrame();
        delay -= Time::Delta();
    }
    float left = fadeSeconds;
    // With a fade of 1 s and 0.25 s left the alpha is 0.25. A fade of zero skips the loop and
    // releases the arrow at once.
    while (left > 0) {
        left -= Time::Delta();
        m_cg->SetAlpha(fadeSeconds > 0 ? std::max(0.0f, left / fadeSeconds) : 0);
        co_await NextFrame();
    }
    // Stands last because the release deactivates the object, and OnDisable then stops this very
    // sequence.
    if (DamageIndicatorsDisplay* owner = m_onHide.Get())
        owner->ReleaseIndicator(*this);
}

void DamageIndicatorDisplay::LateStep() {
    const Transform* camera = m_localCameraTransform.Get();
    if (!camera)
        return;
    // Follows the attacker while it exists and afterwards keeps the last known position.
    if (const ICharacterHandler* attacker = m_sourceDamage.Get(); attacker && !attacker->IsDestroyed())
        m_targetWorldPosition = attacker->Root().Position();
    const Vector3 away = camera->Position() - m_targetWorldPosition;
    // Directly above or below there is no horizontal direction, so the arrow keeps its last
    // rotation.
    if (away.x == 0 && away.z == 0)
        return;
    // The vector runs from the attacker to the camera. With the attacker straight behind, its
    // heading equals the camera's yaw and the arrow is unrotated; straight ahead, the two differ
    // by half a turn.
    const float heading = Quaternion::LookRotation(away, Vector3::Up()).EulerAngles().y;
    const float yaw = camera->EulerAngles().y;
    m_rect->Object().SetLocalRotation(Quaternion::Euler({0, 0, yaw - heading}));
}

void DamageIndicatorsDisplay::Describe(Fields& fields) {
    fields.Required("indicatorsPool", m_indicatorsPool);
    fields.Optional("fadeOutDelay", m_fadeOutDelay);
    fields.Optional("fadeOutDuration", m_fadeOutDuration);
}

void DamageIndicatorsDisplay::OnCreate() {
    m_activeIndicators.reserve(k_expectedAttackers);
}

// The character is looked up once, on enabling. If there is none yet, no arrows appear until the
// display is enabled again.
void DamageIndicatorsDisplay::OnEnable() {
    if (!Game::HasCoreHandle())
        return;
    CharacterData* local = Gameplay().LocalUserCharacterData();
    ICharacterHandler* character = HandlerOf(local);
    if (!character)
        return;
    m_character = local;
    m_localCameraTransform = &character->CharacterCamera().CompRot();
    WhileEnabled(character->Stats().OnDamageFromSourceEvent, &DamageIndicatorsDisplay::OnDamageFromSource);
}

void DamageIndicatorsDisplay::OnDisable() {
    m_character = nullptr;
    m_indicatorsPool->ReleaseAll();
    m_activeIndicators.clear();
    m_localCameraTransform = nullptr;
}

// An attacker who already has an arrow gets its time restarted. An entry whose arrow no longer
// exists is removed first, so that an id does not stand in the list twice.
void DamageIndicatorsDisplay::OnDamageFromSource(ICharacterHandler& attacker, float) {
    const int16_t id = attacker.Id();
    const auto found =
        std::ranges::find(m_activeIndicators, id, &std::pair<int16_t, Ref<DamageIndicatorDisplay>>::first);
    if (found != m_activeIndicators.end() && found->second) {
        found->second->Show(m_fadeOutDuration, m_fadeOutDelay);
        return;
    }
    if (found != m_activeIndicators.end())
        m_activeIndicators.erase(found);
    DamageIndicatorDisplay* arrow = m_indicatorsPool->Get<DamageIndicatorDisplay>();
    if (!arrow || !m_localCameraTransform)
        return;
    arrow->Bind(attacker, *m_localCameraTransform, *this).Show(m_fadeOutDuration, m_fadeOutDelay);
    m_activeIndicators.emplace_back(id, arrow);
}

void DamageIndicatorsDisplay::ReleaseIndicator(DamageIndicatorDisplay& arrow) {
    // The entry goes before the arrow is deactivated, so the list does not keep an arrow that is
    // free in the pool.
    std::erase_if(m_activeIndicators, [&](const auto& entry) { return entry.first == arrow.DamageOwnerId(); });
    arrow.Object().SetActive(false);
}

void DamageFullscreenDisplay::Describe(Fields& fields) {
    fields.Required("img", m_img);
    fields.Optional("fadeOutDelay", m_fadeOutDelay);
    fields.Optional("fadeOutDuration", m_fadeOutDuration);
}

void DamageFullscreenDisplay::OnEnable() {
    if (Game::HasCoreHandle()) {
        CharacterData* local = Gameplay().LocalUserCharacterData();
        if (ICharacterHandler* character = HandlerOf(local)) {
            m_character = local;
            WhileEnabled(character->Stats().OnDamageEvent, &DamageFullscreenDisplay::ShowEffect);
        }
    }
    // Runs even without a character, so the screen starts clear whatever colour the image was set
    // up with.
    HideEffect();
}

void DamageFullscreenDisplay::OnDisable() {
    m_character = nullptr;
    HideEffect();
}

float DamageFullscreenDisplay::Alpha() const {
    return m_img->GetColor().a;
}

void DamageFullscreenDisplay::HideEffect() {
    KillTweens(*m_img);
    m_img->SetColor(Color::White().WithAlpha(0));
}

void DamageFullscreenDisplay::ShowEffect(float damage) {
    // The tween is stopped before the alpha is read, so the new tint builds on what is still
    // visible.
    KillTweens(*m_img);
    // Each hit adds its share of the full damage: 20 gives 0.4, a second 20 before the fade begins
    // gives 0.8, and a third is capped at 1.
    const float alpha = std::min(1.0f, std::min(1.0f, damage / k_fullTintDamage) + Alpha());
    m_img->SetColor(Color::White().WithAlpha(alpha));
    TweenAlpha(*m_img, 0, m_fadeOutDuration).SetDelay(m_fadeOutDelay);
}

} // namespace game
