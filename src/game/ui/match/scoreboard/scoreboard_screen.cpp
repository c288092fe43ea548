/*
 * Shows the kills and deaths of a running match, with one column per team, and opens and closes
 * the screen that holds them. A column listens to team scores while enabled, marks itself dirty on
 * a change and rebuilds its rows in LateStep from pooled displays. The button leads from the HUD
 * to the scoreboard by click or key, and the same key, the close button or the gamepad leads back.
 */
#include "game/ui/match/scoreboard/scoreboard_screen.h"

#include "game/app/api/audio_manager.h"
#include "game/character/motion/api/gamepad_system.h"
#include "game/core/pools/game_object_pool.h"
#include "game/data/api/character_data.h"
#include "game/match/shortcuts.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/result/win_screen_panels.h"
#include "platform/input/input.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

// A key typed into a text field does not count as a press.
bool KeyPressed(Key key) {
    return Service<Input>().WasPressed(key) && !Service<UiSystem>().IsTyping();
}

/// More kills first; of equal kills, fewer deaths.
bool RanksAbove(const CharacterData* a, const CharacterData* b) {
    // Equal kills and deaths give false both ways, as a sort's ordering requires. With
    // kills/deaths, 5/2 stands above 5/3, and both above 4/0.
    if (a->Kills.Value() != b->Kills.Value())
        return a->Kills.Value() > b->Kills.Value();
    return a->Deaths.Value() < b->Deaths.Value();
}

} // namespace

void PlayerScoreDisplay::Describe(Fields& fields) {
    fields.Required("frame", m_frame);
    fields.Required("imgRankIcon", m_imgRankIcon);
    fields.Required("txtNickname", m_txtNickname);
    fields.Required("txtKillsCounter", m_txtKillsCounter);
    fields.Required("txtDeathsCounter", m_txtDeathsCounter);
}

// Writes every element on each call, so a reused row keeps nothing of the player it showed before.
PlayerScoreDisplay& PlayerScoreDisplay::Bind(bool isLocalUser, std::string_view nickname, int kills, int deaths,
                                             const Sprite* rankIcon) {
    m_frame->SetActive(isLocalUser);
    // Players name themselves: never markup.
    m_txtNickname->SetPlainText(nickname);
    m_txtKillsCounter->SetPlainText(fmt::format("{}", kills));
    m_txtDeathsCounter->SetPlainText(fmt::format("{}", deaths));
    m_imgRankIcon->SetSprite(rankIcon);
    return *this;
}

void TeamScoreboardDisplay::Describe(Fields& fields) {
    fields.Required("pool", m_pool);
    fields.Required("txtTeamKillsCounter", m_txtTeamKillsCounter);
    fields.Optional("myTeam", m_myTeam);
}

// Without a running core or a local character the column subscribes to nothing and keeps its
// current text.
void TeamScoreboardDisplay::OnEnable() {
    if (!Game::HasCoreHandle())
        return;
    const CharacterData* local = Gameplay().LocalUserCharacterData();
    if (!local)
        return;
    // Without an enemy team the other column stays empty.
    TeamData* own = Gameplay().GetTeamData(local->team);
    // Just the first enemy team is shown, however many there are.
    TeamData* enemy = local->enemyTeams.empty() ? nullptr : Gameplay().GetTeamData(local->enemyTeams.front());
    // m_selfTeam is the team this column draws, which is the local player's opponent when m_myTeam
    // is false.
    m_selfTeam = m_myTeam ? own : enemy;
    m_enemyTeam = m_myTeam ? enemy : own;
    // Both teams are watched although one is drawn: the rows also show deaths, which can change
    // when the other side scores.
    for (const Ref<TeamData>& team : {m_selfTeam, m_enemyTeam})
        if (team)
            team->Score.OnChangedEvent.Add(this, &TeamScoreboardDisplay::OnTeamScoreChanged);
    Refresh();
}

// The handlers are removed before the references are cleared, because the loop finds the teams
// through them.
void TeamScoreboardDisplay::OnDisable() {
    Release();
    for (const Ref<TeamData>& team : {m_selfTeam, m_enemyTeam})
        if (team)
            team->Score.OnChangedEvent.RemoveAll(this);
    m_selfTeam = nullptr;
    m_enemyTeam = nullptr;
}

// Switching a row off is all that is done to give it back; the list then forgets it.
void TeamScoreboardDisplay::Release() {
    for (const Ref<PlayerScoreDisplay>& row : m_displays)
        if (row)
            row->Object().SetActive(false);
    m_displays.clear();
}

void TeamScoreboardDisplay::OnTeamScoreChanged(int) {
    // A team's score moves before its members' figures do; the rows are read once the frame has them.
    m_isDirty = true;
}

void TeamScoreboardDisplay::LateStep() {
    // Several changes in one frame cost one refresh. The flag is cleared first, so a change raised
    // during Refresh is kept for the next LateStep.
    if (std::exchange(m_isDirty, false))
        Refresh();
}

