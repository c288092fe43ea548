/*
 * Feeds three HUD counters from match events: the living with the spectated character's kills, one
 * team's deathmatch score, and the local player's own kills. In OnEnable a display checks the
 * running mode, hides itself or its placeholder where it has no place, and otherwise waits for the
 * launch of the game. The launch handler then leads to subscriptions to reactive values and to a
 * first draw of the current number, because the change events only report later changes. OnDisable
 * undoes the subscriptions through the stored character or team references, so these must stay set
 * until the handlers are removed.
 */
#include "game/ui/hud/overlays/match_statistics.h"

#include <fmt/format.h>

#include "game/character/combat/api/local_camera.h"
#include "game/character/core/api/character_handler.h"
#include "game/match/shortcuts.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/label.h"

namespace game {
namespace {

// The longest int, -2147483648, takes 11 characters, so 16 are enough. format_to_n reports the
// untruncated length, hence the min that keeps the view inside the buffer.
void ShowInteger(Label& label, int value) {
    std::array<char, 16> digits{};
    const auto written = fmt::format_to_n(digits.data(), digits.size(), "{}", value);
    label.SetText(std::string_view(digits.data(), std::min(written.size, digits.size())));
}

// Asked before Runner() or Gameplay() during teardown, when the match may already be gone. The
// handle is tested first because CoreHandle() is called only once it is known to exist.
bool HasMatch() {
    return Game::HasCoreHandle() && Game::CoreHandle().Has<IGameProcessor>();
}

} // namespace

void LivePlayersStatisticDisplay::Describe(Fields& fields) {
    fields.Required("rectPlaceholder", m_rectPlaceholder);
    fields.Required("txtLiveCharactersCount", m_txtLiveCharactersCount);
    fields.Required("txtKillsCount", m_txtKillsCount);
    fields.Optional("widthForBattleRoyale", m_widthForBattleRoyale);
    fields.Optional("widthForTeamMode", m_widthForTeamMode);
}

std::string_view LivePlayersStatisticDisplay::LiveText() const {
    return m_txtLiveCharactersCount->Text();
}

std::string_view LivePlayersStatisticDisplay::KillsText() const {
    return m_txtKillsCount->Text();
}

// Stays for team modes other than deathmatch and, outside team modes, only for PVP_BR.
// m_isTeamMode is stored here because it later decides how ShowLiveCount draws.
void LivePlayersStatisticDisplay::OnEnable() {
    const IGameMode* mode = RunningMode();
    m_isTeamMode = mode && mode->IsGameModeIsTeam();
    if (!mode || mode->IsGameModeIsDM() ||
        (!m_isTeamMode && mode->gameModeModificator != EGameModeModificator::PVP_BR)) {
        m_rectPlaceholder->Object().SetActive(false);
        return;
    }
    // Only the width depends on the mode, since the two-number team text needs more room; the
    // height is kept as laid out.
    m_rectPlaceholder->SetSizeDelta(
        {m_isTeamMode ? m_widthForTeamMode : m_widthForBattleRoyale, m_rectPlaceholder->SizeDelta().y});
    Runner().WhenGameLaunched(this, &LivePlayersStatisticDisplay::OnGameLaunched);
}

// The pending recount is stopped before the match check, so it cannot resume on a disabled display
// even when no match is left.
void LivePlayersStatisticDisplay::OnDisable() {
    m_recount.Stop();
    m_recount = {};
    if (!HasMatch())
        return;
    Runner().OnGameLaunchedEvent.RemoveAll(this);
    Gameplay().OnLeftRoomCharacterHandlerEvent.RemoveAll(this);
    Gameplay().OnDeathCharacterEvent.RemoveAll(this);
    Gameplay().OnReviveCharacterEvent.RemoveAll(this);
    m_cameraWatch.Stop(*this);
    // Must come before the reference is cleared: Unsubscribe reads it to find whose Kills to let
    // go of.
    Unsubscribe();
    m_spectatedCharacterData = nullptr;
}

void LivePlayersStatisticDisplay::OnGameLaunched() {
    m_cameraWatch.Follow(*this, &LivePlayersStatisticDisplay::OnChangeSpectatedCharacter);
}

// The old character is released before the reference moves on. Subscribe also adds the gameplay
// handlers again, so without the removal one death would be handled once more after every change
// of camera.
void LivePlayersStatisticDisplay::OnChangeSpectatedCharacter(CharacterData* character) {
    Unsubscribe();
    m_spectatedCharacterData = character;
    Subscribe();
}

void LivePlayersStatisticDisplay::Subscribe() {
    GameplayData& gameplay = Gameplay();
    gameplay.OnLeftRoomCharacterHandlerEvent.Add(this, [this](CharacterData&) {
        if (m_spectatedCharacterData)
            RecountLater();
    });
    gameplay.OnDeathCharacterEvent.Add(this, [this](CharacterData&) { RecountLater(); });
    gameplay.OnReviveCharacterEvent.Add(this, [this](CharacterData& revived) {
        if (revived.isLocalUser)
            RecountLater();
    });
    const CharacterData* local = gameplay.LocalUserCharacterData();
    ShowLiveCount(local ? gameplay.GetCountLiveCharactersInTeam(local->team) : 0);
    if (CharacterData* shown = m_spectatedCharacterData.Get(); shown && shown->characterHandler) {
        shown->Kills.OnChangedEvent.Add(this, [this](const int& kills) { ShowKills(kills); });
        ShowKills(shown->Kills.Value());
    }
}

void LivePlayersStatisticDisplay::Unsubscribe() {
    if (!HasMatch())
        return;
    Gameplay().OnLeftRoomCharacterHandlerEvent.RemoveAll(this);
    Gameplay().OnDeathCharacterEvent.RemoveAll(this);
    Gameplay().OnReviveCharacterEvent.RemoveAll(this);
    if (CharacterData* shown = m_spectatedCharacterData.Get())
        shown->Kills.OnChangedEvent.RemoveAll(this);
}

void LivePlayersStatisticDisplay::ShowKills(int kills) {
    ShowInteger(*m_txtKillsCount, kills);
}

// Stopping the earlier wait merges a burst of events into one recount. With a wait of 3 frames,
// deaths in frames 10 and 12 give a single recount around frame 15.
void LivePlayersStatisticDisplay::RecountLater() {
    m_recount.Stop();
    if (IsActiveAndEnabled())
        m_recount = Start(Recount());
}

Sequence LivePlayersStatisticDisplay::Recount() {
    // The registry settles the death in the frames after it is announced.
    co_await Frames(k_recountFrames);
    // The character is read after the wait, so if the camera moved meanwhile, the new one's team
    // is counted.
    if (const CharacterData* shown = m_spectatedCharacterData.Get())
        ShowLiveCount(Gameplay().GetCountLiveCharactersInTeam(shown->team));
}

// In team modes the argument is ignored and both sides are counted afresh from the local player's
// point of view. With 3 alive in the own team and enemy teams of 2 and 4, the label reads 3/6;
// without a local character it reads 0/0.
void LivePlayersStatisticDisplay::ShowLiveCount(int count) {
    if (!m_isTeamMode) {
        ShowInteger(*m_txtLiveCharactersCount, count);
        return;
    }
    const GameplayData& gameplay = Gameplay();
    const CharacterData* local = gameplay.LocalUserCharacterData();
    int own = 0;
    int enemies = 0;
    if (local) {
        own = gameplay.GetCountLiveCharactersInTeam(local->team);
        for (const Team team : local->enemyTeams)
            enemies += gameplay.GetCountLiveCharactersInTeam(team);
    }
    // The markup takes 47 characters and two ints at most 22, so 69 of the 96 in m_text are used
    // at worst.
    const auto written = fmt::format_to_n(m_text.data(), m_text.size(),
                                          "<color=#45FD99>{}</color>/<color=#F21449>{}</color>", own, enemies);
    m_txtLiveCharactersCount->SetText(std::string_view(m_text.data(), std::min(written.size, m_text.size())));
}

void DM_Team_StatisticDisplay::Describe(Fields& fields) {
    fields.Required("txtCounter", m_txtCounter);
    fields.Required("goLeaderIndicator", m_goLeaderIndicator);
    fields.Optional("myTeam", m_myTeam);
}

std::string_view DM_Team_StatisticDisplay::CounterText() const {
    return m_txtCounter->Text();
}

bool DM_Team_StatisticDisplay::IsLeading() const {
    return m_goLeaderIndicator->IsActiveSelf();
}

void DM_Team_StatisticDisplay::OnEnable() {
    const IGameMode* mode = RunningMode();
    if (!mode || !mode->IsGameModeIsDM()) {
        Object().SetActive(false);
        return;
    }
    Runner().WhenGameLaunched(this, &DM_Team_StatisticDisplay::OnGameLaunched);
}

// The teams are released through their own references, whether or not a match still exists.
void DM_Team_StatisticDisplay::OnDisable() {
    if (HasMatch())
        Runner().OnGameLaunchedEvent.RemoveAll(this);
    if (TeamData* team = m_selfTeam.Get())
        team->Score.OnChangedEvent.RemoveAll(this);
    if (TeamData* team = m_enemyTeam.Get())
        team->Score.OnChangedEvent.RemoveAll(this);
    m_selfTeam = nullptr;
    m_enemyTeam = nullptr;
}

void DM_Team_StatisticDisplay::OnGameLaunched() {
    const CharacterData* local = Gameplay().LocalUserCharacterData();
    if (!local)
        return;
    if (local->enemyTeams.empty()) {
        LogError("DM_Team_StatisticDisplay:OnGameLaunched(): enemyTeams.Count is zero");
        return;
    }
    TeamData* own = Gameplay().GetTeamData(local->team);
    TeamData* enemy = Gameplay().GetTeamData(local->enemyTeams.front());
    if (!own || !enemy)
        return;
    // "Self" is the team whose score this display shows, not necessarily the player's. With
    // m_myTeam false, the first enemy team becomes m_selfTeam and the player's own becomes
    // m_enemyTeam.
    m_selfTeam = m_myTeam ? own : enemy;
    m_enemyTeam = m_myTeam ? enemy : own;
    m_enemyTeam->Score.OnChangedEvent.Add(this, [this](const int& score) { OnEnemyTeamScoreChanged(score); });
    m_selfTeam->Score.OnChangedEvent.Add(this, [this](const int& score) { OnSelfTeamScoreChanged(score); });
    // Both references are set by now, which the leader mark needs. The enemy score has no first
    // call of its own, because this one already compares the two.
    OnSelfTeamScoreChanged(m_selfTeam->Score.Value());
}

void DM_Team_StatisticDisplay::OnSelfTeamScoreChanged(int score) {
    ShowInteger(*m_txtCounter, score);
    UpdateLeaderIndicator();
}

// The counter shows the other team's score and stays as it is, but the lead may have changed
// hands.
void DM_Team_StatisticDisplay::OnEnemyTeamScoreChanged(int) {
    UpdateLeaderIndicator();
}

// The lead is strict: 10 against 9 shows the mark, 10 against 10 does not. A missing team also
// hides it.
void DM_Team_StatisticDisplay::UpdateLeaderIndicator() {
    const bool leads = m_selfTeam && m_enemyTeam && m_enemyTeam->Score.Value() < m_selfTeam->Score.Value();
    m_goLeaderIndicator->SetActive(leads);
}

void MyFrags_StatisticDisplay::Describe(Fields& fields) {
    fields.Required("txtCounter", m_txtCounter);
}

std::string_view MyFrags_StatisticDisplay::CounterText() const {
    return m_txtCounter->Text();
}

void MyFrags_StatisticDisplay::OnEnable() {
    const IGameMode* mode = RunningMode();
    if (!mode || !mode->IsGameModeIsDM()) {
        Object().SetActive(false);
        return;
    }
    Runner().WhenGameLaunched(this, &MyFrags_StatisticDisplay::OnGameLaunched);
}

void MyFrags_StatisticDisplay::OnDisable() {
    if (HasMatch())
        Runner().OnGameLaunchedEvent.RemoveAll(this);
    if (CharacterData* character = m_character.Get())
        character->Kills.OnChangedEvent.RemoveAll(this);
    m_character = nullptr;
}

void MyFrags_StatisticDisplay::OnGameLaunched() {
    CharacterData* local = Gameplay().LocalUserCharacterData();
    if (!local)
        return;
    // Kept so that OnDisable removes the handler from the same character it was added to.
    m_character = local;
    local->Kills.OnChangedEvent.Add(this, [this](const int& kills) { Show(kills); });
    Show(local->Kills.Value());
}

void MyFrags_StatisticDisplay::Show(int kills) {
    ShowInteger(*m_txtCounter, kills);
}

} // namespace game
