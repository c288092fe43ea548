#pragma once

#include "game/core/prelude.h"

namespace platform {
class Animator;
class CanvasGroup;
class Label;
} // namespace platform

namespace game {

class CountdownTimerNetwork;
struct CharacterData;

/// A label that shows what a networked countdown has left, and is there only while it runs.
class UINetworkTimer final : public Component {
public:
    void SetTimer(CountdownTimerNetwork* timer);

    void Describe(Fields& fields) override;

private:
    void OnDestroy() override;
    void OnTimerStart(CountdownTimerNetwork& timer);
    void OnTick(CountdownTimerNetwork& timer);
    void OnTimerStop(CountdownTimerNetwork& timer);
    void Refresh(const CountdownTimerNetwork& timer);

    bool m_playTickSound = false;
    std::string m_tickSoundName;
    int m_soundTickForLatestSeconds = 0;
    bool m_showTotalSeconds = false;
    bool m_showTickAnimation = false;
    std::string m_tickAnimationClipName;
    Ref<Animator> m_tickAnimator;
    Ref<Label> m_txtTimer;
    Ref<CountdownTimerNetwork> m_timer;
    std::array<char, 16> m_text{};
};

/// Switches the level's UI on once the local character has spawned, and never off again.
class EveryLevelUIController final : public Component {
public:
    GameObject* PlayerStatsUI() const { return m_playerStatsUI.Get(); }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnGameLaunched();
    void OnSpawnedLocalUserCharacter(CharacterData& character);
    void ActivateRoots();

    std::vector<Ref<GameObject>> m_uiRoots;
    Ref<GameObject> m_playerStatsUI;
};

/// The level's common in-match displays: it lends their group to the UI manager and starts the mode's countdowns.
class EveryLevelRootUI final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<CanvasGroup> m_cgRoot;
    Ref<UINetworkTimer> m_gameModeTimer;
    Ref<UINetworkTimer> m_gameModePreparingTimer;
};

} // namespace game