// Sorts the team, takes missing rows from the pool, binds row i to member i and drops the rows
// left over.
void TeamScoreboardDisplay::Refresh() {
    TeamData* team = m_selfTeam;
    m_txtTeamKillsCounter->SetPlainText(fmt::format("{}", team ? team->Score.Value() : 0));
    if (!team) {
        Release();
        return;
    }
    // The team's own list, which others read in this order too.
    std::ranges::stable_sort(team->characters, RanksAbove);
    // Members may join after the column was shown: rows are taken as they are needed.
    while (m_displays.size() < team->characters.size()) {
        PlayerScoreDisplay* row = m_pool->Get<PlayerScoreDisplay>();
        // If the pool gives no row, the column shows as many members as it has rows for, the best
        // ones first.
        if (!row)
            break;
        // Rows found switched off at the end of Refresh are dropped from the list, so a new one
        // has to be on.
        row->Object().SetActive(true);
        m_displays.emplace_back(row);
    }
    for (std::size_t i = 0; i < m_displays.size(); ++i) {
        PlayerScoreDisplay& row = *m_displays[i];
        // With 4 rows and 3 members, the row at index 3 is switched off here and erased after the
        // loop, which keeps the indices steady meanwhile.
        if (i >= team->characters.size()) {
            row.Object().SetActive(false);
            continue;
        }
        const CharacterData& member = *team->characters[i];
        // The place among the siblings follows the sorted order, whatever order the pool handed
        // the rows out in.
        row.Object().SetSiblingIndex(static_cast<int>(i));
        row.Bind(member.isLocalUser, member.nickName, member.Kills.Value(), member.Deaths.Value(),
                 RankIconOrFirst(member.startCharacterData.currentRankId));
    }
    // Tests the row's own switch, so a hidden parent does not make rows drop out.
    std::erase_if(m_displays, [](const Ref<PlayerScoreDisplay>& row) { return !row || !row->Object().IsActiveSelf(); });
}

void PlayerScoreTable::Describe(Fields& fields) {
    fields.Required("txtNickName", m_txtNickName);
    fields.Required("txtScore", m_txtScore);
}

// The score is the kill count, and one colour serves both texts.
PlayerScoreTable& PlayerScoreTable::Bind(const CharacterData& characterData, Color color) {
    m_txtNickName->SetPlainText(characterData.nickName);
    m_txtScore->SetPlainText(fmt::format("{}", characterData.Kills.Value()));
    m_txtNickName->SetColor(color);
    m_txtScore->SetColor(color);
    return *this;
}

void ScoreboardScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnClose", m_btnClose);
}

void ScoreboardScreen::OnStart() {
    ScreenBase::OnStart();
    m_btnClose->OnClickEvent.Add(this, &ScoreboardScreen::OnBtnClose);
}

void ScoreboardScreen::OnEnable() {
    ScreenBase::OnEnable();
    // Set on every enable, so each opening ignores the key press that caused it.
    m_isFirstFrame = true;
}

void ScoreboardScreen::OnHide() {
    ScreenBase::OnHide();
    // Played on hiding, so it is heard whichever way the screen was closed.
    Game::CoreHandle().AudioManager().PlaySound("back_home");
}

void ScoreboardScreen::FrameStep() {
    // The key that opened it is still down in its first frame.
    if (!std::exchange(m_isFirstFrame, false) && KeyPressed(k_key)) {
        OnBtnClose();
        return;
    }
    // Reached when the key has not closed the screen in this frame. The gamepad acts on release
    // and is not held back in the first frame.
    if (Game::CoreHandle().Has<GamepadSystem>() &&
        Game::CoreHandle().GamepadSystem().MenuActionsSet().Reject.WasReleased())
        OnBtnClose();
}

// The screen closes by showing the HUD in its place.
void ScoreboardScreen::OnBtnClose() {
    UI().Show<IHUDScreen>(/*instantly=*/true);
}

void ScoreboardDMButton::Describe(Fields& fields) {
    fields.Required("btnScoreboard", m_btnScoreboard);
}

void ScoreboardDMButton::OnCreate() {
    m_btnScoreboard->OnClickEvent.Add(this, &ScoreboardDMButton::OnBtnScoreboard);
}

void ScoreboardDMButton::OnEnable() {
    if (!Game::HasCoreHandle())
        return;
    const IGameMode* mode = RunningMode();
    // Decided once per enable; with no running mode the button is off.
    m_btnScoreboard->SetInteractable(mode && mode->IsGameModeIsDM());
}

void ScoreboardDMButton::FrameStep() {
    // Testing the button's state makes the key obey the same condition as a click.
    if (m_btnScoreboard->IsInteractable() && KeyPressed(ScoreboardScreen::k_key))
        OnBtnScoreboard();
}

void ScoreboardDMButton::OnBtnScoreboard() {
    // Opens from the HUD alone. While the scoreboard is up, the same key is left to that screen,
    // which closes on it.
    if (UI().IsActiveScreen<IHUDScreen>())
        UI().Show<ScoreboardScreen>(/*instantly=*/true);
}

} // namespace game
