#pragma once

#include "game/match/api/game_mode_enums.h"

namespace game {

class AIUpdate;
class IGameMode;
class ISceneLoader;
struct CharacterData;
struct WeaponConfig;
enum class CharacterDamageTagDetector : uint8_t;

/// Runs one match at a time, from the loading screen to the result.
class IGameProcessor : public Tracked {
public:
    // In the order of a match.
    Event<IGameMode&> OnGameModeStartedEvent;
    Event<> OnGameModeLevelLoadedEvent;
    /// The characters are there, and the camera follows one.
    Event<> OnGameModeInitializedEvent;
    /// The match is on screen.
    Event<> OnGameLaunchedEvent;
    Event<CharacterData&, CharacterDamageTagDetector> OnDiedActorEvent;
    /// The killed, the killer, where the hit landed and the weapon, if it is known.
    Event<CharacterData&, CharacterData&, CharacterDamageTagDetector, const WeaponConfig*> OnKilledActorByActorEvent;
    Event<IGameMode&, EGameModeResult> OnCompletedGameResultEvent;
    Event<> OnGameModeLevelUnloadStartEvent;

    virtual ISceneLoader& SceneLoader() = 0;
    virtual game::AIUpdate& AIUpdate() = 0;

    /// False while a match runs.
    virtual bool LaunchGame(IGameMode& gameMode) = 0;
    /// False unless a match runs.
    virtual bool TryForceExitFromCurrentGame(bool isLeaveFromGamePause = false, bool isLeaveFromSpectating = false) = 0;

    /// Null between matches.
    virtual IGameMode* CurrentGameMode() const = 0;
    virtual bool IsGameLaunched() const = 0;
    /// Calls `owner`'s `handler` now if the match is on screen, or else when it comes on.
    template <typename Owner>
    void WhenGameLaunched(Owner* owner, void (Owner::*handler)()) {
        if (IsGameLaunched())
            (owner->*handler)();
        else
            OnGameLaunchedEvent.Add(owner, handler);
    }
    virtual bool IsLeaveFromSpectatingRequested() const = 0;
    virtual bool IsLeaveFromPauseRequested() const = 0;
    /// A bad ping ended the match; whoever tells the player clears it.
    virtual bool NeedShowDialogOfBadPing() const = 0;
    virtual void SetNeedShowDialogOfBadPing(bool need) = 0;

    /// Screens lock the user's controls, or only the looking around.
    virtual void EnableInputUserLock(bool enable) = 0;
    virtual void EnableInputLootAtUserLock(bool enable) = 0;
    virtual bool InputUserLockEnabled() const = 0;
    virtual bool InputUserLootAtLockEnabled() const = 0;

    /// A death without a killer. This and the next are called on every client; null stands for a character that the
    /// message names and this client does not know.
    virtual void OnDiedActor(CharacterData* died, int64_t deathTimestamp, CharacterDamageTagDetector tag) = 0;
    virtual void OnKilledActorByActor(CharacterData* killed, CharacterData* killer, int64_t killTimestamp,
                                      CharacterDamageTagDetector tag, const WeaponConfig* killerWeaponConfig) = 0;
    virtual void OnCompletedGameResult(IGameMode& gameMode, EGameModeResult result) = 0;
};

} // namespace game
