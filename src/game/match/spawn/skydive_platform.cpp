/*
 * Holds the characters on a floor until the preparing countdown stops, then drops them. Control
 * passes through two events: the game's launch leads to a subscription to the timer, and the
 * timer's stop leads to the release. The object itself goes inactive only after a further delay.
 */
#include "game/match/spawn/skydive_platform.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/audio_names.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/motion/api/character_skydiving.h"
#include "game/match/shortcuts.h"

namespace game {
namespace {

bool IsLeavingMatch() {
    return !Net().InRoom() || IsLeavingOrDisconnect() || Runner().IsLeaveFromPauseRequested() ||
           Runner().IsLeaveFromSpectatingRequested();
}

} // namespace

void SkydivePlatform::Describe(Fields& fields) {
    fields.Optional("goFloor", m_goFloor);
    fields.Optional("delayBeforeDisableAfterOpen", m_delayBeforeDisableAfterOpen);
}

void SkydivePlatform::OnEnable() {
    if (RunningMode())
        Runner().OnGameLaunchedEvent.Add(this, &SkydivePlatform::OnGameLaunched);
}

// Dropping the subscription first keeps a further launch event from adding the release to the
// timer a second time. A mode without a preparing timer leaves the floor in place.
void SkydivePlatform::OnGameLaunched() {
    Runner().OnGameLaunchedEvent.RemoveAll(this);
    if (CountdownTimerNetwork* preparing = RunningMode()->TryGetGameModePreparingTimer())
        preparing->OnStopEvent.Add(this, &SkydivePlatform::Release);
}

void SkydivePlatform::Release() {
    // The timer may also stop while the player is on the way out, and then nothing must drop or
    // sound.
    if (!IsActiveAndEnabled() || IsLeavingMatch())
        return;
    if (m_goFloor)
        m_goFloor->SetActive(false);
    Game::CoreHandle().AudioManager().PlaySound(Audio::Sounds::PlatformaOff);
    // A record can exist without a spawned character, so its handler is checked.
    for (const CharacterData* record : Gameplay().CharactersData())
        if (record->characterHandler)
            record->characterHandler->Skydiving().TryStartSkydiving();
    Start(DisableAfterDelay());
}

Sequence SkydivePlatform::DisableAfterDelay() {
    co_await Seconds(m_delayBeforeDisableAfterOpen);
    Object().SetActive(false);
}

} // namespace game
