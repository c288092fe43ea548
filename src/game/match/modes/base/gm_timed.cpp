/*
 * Runs a match against four countdowns: waiting for players, preparing, the fight itself and the
 * time after its end. Play goes through these phases in order, while Fight reads the standings
 * each frame, lets the mode's interlude run and asks CheckEndGame for a verdict. The timers also
 * act through events: the match clock's stop starts the post-end countdown, which AnnounceResult
 * then waits for. OnInit has to create the timers before any phase runs, and OnDeInit takes them
 * down. The cues in m_cues last for one fight, the thirty-second flag for the whole match.
 */
#include "game/match/modes/base/gm_timed.h"

#include "game/character/combat/api/local_camera.h"
#include "game/character/core/api/character_handler.h"
#include "game/match/modes/base/mode_audio.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/networking_properties_keys.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/hud/api/hud_banners.h"
#include "game/ui/match/api/match_screens.h"

namespace game {
namespace {

/// Early, so that the announcer is through when the clock shows thirty.
constexpr float k_thirtySecondsCueAt = 32;

std::unique_ptr<CountdownTimerNetwork> MakeTimer(const char* roomKey, int seconds) {
    return std::make_unique<CountdownTimerNetwork>(roomKey, static_cast<float>(seconds));
}

} // namespace

void GM_Timed::Describe(Fields& fields) {
    GM_Base::Describe(fields);
    IGameModeDuration::Describe(fields);
}

Sequence GM_Timed::OnInit() {
    co_await GM_Base::OnInit();
    m_is30SecondsLeftMessageSended = false;

    using namespace NetworkingPropertiesKeys;
    m_waitingPlayersTimer = MakeTimer(RoomCountdownWaitingPlayersTimerStartTime, waitingPlayersDuration);
    m_preparingTimer = MakeTimer(RoomCountdownPreparingTimerStartTime, preparingDuration);
    m_matchTimer = MakeTimer(RoomCountdownTimerStartTime, duration);
    m_postEndTimer = MakeTimer(RoomCountdownPostEndTimerStartTime, postEndDuration);

    m_matchTimer->OnTickSecondsEvent.Add(this, &GM_Timed::OnTimerRemainingTick);
    m_matchTimer->OnStopEvent.Add(this, &GM_Timed::OnTimerRemainingStop);
    m_postEndTimer->OnStopEvent.Add(this, &GM_Timed::ShowEmptyScreen);
}

Sequence GM_Timed::OnDeInit() {
    co_await GM_Base::OnDeInit();
    ModeAudio::StopMusic();
    // The list holds pointers because a unique_ptr cannot be copied into it. A timer that was
    // never created is skipped, and the stop handlers are removed before Stop so that ending the
    // mode cannot start the post-end countdown or show a screen.
    for (auto* timer : {&m_waitingPlayersTimer, &m_preparingTimer, &m_matchTimer, &m_postEndTimer}) {
        if (*timer) {
            (*timer)->OnStopEvent.RemoveAll(this);
            (*timer)->Stop();
            (*timer)->Release();
            timer->reset();
        }
    }
}

Sequence GM_Timed::Play() {
    co_await WaitForPlayers();
    co_await Prepare(-1, true);
    StartMatchTimer(true);

    WinRules::Verdict result;
    co_await Fight(&result);
    // Without a verdict the fight ended by a forced exit, and there is no result to announce.
    if (!result)
        co_return;

    DecideMatch(*result);
    co_await SlowMotionProcessing(k_dramaticPause);
    // The last kill message is let finish before the result is announced.
    co_await WaitWhile([] { return Service<HudBanners>().isKillMessageDisplaying; });
    co_await AnnounceResult(*result);
}

Sequence GM_Timed::WaitForPlayers() {
    if (RequestedForceExitFromCurrentGame())
        co_return;
    m_waitingPlayersTimer->Start();
    co_await WaitFor(m_waitingPlayersTimer.get());
}

Sequence GM_Timed::Prepare(float customDuration, bool isFirstTime) {
    // An authored duration of zero or less switches preparation off, even when a round passes a
    // positive custom duration.
    if (RequestedForceExitFromCurrentGame() || preparingDuration <= 0)
        co_return;
    if (isFirstTime && AnnouncesSkydive() && skydivingMode == EGameModeSkydivingMode::Supported)
        ModeAudio::Play(onBeforeToSkydiveSound);
    m_preparingTimer->Start(customDuration);
    co_await WaitFor(m_preparingTimer.get());
}

void GM_Timed::StartMatchTimer(bool isFirstTime) {
    // Without a duration the clock never starts, so the first standings of the fight already say
    // that no time is left.
    if (RequestedForceExitFromCurrentGame() || duration <= 0)
        return;
    m_matchTimer->Start();
    if (isFirstTime)
        ModeAudio::PlayMatchStart(*this);
}

Sequence GM_Timed::Fight(WinRules::Verdict* verdict) {
    // Every fight starts with fresh cues, so in a match of rounds each round can show the
    // spectating screen and look at a killer again.
    m_cues = {};
    while (!RequestedForceExitFromCurrentGame()) {
        Standings standings = ReadStandings();
        if (!m_cues.oneEnemyLeft && standings.isLocalAlive && IsOneEnemyLeft(standings))
            PlayOneEnemyLeft();

        if (Sequence interlude = Interlude(standings)) {
            // An interlude can take seconds, during which no verdict is sought. Others may die or
            // the clock may run out meanwhile, so the standings are read anew before anything is
            // decided from them.
            co_await interlude;
            if (RequestedForceExitFromCurrentGame())
                co_return;
            standings = ReadStandings();
        }

        // A stopped clock rules this out, so a knockout does not open the spectating screen just
        // before the round ends. The cue is set ahead of CheckEndGame because a mode may base its
        // verdict on it.
        if (!m_cues.spectating && m_matchTimer->IsOn() && !standings.isLocalAlive && CheckSpectatingMode(standings)) {
            m_cues.spectating = true;
            UI().Show<ISpectatingScreen>();
        }

        *verdict = CheckEndGame(standings);
        if (*verdict)
            co_return;
        co_await NextFrame();
    }
}

void GM_Timed::DecideMatch(EGameModeResult result) {
    // The result is stored before the end is signalled, so that whoever reacts to the signal finds
    // it there.
    Gameplay().gameModeResult = result;
    DetectedEndGameCase.Set(true);
    m_matchTimer->Stop();
    if (result == EGameModeResult::Defeat || Runner().IsLeaveFromSpectatingRequested())
        CacheMatchResult();
}

Sequence GM_Timed::AnnounceResult(EGameModeResult result) {
    ModeAudio::PlayResult(*this, result);
    Runner().OnCompletedGameResult(*this, result);
    // This countdown was started by the match clock's stop. With no post-end duration it never
    // starts, and only the delay below remains.
    co_await WaitFor(m_postEndTimer.get());
    co_await DelayProcessing(SecondsAfterResult());
}

Sequence GM_Timed::WaitFor(const CountdownTimerNetwork* timer) const {
    // Only the raw pointer is captured, so the timer must stay alive for as long as the wait runs.
    co_await WaitWhile([timer] { return timer->IsOn(); });
}

Standings GM_Timed::ReadStandings() const {
    const CharacterData& local = LocalCharacter();
    Standings standings{.isTimeLeft = m_matchTimer->IsOn(), .isLocalAlive = !local.isDead};
    // Own team fills the own fields, and each other team is added to the enemies. With 2, 1 and 0
    // alive, own team first, this gives 2 in the own team, 2 enemy teams, 1 enemy team alive and 1
    // enemy alive. In a free-for-all everybody shares the own team and the enemies stay at zero.
    for (const TeamData* team : Gameplay().Teams()) {
        const int alive = Gameplay().GetCountLiveCharactersInTeam(team->team);
        if (team->team == local.team) {
            standings.aliveInOwnTeam = alive;
            standings.ownScore = team->Score.Value();
        } else {
            standings.AddEnemyTeam(alive, team->Score.Value());
        }
    }
    return standings;
}

CharacterData& GM_Timed::WatchedCharacter() {
    CharacterData& local = LocalCharacter();
    // Without a handler, a camera or somebody being spectated, the local character is the one
    // watched, so the result always refers to a character.
    ILocalCamera* camera = local.characterHandler ? local.characterHandler->LocalCamera() : nullptr;
    CharacterData* watched = camera ? camera->SpectatedCharacterData.Value() : nullptr;
    return watched ? *watched : local;
}

bool GM_Timed::BeginKillerLook() {
    CharacterData& watched = WatchedCharacter();
    // The remembered character keeps the same death from being looked at every frame. When the
    // camera moves on to a teammate who then dies, the pointer differs and a second look begins.
    if (m_cues.killerLookFor == &watched || !watched.isDead || !watched.GetRecursiveKillerCharacterData())
        return false;
    m_cues.killerLookFor = &watched;
    return true;
}

void GM_Timed::PlayOneEnemyLeft() {
    m_cues.oneEnemyLeft = true;
    ModeAudio::AnnounceOneOf(onOneEnemyLeftSounds, SoundPriority::_1);
    ModeAudio::PlayPreFinishMusic(*this);
}

void GM_Timed::OnTimerRemainingTick(CountdownTimerNetwork& timer) {
    // The order matters: the flag is set only once the time is low enough. A tick at 33 leaves it
    // alone, the one at 32 sets it and plays the cue, and the one at 31 stops here. Only OnInit
    // clears it, so a match of rounds hears the cue once.
    if (timer.TotalSeconds() > k_thirtySecondsCueAt || std::exchange(m_is30SecondsLeftMessageSended, true))
        return;
    ModeAudio::Announce(on30SecondsLeftSound, SoundPriority::_2);
    OnThirtySecondsLeft();
}

void GM_Timed::OnTimerRemainingStop() {
    // A stop outside the running match, or while the post-end countdown already runs, must not
    // start that countdown again.
    if (State() != EGameModeState::Processing || m_postEndTimer->IsOn() || postEndDuration <= 0)
        return;
    m_postEndTimer->Start();
    // A dead player gets the empty screen at once, others when the post-end countdown stops.
    if (LocalCharacter().isDead)
        ShowEmptyScreen();
}

void GM_Timed::ShowEmptyScreen() const {
    // After a forced exit the countdowns run on behind the loading screen.
    if (State() == EGameModeState::Processing)
        UI().Show<IEmptyScreen>();
}

} // namespace game
