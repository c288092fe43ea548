/*
 * Takes any mode through the phases of a match as coroutines, each of which first sets the state.
 * OnInit clears what the last match left and creates the MatchSetup that OnStart runs, so their
 * order matters; OnProcessing then hands over to the mode's own Play. A forced exit is only a
 * flag, which the waits and the slow motion watch to finish early.
 */
#include "game/match/modes/base/gm_base.h"

#include "game/match/modes/base/mode_audio.h"
#include "game/match/setup/distribution.h"
#include "game/match/setup/match_setup.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/networking_room.h"

namespace game {
namespace {

constexpr float k_slowMotionLeadSeconds = 0.2f;
constexpr float k_slowMotionScale = 0.1f;
constexpr float k_slowMotionFadeInShare = 0.15f;
constexpr float k_slowMotionFadeOutShare = 0.25f;

/// Keeps less and less of the way to `target` as a fade runs out.
void EaseTimeScale(float target, float secondsLeft, float fadeSeconds) {
    // Works from the current scale, not from that at the start of the fade. With no time left the
    // clamp gives 0, so the scale lands exactly on the target.
    Time::SetScale(target + (Time::Scale() - target) * Clamp01(secondsLeft / fadeSeconds));
}

int RoomLevelId() {
    return NetworkingRoom::GetGameModeLevelId(Net().CurrentRoom());
}

} // namespace

GM_Base::GM_Base() = default;
// Defined here because the unique_ptr needs the complete MatchSetup to delete it.
GM_Base::~GM_Base() = default;

Sequence GM_Base::OnInit() {
    SetState(EGameModeState::Init);
    ResetMatch();
    m_setup = std::make_unique<MatchSetup>(*this);
    Gameplay().OnKilledActorByActorEvent.Add(this, &GM_Base::OnKilledActorByActor);
    co_await Until([this] {
        // The exit test comes first, so the room is asked for its level only while there is one.
        return IsRequestForceExitOrLeavingFromRoom() || levels.size() < 2 || RoomLevelId() != NetworkingRoom::k_noIndex;
    });
}

Sequence GM_Base::OnStart() {
    SetState(EGameModeState::Start);
    co_await m_setup->Run();
}

Sequence GM_Base::OnProcessing() {
    SetState(EGameModeState::Processing);
    co_await Play();
}

Sequence GM_Base::OnEnd() {
    SetState(EGameModeState::End);
    co_return;
}

Sequence GM_Base::OnDeInit() {
    SetState(EGameModeState::DeInit);
    ResetMatch();
    Time::SetScale(1);
    co_return;
}

void GM_Base::SetState(EGameModeState state) {
    if (std::exchange(m_state, state) != state)
        OnStateChangedEvent(state);
}

void GM_Base::ResetMatch() {
    m_setup.reset();
    m_isExitRequested = false;
    lookAtToKillerMode = false;
    // Listeners go first, so that none of them hears the reset to false.
    DetectedEndGameCase.ClearListeners();
    DetectedEndGameCase.Set(false);
    Gameplay().OnKilledActorByActorEvent.Remove(this, &GM_Base::OnKilledActorByActor);
}

bool GM_Base::IsRequestForceExitOrLeavingFromRoom() {
    if (m_isExitRequested)
        return true;
    if (!IsLeavingOrDisconnect() && Net().CurrentRoom())
        return false;
    // Not a plain query: a lost room is turned into a forced exit here.
    Runner().TryForceExitFromCurrentGame();
    return true;
}

int GM_Base::GetRandomLevelId() {
    return m_levelHistory.Choose(static_cast<int>(levels.size()), Rng());
}

const LevelSettings& GM_Base::GetSyncedLevelToLoad() const {
    const int levelId = RoomLevelId();
    // With three levels, ids 0 to 2 are used and any other gives the first.
    return levelId >= 0 && levelId < std::ssize(levels) ? *levels[levelId] : *levels.front();
}

Sequence GM_Base::SpawnAndInitBots(bool initGameplayData) {
    return m_setup ? m_setup->SpawnAndInitBots(initGameplayData) : Sequence();
}

CharacterSlots GM_Base::Distribute(const Lineup& lineup) const {
    return Distribution::FreeForAll(lineup);
}

void GM_Base::OnKilledActorByActor(CharacterData& killed, CharacterData&) {
    if (Gameplay().KillsCounterInMatch.Value() <= 1 && !killed.isLocalUser)
        ModeAudio::Play(onFirstKillSound);
}

Sequence GM_Base::DelayProcessing(float duration) const {
    // Unscaled time keeps slow motion from stretching the wait.
    const double end = Time::PreciseUnscaledNow() + duration;
    co_await WaitWhile([end] { return Time::PreciseUnscaledNow() < end; });
}

Sequence GM_Base::SlowMotionProcessing(float duration) {
    ModeAudio::Play(onSlowMotionSound);
    co_await DelayProcessing(k_slowMotionLeadSeconds);
    if (m_isExitRequested)
        co_return;
    OnSlowMotionStarted();

    // For 2 seconds: 0.3 fading in, 1.2 held at a tenth of the speed, 0.5 fading out.
    const float fadeIn = duration * k_slowMotionFadeInShare;
    const float fadeOut = duration * k_slowMotionFadeOutShare;
    for (float passed = 0; passed <= duration;) {
        // Taken before the time moves on, so the frame that crosses the end of the fade still
        // eases, and lands on the full slow-down.
        const bool isFadingIn = passed < fadeIn;
        passed += Time::UnscaledDelta();
        if (isFadingIn)
            EaseTimeScale(k_slowMotionScale, fadeIn - passed, fadeIn);
        else if (passed > duration - fadeOut)
            EaseTimeScale(1, duration - passed, fadeOut);
        co_await NextFrame();
        // The scale stays as it is here; OnDeInit puts it back to 1.
        if (m_isExitRequested)
            co_return;
    }
    // One long frame can jump from the fade-in past the end, and then the fade-out never runs.
    Time::SetScale(1);
}

void GM_Base::CacheMatchResult() {
    Profile().latestMatchGameScore = static_cast<int>(LocalCharacter().XP.Value());
    Profile().latestMatchCountedAsVictory.reset();
    Profile().needToSendLatestMatchDefeatResultData = true;
}

CharacterData& GM_Base::LocalCharacter() {
    // May be called only while the local user has a character.
    return *Gameplay().LocalUserCharacterData();
}

} // namespace game
