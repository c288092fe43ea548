/*
 * Holds the state of a running match and the coroutine stages that take it from loading to the
 * return to the lobby server. Processing awaits the stages in order; they read the mode through
 * m_mode and drive the two owned helpers for scenes and AI. The flags are shared by the stages and
 * the getters, through which callers learn how far the match has come and how it was left.
 */
#pragma once

#include "game/match/api/game_processor.h"
#include "platform/rooms/types.h"

namespace game {

class GameProcessor final : public IGameProcessor {
public:
    GameProcessor();
    ~GameProcessor() override;

    ISceneLoader& SceneLoader() override { return *m_sceneLoader; }
    game::AIUpdate& AIUpdate() override { return *m_aiUpdate; }

    bool LaunchGame(IGameMode& gameMode) override;
    bool TryForceExitFromCurrentGame(bool isLeaveFromGamePause = false, bool isLeaveFromSpectating = false) override;

    // Null before a match and again from ReturnToLobbyServer on, even while the disconnect is
    // still going.
    IGameMode* CurrentGameMode() const override { return m_mode; }
    bool IsGameLaunched() const override { return m_isGameLaunched; }
    bool IsLeaveFromSpectatingRequested() const override { return m_isLeaveFromSpectatingRequested; }
    bool IsLeaveFromPauseRequested() const override { return m_isLeaveFromPauseRequested; }
    bool NeedShowDialogOfBadPing() const override { return m_needShowDialogOfBadPing; }
    void SetNeedShowDialogOfBadPing(bool need) override { m_needShowDialogOfBadPing = need; }

    void EnableInputUserLock(bool enable) override { m_isInputUserLocked = enable; }
    void EnableInputLootAtUserLock(bool enable) override { m_isLookLocked = enable; }
    bool InputUserLockEnabled() const override { return m_isInputUserLocked; }
    bool InputUserLootAtLockEnabled() const override { return m_isLookLocked; }

    void OnDiedActor(CharacterData* died, int64_t deathTimestamp, CharacterDamageTagDetector tag) override;
    void OnKilledActorByActor(CharacterData* killed, CharacterData* killer, int64_t killTimestamp,
                              CharacterDamageTagDetector tag, const WeaponConfig* killerWeaponConfig) override;
    void OnCompletedGameResult(IGameMode& gameMode, EGameModeResult result) override;

private:
    // The stages of a match; match_stages.cpp has them.
    Sequence Processing();
    Sequence LoadAndPlay();
    Sequence ShowLoadingScreen();
    Sequence LoadLevel();
    Sequence StartMode();
    Sequence ShowVersus();
    void ShowMatch();
    Sequence UnloadLevel();
    Sequence SettleMatch();
    Sequence ReturnToLobbyServer();

    // Raises the launch event on the first call of a match; ShowVersus and ShowMatch both call it,
    // as the versus screen may be skipped.
    void MarkLaunched();
    // Reads m_mode without a check, and Pause relies on it, so neither may run once the mode has
    // been cleared.
    bool IsExiting() const;
    /// Unscaled seconds, cut short by a forced exit.
    Sequence Pause(double seconds) const;

    Sequence OnKilledActorByActorSfxProcessing(CharacterDamageTagDetector tag) const;
    bool IsLostInPlay(DisconnectCause cause) const;
    void PlayOnOffline();
    void OnPreDisconnected(DisconnectCause cause);
    void OnDisconnected(DisconnectCause cause);
    void OnPause(bool isPaused);

    std::unique_ptr<ISceneLoader> m_sceneLoader;
    std::unique_ptr<game::AIUpdate> m_aiUpdate;
    // Borrowed: ReturnToLobbyServer sets it to null and deletes nothing.
    IGameMode* m_mode = nullptr;
    SequenceHandle m_checkBadPingProcessing;
    /// Outlasts `m_mode` by the disconnect.
    bool m_isProcessing = false;
    // Still false if the match broke off while loading, which is how SettleMatch knows that there
    // is no result to show.
    bool m_isGameLaunched = false;
    bool m_isLeaveFromSpectatingRequested = false;
    bool m_isLeaveFromPauseRequested = false;
    bool m_needShowDialogOfBadPing = false;
    bool m_isInputUserLocked = false;
    bool m_isLookLocked = false;
};

} // namespace game
