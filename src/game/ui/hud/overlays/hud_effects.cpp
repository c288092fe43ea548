/*
 * Plays the HUD's full-screen effects: a coloured outline for hits, kills and healing, and speed
 * lines for skydiving and sprinting. Once the game has launched, the display follows the character
 * that the camera shows and moves its subscriptions whenever that character changes. Events choose
 * a colour and start a transition, which widens the outline, holds it and takes it back; a single
 * transition runs at a time, the newest replacing the last. A small button component, which passes
 * on clicks with its piece index, closes the code.
 */
#include "game/ui/hud/overlays/hud_effects.h"

#include "game/character/combat/api/kits_manager.h"
#include "game/character/combat/api/local_camera.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_stats.h"
#include "game/character/motion/api/character_movement.h"
#include "game/character/motion/api/character_skydiving.h"
#include "game/character/motion/api/override_animator_controller.h"
#include "game/character/motion/input/touch/button_virtual.h"
#include "game/data/api/item_configs.h"
#include "game/match/shortcuts.h"
#include "platform/ui/graphics/effects.h"

namespace game {
namespace {

// `OnEnable` and `OnDisable` ask this before they touch `Runner()`, since the HUD can exist with
// no game processor.
bool HasMatch() {
    return Game::HasCoreHandle() && Game::CoreHandle().Has<IGameProcessor>();
}

// Accepts null, because the particle effects are optional fields, and leaves an effect alone that
// is already in the wanted state.
void SetPlaying(GameObject* effect, bool playing) {
    if (effect && effect->IsActiveSelf() != playing)
        effect->SetActive(playing);
}

} // namespace

void HUDEffectsDisplay::Describe(Fields& fields) {
    fields.Required("outlineEffect", m_outlineEffect);
    fields.Optional("particleAnimeSpeedlines", m_particleAnimeSpeedlines);
    fields.Optional("particleAnimeSpeedlinesSprint", m_particleAnimeSpeedlinesSprint);
    fields.Optional("color_enemyKill", m_colorEnemyKill);
    fields.Optional("color_playerHit", m_colorPlayerHit);
    fields.Optional("color_playerHealArmor", m_colorPlayerHealArmor);
    fields.Optional("color_playerHealHP", m_colorPlayerHealHP);
}

float HUDEffectsDisplay::OutlineWidth() const {
    return m_outlineEffect->Width();
}

Color HUDEffectsDisplay::OutlineColor() const {
    return m_outlineEffect->GetColor();
}

bool HUDEffectsDisplay::IsSkydiveSpeedLinesPlaying() const {
    return m_particleAnimeSpeedlines && m_particleAnimeSpeedlines->IsActiveSelf();
}

bool HUDEffectsDisplay::IsSprintSpeedLinesPlaying() const {
    return m_particleAnimeSpeedlinesSprint && m_particleAnimeSpeedlinesSprint->IsActiveSelf();
}

void HUDEffectsDisplay::SetColor(Color color) {
    m_outlineEffect->SetColor(color);
}

void HUDEffectsDisplay::OnEnable() {
    m_outlineEffect->SetWidth(0);
    SetPlaying(m_particleAnimeSpeedlines.Get(), false);
    SetPlaying(m_particleAnimeSpeedlinesSprint.Get(), false);
    if (!HasMatch())
        return;
    Runner().WhenGameLaunched(this, &HUDEffectsDisplay::OnGameLaunched);
}

void HUDEffectsDisplay::OnDisable() {
    StopAllSequences();
    m_transitionCoroutine = {};
    if (!HasMatch())
        return;
    Runner().OnGameLaunchedEvent.RemoveAll(this);
    Runner().OnKilledActorByActorEvent.RemoveAll(this);
    m_cameraWatch.Stop(*this);
    // Has to run while `m_spectatedCharacterData` still names the character; once that is cleared,
    // its handlers could no longer be found.
    UnsubscribeFromCharacter();
    m_spectatedCharacterData = nullptr;
}

void HUDEffectsDisplay::OnGameLaunched() {
    // Removing first keeps the handler single if the launch is reported more than once; a double
    // one would start the kill outline twice.
    Runner().OnKilledActorByActorEvent.RemoveAll(this);
    Runner().OnKilledActorByActorEvent.Add(this, &HUDEffectsDisplay::OnKilledActorByActor);
    m_cameraWatch.Follow(*this, &HUDEffectsDisplay::OnChangeSpectatedCharacter);
}

void HUDEffectsDisplay::OnChangeSpectatedCharacter(CharacterData* character) {
    // The order matters: unsubscribing reads the old character from the field that the next line
    // overwrites.
    UnsubscribeFromCharacter();
    m_spectatedCharacterData = character;
    SubscribeToCharacter();
}

// Starts from a clean outline, so that nothing of the previous character's effects carries over.
// With no character or no handler it stays that way.
void HUDEffectsDisplay::SubscribeToCharacter() {
    m_outlineEffect->SetWidth(0);
    StopAllSequences();
    m_transitionCoroutine = {};
    CharacterData* data = m_spectatedCharacterData.Get();
    if (!data || !data->characterHandler)
        return;
    ICharacterHandler& character = *data->characterHandler;
    IKitsManager& kits = character.KitsManager();
    // A kit already in use has sent its start event before this subscription, so its glow is
    // picked up here at its present progress.
    if (const KitUsingData* using_ = kits.CurrentUsingKitData())
        OnKitGlow(*using_);
    character.Stats().OnDamageEvent.Add(this, [this](float) {
        SetColor(m_colorPlayerHit);
        // The outline grows to -365 in 0.15 seconds, holds for 0.2 and fades over 1.8; another hit
        // restarts it from zero.
        StartTransition(0, -365, 0.15f, 0.2f, 1.8f);
    });
    kits.OnStartUsingKitEvent.Add(this, [this](KitUsingData& kit) { OnKitGlow(kit); });
    kits.OnCompletedUsingKitEvent.Add(this, [this](KitUsingData&) { OnKitEnd(); });
    kits.OnForceStopUsingKitEvent.Add(this, [this](KitUsingData&) { OnKitEnd(); });
    character.Skydiving().IsSpeedMode.OnChangedEvent.Add(this, [this](const bool& fast) { SpeedLinesActivator(fast); });
    character.Movement().OnSprintStateChangedEvent.Add(this, &HUDEffectsDisplay::SpeedLinesSprintActivator);
}

// Mirrors `SubscribeToCharacter`: an event added there needs its removal here, or the former
// character would go on driving this HUD.
void HUDEffectsDisplay::UnsubscribeFromCharacter() {
    CharacterData* data = m_spectatedCharacterData.Get();
    if (!data || !data->characterHandler)
        return;
    ICharacterHandler& character = *data->characterHandler;
    character.Stats().OnDamageEvent.RemoveAll(this);
    IKitsManager& kits = character.KitsManager();
    kits.OnStartUsingKitEvent.RemoveAll(this);
    kits.OnCompletedUsingKitEvent.RemoveAll(this);
    kits.OnForceStopUsingKitEvent.RemoveAll(this);
    character.Skydiving().IsSpeedMode.OnChangedEvent.RemoveAll(this);
    character.Movement().OnSprintStateChangedEvent.RemoveAll(this);
}

void HUDEffectsDisplay::OnKilledActorByActor(CharacterData&, CharacterData& killer, CharacterDamageTagDetector,
                                             const WeaponConfig*) {
    const IGameMode* mode = RunningMode();
    if (!mode || mode->gameModeModificator == EGameModeModificator::Practice ||
        mode->gameModeModificator == EGameModeModificator::Tutorial)
        return;
    // Compares with the character on view, so a spectator sees the outline for the kills of the
    // player being watched.
    if (&killer != m_spectatedCharacterData.Get())
        return;
    SetColor(m_colorEnemyKill);
    StartTransition(0, -465, 0.15f, 0.2f, 0.2f);
}

// Only medical and armour kits glow; a kit without a config counts as `Simple` and leaves the
// outline untouched.
void HUDEffectsDisplay::OnKitGlow(const KitUsingData& kit) {
    const EEntityCategory category = kit.kitConfig ? kit.kitConfig->entityCategory : EEntityCategory::Simple;
    if (category == EEntityCategory::MedKit)
        SetColor(m_colorPlayerHealHP);
    else if (category == EEntityCategory::ArmorKit)
        SetColor(m_colorPlayerHealArmor);
    else
        return;
    const float duration = kit.animationData ? kit.animationData->durationAnim : 0;
    // The outline widens over what remains of the animation: with 4 seconds and a progress of
    // 0.25, over 4 - 1 = 3 seconds.
    const float progress = kit.UsingProgress.Value();
    StartTransition(0, -700, duration - duration * progress, 0.1f, 0.7f);
}

// Serves completion and interruption alike, and cuts the outline at once, without the fade-out.
void HUDEffectsDisplay::OnKitEnd() {
    m_outlineEffect->SetWidth(0);
    StopAllSequences();
    m_transitionCoroutine = {};
}

void HUDEffectsDisplay::SpeedLinesActivator(bool speedMode) {
    // Beyond the event's own value, this needs a local character with a handler; otherwise it logs
    // an error and the lines stay as they were.
    const CharacterData* local = Gameplay().LocalUserCharacterData();
    if (!local || !local->characterHandler) {
        LogError("HUDEffectsDisplay::SpeedLinesActivator() userCharacterData == null or "
                 "userCharacterData.CharacterHandler == null");
        return;
    }
    SetPlaying(m_particleAnimeSpeedlines.Get(), speedMode);
}

void HUDEffectsDisplay::SpeedLinesSprintActivator(bool sprinting) {
    const CharacterData* local = Gameplay().LocalUserCharacterData();
    if (!local || !local->characterHandler) {
        LogError("HUDEffectsDisplay::SpeedLinesSprintActivator() userCharacterData == null or "
                 "userCharacterData.CharacterHandler == null");
        return;
    }
    SetPlaying(m_particleAnimeSpeedlinesSprint.Get(), sprinting);
}

void HUDEffectsDisplay::StartTransition(float from, float to, float timeIn, float timeWaiting, float timeOut) {
    // Two transitions would both write the width each frame, so the running one ends first. An
    // inactive component starts none.
    m_transitionCoroutine.Stop();
    m_transitionCoroutine = {};
    if (IsActiveAndEnabled())
        m_transitionCoroutine = Start(Transition(from, to, timeIn, timeWaiting, timeOut));
}

Sequence HUDEffectsDisplay::Transition(float from, float to, float timeIn, float timeWaiting, float timeOut) {
    for (float elapsed = 0; elapsed < timeIn; elapsed += Time::Delta()) {
        // For a hit, halfway through the 0.15 seconds the width is 0 + 0.5 * (-365 - 0) = -182.5.
        // A `timeIn` of zero skips the loop, so the division never meets it.
        m_outlineEffect->SetWidth(from + std::clamp(elapsed / timeIn, 0.0f, 1.0f) * (to - from));
        co_await NextFrame();
    }
    for (float left = timeWaiting; left > 0; left = std::max(0.0f, left - Time::Delta()))
        co_await NextFrame();
    // Fades from the width actually reached, because the loop above can end a step short of `to`;
    // starting at `to` would make the outline jump.
    const float start = m_outlineEffect->Width();
    for (float elapsed = 0; elapsed < timeOut; elapsed += Time::Delta()) {
        m_outlineEffect->SetWidth(start + std::clamp(elapsed / timeOut, 0.0f, 1.0f) * (from - start));
        co_await NextFrame();
    }
    // Short of `from`, an outline would be left on screen.
    m_outlineEffect->SetWidth(from);
}

void BuildPieceButton::Describe(Fields& fields) {
    fields.Required("pieceIndex", m_pieceIndex);
}

void BuildPieceButton::OnCreate() {
    m_btn = Object().Find<ButtonVirtual>();
}

void BuildPieceButton::OnStart() {
    // Without a `ButtonVirtual` on the object there is nothing to subscribe to, and a click while
    // `pieceClicked` has no handlers is dropped.
    if (m_btn)
        m_btn->OnClickEvent.Add(this, [this] {
            if (pieceClicked.HasHandlers())
                pieceClicked(m_pieceIndex);
        });
}

} // namespace game
