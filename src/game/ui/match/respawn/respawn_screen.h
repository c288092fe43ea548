#pragma once

#include "game/core/values/observable_value.h"
#include "game/ui/framework/api/ui_component.h"
#include "game/ui/match/api/match_screens.h"

namespace platform {
class Button;
class Label;
class RectTransform;
} // namespace platform

namespace game {

struct CharacterData;
class CountdownTimerNetwork;
class IGameModeDM;
class SyncTimer;

/// Between lives: a countdown and a shrinking bar, then the HUD. After a death in deathmatch the player may spawn early
/// once the lock has passed.
class RespawnScreen final : public ScreenBase, public IRespawnScreen {
public:
    void Bind(bool isStartMatch, bool isFullRestartMode) override;
    void OnBtnRespawn();
    void OnBtnShowWeapons(bool show);

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnDisable() override;
    void OnHide() override;
    void FrameStep() override;

    void SetTextCooldown(int seconds, bool isTimerPreparing);
    void SetLocked(bool locked);
    void OnPreparingStart(CountdownTimerNetwork& timer);
    void OnModeTimerStop();
    void OnWaitingAutoRespawn(bool active);
    void RunBar(float seconds);
    Sequence ShowRespawnCooldownProcess(float duration);
    void Unsubscribe();

    Ref<RectTransform> m_bgCooldown;
    Ref<RectTransform> m_pbCooldown;
    Ref<Button> m_btnRespawn;
    Ref<GameObject> m_btnRespawnNoActive;
    Ref<Label> m_txtCooldown;
    Ref<Label> m_txtCooldownNoActive;
    Ref<Button> m_btnShowWeapons;
    Ref<Button> m_btnHideWeapons;
    Ref<GameObject> m_goWeaponsView;

    const IGameModeDM* m_dmSettings = nullptr;
    Ref<CountdownTimerNetwork> m_preparingTimer;
    Ref<CountdownTimerNetwork> m_modeTimer;
    /// The local character's record and cooldown, which this screen follows after a death.
    Ref<CharacterData> m_local;
    Ref<SyncTimer> m_cooldownTimer;
};

} // namespace game
