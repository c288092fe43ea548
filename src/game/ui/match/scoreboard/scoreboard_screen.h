#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/match/api/match_screens.h"
#include "platform/input/keys.h"

namespace platform {
class Button;
class Image;
class Label;
class Sprite;
} // namespace platform

namespace game {

struct CharacterData;
class GameObjectPool;
struct TeamData;

/// One member's row: rank, nickname, kills and deaths, framed for the local player.
class PlayerScoreDisplay final : public Component {
public:
    PlayerScoreDisplay& Bind(bool isLocalUser, std::string_view nickname, int kills, int deaths,
                             const Sprite* rankIcon);

    void Describe(Fields& fields) override;

private:
    Ref<GameObject> m_frame;
    Ref<Image> m_imgRankIcon;
    Ref<Label> m_txtNickname;
    Ref<Label> m_txtKillsCounter;
    Ref<Label> m_txtDeathsCounter;
};

/// One side of the scoreboard: its team's score and a row for each member, the most kills first. It follows both teams'
/// scores while shown, since an enemy's kill is a death on this side.
class TeamScoreboardDisplay final : public Component {
public:
    void OnTeamScoreChanged(int score);

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void LateStep() override;

    void Refresh();
    void Release();

    Ref<GameObjectPool> m_pool;
    Ref<Label> m_txtTeamKillsCounter;
    bool m_myTeam = true;
    std::vector<Ref<PlayerScoreDisplay>> m_displays;
    Ref<TeamData> m_enemyTeam;
    Ref<TeamData> m_selfTeam;
    bool m_isDirty = false;
};

/// A plain row of a score table: a nickname and its kills in one colour.
class PlayerScoreTable final : public Component {
public:
    PlayerScoreTable& Bind(const CharacterData& characterData, Color color);

    void Describe(Fields& fields) override;

private:
    Ref<Label> m_txtNickName;
    Ref<Label> m_txtScore;
};

/// The deathmatch scoreboard, over the running match. Close, the pad's Reject or the scoreboard key go back to the HUD.
class ScoreboardScreen final : public ScreenBase {
public:
    static constexpr Key k_key = Key::Tab;

    void OnBtnClose();

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnHide() override;
    void FrameStep() override;

    Ref<Button> m_btnClose;
    bool m_isFirstFrame = false;
};

/// The HUD's way to the scoreboard, by its button or its key; only deathmatch modes have one.
class ScoreboardDMButton final : public Component {
public:
    void OnBtnScoreboard();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void FrameStep() override;

    Ref<Button> m_btnScoreboard;
};

} // namespace game
