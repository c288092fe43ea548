#pragma once

#include "game/core/prelude.h"
#include "game/ui/hud/camera_watch.h"

namespace platform {
class Label;
class RectTransform;
} // namespace platform

namespace game {

struct CharacterData;
struct TeamData;

/// How many are still standing (in team modes: own team against the rest) and the kills of the character on screen.
/// Shown in battle royale and team matches.
class LivePlayersStatisticDisplay final : public Component {
public:
    static constexpr int k_recountFrames = 3;

    std::string_view LiveText() const;
    std::string_view KillsText() const;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnGameLaunched();
    void OnChangeSpectatedCharacter(CharacterData* character);
    void Subscribe();
    void Unsubscribe();
    void ShowKills(int kills);
    void ShowLiveCount(int count);
    void RecountLater();
    Sequence Recount();

    Ref<RectTransform> m_rectPlaceholder;
    Ref<Label> m_txtLiveCharactersCount;
    Ref<Label> m_txtKillsCount;
    float m_widthForBattleRoyale = 170.6704f;
    float m_widthForTeamMode = 205;

    Ref<CharacterData> m_spectatedCharacterData;
    CameraWatch m_cameraWatch;
    bool m_isTeamMode = false;
    SequenceHandle m_recount;
    std::array<char, 96> m_text{};
};

/// One team's score in a deathmatch, with a mark while it leads: the player's own team, or the first enemy team.
class DM_Team_StatisticDisplay final : public Component {
public:
    std::string_view CounterText() const;
    bool IsLeading() const;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnGameLaunched();
    void OnSelfTeamScoreChanged(int score);
    void OnEnemyTeamScoreChanged(int score);
    void UpdateLeaderIndicator();

    Ref<Label> m_txtCounter;
    Ref<GameObject> m_goLeaderIndicator;
    bool m_myTeam = true;
    Ref<TeamData> m_enemyTeam;
    Ref<TeamData> m_selfTeam;
};

/// The local player's own kills in a deathmatch.
class MyFrags_StatisticDisplay final : public Component {
public:
    std::string_view CounterText() const;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnGameLaunched();
    void Show(int kills);

    Ref<Label> m_txtCounter;
    Ref<CharacterData> m_character;
};

} // namespace game
