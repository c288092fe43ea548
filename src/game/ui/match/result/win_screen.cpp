/*
 * Presents the end of a match and books it: result line, rank, XP, statistics and daily tasks on
 * screen, win and loss counters in the profile, and the score on the remote leaderboard. OnEnable
 * chooses between the full result and the shorter one for a player who left, then starts a timed
 * show whose last step opens input. JudgeOutcome and PlaceOf decide the result from their
 * arguments alone. Home, Play again and Back all end in LeaveToLobby, the first two possibly after
 * an advertisement. OnDisable resets what a showing leaves behind, so the screen can be enabled
 * again.
 */
#include "game/ui/match/result/win_screen.h"

#include "game/app/api/application_state_context.h"
#include "game/app/api/audio_manager.h"
#include "game/app/api/localization.h"
#include "game/app/api/session.h"
#include "game/backend/api/analytics.h"
#include "game/backend/api/remote_profile_manager.h"
#include "game/character/motion/api/gamepad_system.h"
#include "game/core/pools/game_object_pool.h"
#include "game/data/api/character_data.h"
#include "game/data/api/gameplay_data.h"
#include "game/match/api/game_mode.h"
#include "game/match/api/game_processor.h"
#include "game/meta/api/ads_module.h"
#include "game/meta/api/daily_tasks_config.h"
#include "game/meta/api/daily_tasks_system.h"
#include "game/meta/api/friends_system.h"
#include "game/meta/api/leagues_system.h"
#include "game/meta/api/monetization_manager.h"
#include "game/meta/api/store.h"
#include "game/meta/api/user_resources_controller.h"
#include "game/multiplayer/shortcuts.h"
#include "game/profile/api/profile_records.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/widgets/ui_tween.h"
#include "game/ui/match/result/win_screen_panels.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/label.h"
#include "platform/ui/ui_tweens.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

using enum EGameModeModificator;

// Shared by the XP count, the bar's fill and the rank progress, so that they take equally long.
constexpr float k_countSeconds = 3;
constexpr float k_xpDelaySeconds = 2;

GameplayData& Played() {
    return Game::CoreHandle().GameplayData();
}

IGameProcessor& Processor() {
    return Game::CoreHandle().GameProcessor();
}

bool IsPartyReady() {
    return Game::CoreHandle().Has<IFriendsSystem>() && Game::CoreHandle().FriendsSystem().IsPartyActiveAndReady();
}

/// A party learns that this player has left the match.
void CheckFriendStatus() {
    // Outside an active and ready party nothing is reported.
    if (IsPartyReady())
        Game::CoreHandle().FriendsSystem().ChangeInGameState(false);
}

// The tuples compare from left to right, so a figure matters only when all before it are equal. A
// living character with no kills places above a dead one with nine, and of two dead the one with
// the later timestamp is higher whatever their kills. The flags are negated because true sorts
// above false. This is a different order from CharactersByPlace, which looks at kills and deaths
// alone.
bool PlacesAbove(const CharacterData* a, const CharacterData* b) {
    const auto key = [](const CharacterData* c) {
        return std::tuple{!c->isLeftFromActiveMatch,
                          !c->isDead,
                          c->deathTimestamp,
                          c->Kills.Value(),
                          c->assistToKillCharacters.size(),
                          c->XP.Value(),
                          c->CounterInGameDamage.Value()};
    };
    // Must stay a strict comparison: stable_sort needs equal characters to compare false both
    // ways.
    return key(a) > key(b);
}

} // namespace

// Entries must not be null, as the comparison reads each one. Full equals keep their order in the
// list, so the earlier one gets the better place.
int PlaceOf(const std::vector<CharacterData*>& characters, const CharacterData& local) {
    std::vector<CharacterData*> order = characters;
    std::ranges::stable_sort(order, PlacesAbove);
    const auto found = std::ranges::find(order, &local);
    // The character is found by address, not by its figures. One that is not in the list is placed
    // behind everybody: with eight others it gets place 9.
    return found == order.end() ? static_cast<int>(order.size()) + 1 : static_cast<int>(found - order.begin()) + 1;
}

// The cases are tried in order, so a team mode is judged as such whatever its modificator. A place
// of 0 in the outcome means that the text takes no number; counted tells the caller whether the
// match enters the counters and the leaderboard.
MatchOutcome JudgeOutcome(EGameModeResult result, bool isTeamMode, EGameModeModificator modificator, bool isPartyReady,
                          bool isLeftFromSpectating, int place) {
    using enum EGameModeResult;
    // Leaving while spectating overrides the mode's own result, so no branch below can report a
    // win for it.
    if (isLeftFromSpectating)
        result = Defeat;
    const bool isWin = result == Victory;
    if (isTeamMode) {
        const char* key = isLeftFromSpectating ? "you_lost"
                          : isWin              ? "your_team_wins"
                          : result == Tie      ? "tie"
                                               : "your_team_lost";
        return {key, 0, true, isWin};
    }
    if (modificator == Tutorial || modificator == _1V1) {
        // Leaving from spectating needs no test here, since the result is already Defeat and gives
        // the same text.
        const char* key = result == Tie ? "tie" : isWin ? "you_won" : "you_lost";
        // A party's duel between friends counts for neither.
        return {key, 0, !isPartyReady, isWin};
    }
    if (isLeftFromSpectating)
        return {"you_lost", 0, true, false};
    // The place chooses only the text, for example place 4 gives "you_are_place" with 4. Whether
    // the match is a win still comes from the result.
    if (place == 1)
        return {"your_are_champion", 0, true, isWin};
    return {"you_are_place", place, true, isWin};
}

void WinScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("txtResult", m_txtResult);
    fields.Required("btnHome", m_btnHome);
    fields.Required("btnPlayAgain", m_btnPlayAgain);
    fields.Required("txtXp", m_txtXp);
    fields.Required("txtCurrentRank", m_txtCurrentRank);
    fields.Required("txtCurrentRankName", m_txtCurrentRankName);
    // Optional, so ShowRank tests it before setting the sprite.
    fields.Optional("imageCurrentRankIcon", m_imageCurrentRankIcon);
    fields.Required("barProgressCurrentRank", m_barProgressCurrentRank);
    fields.Required("bpTweenBarProgressCurrentRank", m_bpTweenBarProgressCurrentRank);
    fields.Required("greenResultPlaceholder", m_greenResultPlaceholder);
    fields.Required("redResultPlaceholder", m_redResultPlaceholder);
    fields.Required("yellowResultPlaceholder", m_yellowResultPlaceholder);
    fields.Required("statisticsOnePlayerPlaceholder", m_statisticsOnePlayerPlaceholder);
    fields.Required("statisticsTwoPlayersPlaceholder", m_statisticsTwoPlayersPlaceholder);
    fields.Required("statisticsYouDisplay", m_statisticsYouDisplay);
    fields.Required("statisticsFriendDisplay", m_statisticsFriendDisplay);
    fields.Required("statisticsAloneDisplay", m_statisticsAloneDisplay);
    fields.Required("characterYouPreviewDisplay", m_characterYouPreviewDisplay);
    fields.Required("characterFriendPreviewDisplay", m_characterFriendPreviewDisplay);
    fields.Required("characterAlonePreviewDisplay", m_characterAlonePreviewDisplay);
    fields.Required("poolTaskDisplays", m_poolTaskDisplays);
    fields.Optional("goTasks", m_goTasks);
    fields.Optional("offsetDayTaskContainer", m_offsetDayTaskContainer);
    fields.Optional("taskRowRestX", m_taskRowRestX);
    fields.Optional("taskRowStep", m_taskRowStep);
}

void WinScreen::OnCreate() {
    ScreenBase::OnCreate();
    // Created here because OnEnable and OnDisable both use it without a test. With this pattern
    // 250 reads as "+250 XP".
    m_nTxtXp = std::make_unique<NumberText>(*m_txtXp, false, "+{0} XP");
    m_btnHome->OnClickEvent.Add(this, &WinScreen::OnBtnHome);
    m_btnPlayAgain->OnClickEvent.Add(this, &WinScreen::OnBtnTryAgain);
}

void WinScreen::OnShow() {
    ScreenBase::OnShow();
    Game::CoreHandle().AudioManager().PlaySound("back_home");
}

void WinScreen::OnEnable() {
    ScreenBase::OnEnable();
    UI().EnableCharacterPreview(true);
    Start(PlaySounds());

    GameplayData& played = Played();
    // Read first: the result, the statistics and the gamepad handling all depend on it.
    m_gmMod = played.lastGameModeModificator;
    // FrameStep repeats this test, because the gamepad raises the click event itself and would get
    // past a hidden button.
    m_btnPlayAgain->Object().SetActive(m_gmMod != Tutorial);

    CharacterData* local = played.LocalUserCharacterData();
    // Holds those of the local team who stayed to the end, without the player. It is empty without
    // a local character, or when the others have left, and ShowStatistics then uses the layout for
    // one.
    std::vector<CharacterData*> teammates;
    if (local)
        for (CharacterData* member : played.GetCharactersDataFromTeam(local->team))
            if (!member->isLocalUser && !member->isLeftFromActiveMatch)
                teammates.push_back(member);

    const bool leftFromPause = Processor().IsLeaveFromPauseRequested();
    // A leave requested from pause gives the short result, unless the player was leaving from
    // spectating: that match still gets a full result, judged as a defeat. Without a local
    // character there are no figures to judge, so the short one is used as well.
    if (local && (!leftFromPause || Processor().IsLeaveFromSpectatingRequested()))
        ShowFullResult(*local);
    else
        ShowLeftTheGame();

    // Both branches above have set the range to count through, so the tween has to come after
    // them.
    m_nTxtXp->Tween(k_countSeconds, k_xpDelaySeconds);
    if (local)
        ShowStatistics(*local, teammates);
    // Two gates are needed: the canvas stops clicks, while the flag stops the gamepad and Back,
    // which do not pass through the canvas. OnAllAnimationsCompleted opens both.
    m_isInteractable = false;
    Canvas().SetInteractable(false);
    Start(PlayShow());
}

void WinScreen::OnDisable() {
    ScreenBase::OnDisable();
    // Everything below reaches into the core or the UI, so it is skipped once the core is gone or
    // the world is quitting.
    if (!Game::HasCoreHandle() || World::Get().IsQuitting())
        return;
    // Neither a late advertisement may send the player home from the next match.
    if (Game::CoreHandle().Has<IAdsModule>())
        Game::CoreHandle().Ads().Interstitial().OnShowedEvent.RemoveAll(this);
    // The progress belongs to the match just shown; left in place, it would be carried into the
    // next result.
    if (Game::CoreHandle().Has<IDailyTasksSystem>())
        Game::CoreHandle().DailyTasksSystem().ClearTaskProgressionInGame();
    for (const Ref<GameObject>& row : m_pooledTaskDisplays)
        if (row)
            row->SetActive(false);
    m_pooledTaskDisplays.clear();
    // Stops a count that is still running when the player leaves early.
    m_nTxtXp->Kill();
    UI().EnableCharacterPreview(false);
    Canvas().SetInteractable(true);
}

void WinScreen::ShowFullResult(CharacterData& local) {
    GameplayData& played = Played();
    UserProfile& profile = Profile();
    // An unknown mode id skips only the premium offer and the analytics; the result itself is
    // still shown and counted.
    if (const IGameMode* mode = Game::Config().TryGetGameModeById(profile.SelectedGameModeId.Value())) {
        const RemoteConfigData& remote = Game::CoreHandle().Session().RemoteConfig();
        const int completed = profile.TotalBattlesCompleted.Value();
        // The check for at least 1 has to come before the remainder, which would otherwise divide
        // by zero. With a setting of 3 the window opens after 6 completed battles but not after 7.
        if (!profile.PremiumPurchased.Value() && Game::CoreHandle().Has<IStore>() &&
            Game::CoreHandle().Store().IsInitialized.Value() && remote.premShowEachEndGame >= 1 &&
            completed % remote.premShowEachEndGame == 0)
            UI().Show<IPremiumWindow>(/*instantly=*/true).Bind("win_screen");
        Analytics& analytics = Service<Analytics>();
        analytics.SendEventMatchCompleted(mode->id);
        // Compared for equality, so each milestone is sent at its exact count and not at those
        // after it.
        if (completed == 10)
            analytics.SendEventMatchesComplete10();
        else if (completed == 5)
            analytics.SendEventMatchesComplete5();
        else if (completed == 3)
            analytics.SendEventMatchesComplete3();
        if (m_gmMod == Tutorial)
            analytics.SendEventTutorialWinScreen();
    }
    ShowRank();

    const bool leftFromSpectating = Processor().IsLeaveFromSpectatingRequested();
    // JudgeOutcome makes the same override for itself but does not hand the result back, so the
    // coloured placeholders need it here too.
    const EGameModeResult result = leftFromSpectating ? EGameModeResult::Defeat : played.gameModeResult;
    m_redResultPlaceholder->SetActive(result == EGameModeResult::Defeat);
    m_greenResultPlaceholder->SetActive(result == EGameModeResult::Victory);
    m_yellowResultPlaceholder->SetActive(result == EGameModeResult::Tie);
    // The fraction is cut off once, here, so that the text, the profile and the leaderboard all
    // get the same number.
    const int score = static_cast<int>(local.XP.Value());

    const MatchOutcome outcome = JudgeOutcome(result, played.lastMatchIsTeamMode, m_gmMod, IsPartyReady(),
                                              leftFromSpectating, PlaceOf(played.CharactersData(), local));
    m_txtResult->SetPlainText(outcome.place > 0 ? Translate(outcome.resultKey, outcome.place)
                                                : Translate(outcome.resultKey));
    if (outcome.counted) {
        // Count must run before PostResult: it stores the figures for a retry, and a successful
        // post clears the retry mark. In the reverse order a finished post could be marked as
        // pending again.
        Count(outcome, score);
        PostResult(score, outcome.isWin);
    } else {
        // Nothing of this match is to reach the leaderboard later either.
        profile.needToSendLatestMatchDefeatResultData = false;
        profile.latestMatchCountedAsVictory.reset();
    }
    Start(ShowTasks());

    m_nTxtXp->SetValue(0, score);
    const float progress = RankProgress();
    m_barProgressCurrentRank->SetFillAmount(0);
    // The bar and the target are parameters, not captures. A coroutine keeps its parameters in its
    // own frame, while the closure object is gone at the end of this statement, and captures would
    // dangle with it.
    Start([](Ref<Image> bar, float to) -> Sequence {
        co_await TweenFill(*bar, to, k_countSeconds);
    }(m_barProgressCurrentRank, progress));
    // The bar waits at the start for the show's rank mark.
    m_bpTweenBarProgressCurrentRank->SetValue(0, progress);
}

void WinScreen::ShowLeftTheGame() {
    m_nTxtXp->SetValue(0, 0);
    // Both stand at the progress at once, so the show's rank mark has nothing left to slide.
    const float progress = RankProgress();
    m_barProgressCurrentRank->SetFillAmount(progress);
    m_bpTweenBarProgressCurrentRank->SetValue(progress);
    m_redResultPlaceholder->SetActive(true);
    m_greenResultPlaceholder->SetActive(false);
    m_yellowResultPlaceholder->SetActive(false);
    m_txtResult->SetPlainText(Translate("you_left_the_game"));
    ShowRank();
    // Stores the figures for a retry, as Count does, but leaves the win and loss counters alone.
    // It has to come before the post, which clears the mark on success.
    Profile().latestMatchGameScore = 0;
    Profile().latestMatchCountedAsVictory = false;
    PostResult(0, false);
}

void WinScreen::ShowRank() {
    // Without leagues, or without a current rank or league, the rank labels and the icon keep what
    // they showed.
    if (!Game::CoreHandle().Has<ILeaguesSystem>())
        return;
    const ILeaguesSystem& leagues = Game::CoreHandle().LeaguesSystem();
    const RankConfig* rank = leagues.CurrentRank.Value();
    const LeagueConfig* league = leagues.CurrentLeague.Value();
    if (!rank || !league)
        return;
    // Being in the last rank is not enough for the final name; the experience must also have
    // reached that rank's threshold.
    const bool isAtTop = rank->isLastRankInLastLeague && Profile().Exp.Value() >= rank->xpForReached;
    m_txtCurrentRankName->SetText(isAtTop ? league->FinalRankNameLocalized() : rank->RankNameLocalized());
    if (m_imageCurrentRankIcon)
        m_imageCurrentRankIcon->SetSprite(leagues.Ladder().GetRankSprite(rank));
    // The index counts from 0, so index 2 in a league of five ranks reads "3/5".
    m_txtCurrentRank->SetPlainText(fmt::format("{}/{}", rank->rankIndexInLeague + 1, league->ranks.size()));
}

float WinScreen::RankProgress() const {
    return Game::CoreHandle().Has<ILeaguesSystem>() ? Game::CoreHandle().LeaguesSystem().CurrentProgressRank.Value()
                                                    : 0.0f;
}

void WinScreen::Count(const MatchOutcome& outcome, int score) {
    UserProfile& profile = Profile();
    if (outcome.isWin) {
        // WinsQueueCounter is the current run and WinStreak the longest one. With both at 4, a win
        // raises both to 5; a loss then sets the run to 0 and leaves the 5.
        profile.WinsQueueCounter.Set(profile.WinsQueueCounter.Value() + 1);
        if (profile.WinStreak.Value() < profile.WinsQueueCounter.Value())
            profile.WinStreak.Set(profile.WinsQueueCounter.Value());
        profile.CountWins.Set(profile.CountWins.Value() + 1);
    } else {
        profile.WinsQueueCounter.Set(0);
        profile.CountLoses.Set(profile.CountLoses.Value() + 1);
    }
    // Should this post fail, the retry at the next launch posts the same figures and counts nothing again.
    profile.latestMatchGameScore = score;
    profile.latestMatchCountedAsVictory = outcome.isWin;
}

// Nobody waits for the post, and it may finish after this screen has gone. The coroutine therefore
// captures nothing, not even this, and asks again for the core after the wait. When the post
// fails, the marks in the profile stay for the retry.
void WinScreen::PostResult(int score, bool isVictory) {
    [](int score, bool isVictory) -> Task<> {
        if (co_await RemoteProfileManager::UpdateLeaderboard(score, isVictory) && Game::HasCoreHandle()) {
            Profile().needToSendLatestMatchDefeatResultData = false;
            Profile().latestMatchCountedAsVictory.reset();
        }
    }(score, isVictory);
}

void WinScreen::ShowStatistics(CharacterData& local, const std::vector<CharacterData*>& teammates) {
    // A team match whose teammates have all left falls back to the layout for one. With several
    // left, only the first is shown.
    const bool twoPlayers = (m_gmMod == EGameModeModificator::Team || m_gmMod == Team_BR) && !teammates.empty();
    m_statisticsTwoPlayersPlaceholder->SetActive(twoPlayers);
    m_statisticsOnePlayerPlaceholder->SetActive(!twoPlayers);
    // All three go off first, since an earlier showing may have used the other layout.
    for (WinScreenCharacterDisplay* display :
         {m_characterYouPreviewDisplay.Get(), m_characterFriendPreviewDisplay.Get(),
          m_characterAlonePreviewDisplay.Get()})
        display->Object().SetActive(false);
    // False when the player asked to leave from pause; the statistics panels are told so along
    // with the character.
    const bool isNotForceExit = !Processor().IsLeaveFromPauseRequested();
    if (twoPlayers) {
        // Both stand side by side in place of the lobby's podium; alone, the player stands on that podium.
        UI().EnableCharacterPreview(false);
        // Each display is switched on before it is bound.
        m_characterYouPreviewDisplay->Object().SetActive(true);
        m_characterYouPreviewDisplay->Bind(local);
        m_characterFriendPreviewDisplay->Object().SetActive(true);
        m_characterFriendPreviewDisplay->Bind(*teammates.front());
        m_statisticsYouDisplay->Bind(local, isNotForceExit);
        m_statisticsFriendDisplay->Bind(*teammates.front(), isNotForceExit);
    } else {
        m_statisticsAloneDisplay->Bind(local, isNotForceExit);
    }
}

// Each wait counts from the sound before it, so they play 0.28, 0.58 and 0.98 seconds in.
Sequence WinScreen::PlaySounds() {
    IAudioManager& audio = Game::CoreHandle().AudioManager();
    co_await Seconds(0.28);
    audio.PlaySound("win_screen_die");
    co_await Seconds(0.3);
    audio.PlaySound("win_screen_title_logo");
    co_await Seconds(0.4);
    audio.PlaySound("win_screen_list");
}

Sequence WinScreen::PlayShow() {
    // The marks of the show: the statistics are in, then the rank's progress, then the screen takes input.
    co_await RealSeconds(0.6);
    // The waits add up to marks at 0.6, 1.1 and 1.7 seconds, so for the first 1.7 seconds neither
    // buttons nor gamepad nor Back can leave the screen.
    OnStatisticsShowed();
    co_await RealSeconds(0.5);
    OnRankProgressShowed();
    co_await RealSeconds(0.6);
    OnAllAnimationsCompleted();
}

Sequence WinScreen::ShowTasks() {
    if (!Game::CoreHandle().Has<IDailyTasksSystem>())
        co_return;
    IDailyTasksSystem& tasks = Game::CoreHandle().DailyTasksSystem();
    // A copy, so that the reordering below does not touch the system's own list.
    std::vector<TaskProgression> progression = tasks.AllTaskProgression();
    const auto isCompleted = [&](const TaskProgression& entry) {
        // An entry without a config or stored state counts as not completed here, and the loop
        // below gives it no row.
        const TaskData* state = entry.taskConfig ? tasks.TryGetTaskDataById(entry.taskConfig->taskId) : nullptr;
        return state && state->taskCompleted;
    };
    // Completed tasks come first and each group keeps its order: open A, done B, open C, done D
    // becomes B, D, A, C.
    std::ranges::stable_partition(progression, isCompleted);

    for (const TaskProgression& entry : progression) {
        TaskData* state = entry.taskConfig ? tasks.TryGetTaskDataById(entry.taskConfig->taskId) : nullptr;
        if (!state)
            continue;
        const TaskConfig& config = *entry.taskConfig;
        // Worked out before the flag is raised on the next lines, because the payment further down
        // still needs to know that the reward was due.
        const bool credit = state->taskCompleted && !state->taskRewardReceived;
        if (credit)
            state->taskRewardReceived = true;
        WinScreenTaskRow* row = m_poolTaskDisplays->Get<WinScreenTaskRow>();
        if (!row)
            continue;
        row->Bind(config, *state, entry.taskValueProgressInGame);
        m_pooledTaskDisplays.emplace_back(&row->Object());
        // A task without rewards pays nothing.
        if (credit && !config.rewards.empty()) {
            const RewardData& reward = config.rewards.front();
            // Premium scales the amount, and the cast then cuts the fraction: with a factor of
            // 1.5, 50 pays 75 and 25 pays 37.
            const float premium = Profile().PremiumPurchased.Value()
                                      ? Game::CoreHandle().Session().RemoteConfig().premMultQuestReward
                                      : 1.0f;
            // The flag goes to the database with the payment, or a fetch of the profile would pay the task again.
            Profile().DailyTaskData.SendToDatabase(/*callSetEvent=*/false);
            Profile().WeekTaskData.SendToDatabase(/*callSetEvent=*/false);
            Game::CoreHandle().Session().ResourcesController.AddResource(
                reward.resourceType, static_cast<int>(static_cast<float>(reward.amount) * premium), "DailyTasksSystem");
        }
    }
    // Without a single row the whole task block is hidden.
    if (m_goTasks)
        m_goTasks->SetActive(!m_pooledTaskDisplays.empty());

    // Rows are stacked downwards, each starting aside by the offset. With a step of 80 they stand
    // at 0, -80 and -160, and only x moves later.
    float y = 0;
    for (const Ref<GameObject>& row : m_pooledTaskDisplays) {
        row->Require<RectTransform>().SetAnchoredPosition({m_taskRowRestX + m_offsetDayTaskContainer, y});
        y -= m_taskRowStep;
    }
    co_await Seconds(1);
    // Each slide runs as a sequence of its own, so the loop does not wait for it to end. The first
    // row moves from 1.1 to 1.4 seconds, and the second already starts at 1.2.
    for (const Ref<GameObject>& row : m_pooledTaskDisplays) {
        co_await Seconds(0.1);
        // Row and target are passed as parameters for the same reason as the bar in
        // ShowFullResult: the closure does not outlive the statement.
        Start([](Ref<GameObject> row, float x) -> Sequence {
            co_await TweenAnchoredX(row->Require<RectTransform>(), x, 0.3f);
        }(row, m_taskRowRestX));
    }
}

void WinScreen::OnAllAnimationsCompleted() {
    // Opens the gates that OnEnable closed; from here on, clicks, gamepad and Back take effect.
    m_isInteractable = true;
    Canvas().SetInteractable(true);
    // The seventh battle's result is where a player who has seen enough advertisements is offered to be rid of them.
    if (Game::CoreHandle().Has<IMonetizationManager>())
        Game::CoreHandle().MonetizationManager().CheckWinScreenOffer(Object());
}

void WinScreen::OnRankProgressShowed() {
    // Called again without the delay that OnEnable gave it, so that the XP count and the rank
    // progress start together.
    m_nTxtXp->Tween(k_countSeconds, 0);
    m_bpTweenBarProgressCurrentRank->Tween(k_countSeconds, 0, Ease::OutSine);
}

void WinScreen::FrameStep() {
    if (!m_isInteractable || !Game::CoreHandle().Has<GamepadSystem>())
        return;
    const MenuControllerActions& menu = Game::CoreHandle().GamepadSystem().MenuActionsSet();
    // Raises the button's own event, so the gamepad takes the same path as a click, advertisement
    // included. If both actions are released in one frame, Reject wins.
    if (menu.Reject.WasReleased())
        m_btnHome->OnClickEvent();
    else if (m_gmMod != Tutorial && menu.Confirm.WasReleased())
        m_btnPlayAgain->OnClickEvent();
}

BackScreenData WinScreen::GetBackScreenData() {
    // Asking for the back target is itself what leaves the match. This way goes straight to the
    // lobby without an advertisement, and does nothing while a window is open or the show is still
    // running.
    if (UI().OpenedWindows().empty() && m_isInteractable)
        LeaveToLobby(/*toMatchmaking=*/false);
    return {};
}

void WinScreen::OnBtnHome() {
    // A true answer means that the advertisement's handler will do the leaving, so this method
    // must not leave as well.
    if (!UI().OpenedWindows().empty() || ShowEndGameAd(/*playAgain=*/false))
        return;
    LeaveToLobby(/*toMatchmaking=*/false);
}

void WinScreen::OnBtnTryAgain() {
    if (!UI().OpenedWindows().empty() || ShowEndGameAd(/*playAgain=*/true))
        return;
    // Set before the transition, so that the request is in place when the lobby takes over.
    // Without a connection the player lands in the plain lobby, with the request still recorded.
    Played().isRequestedPlayAgain = true;
    LeaveToLobby(/*toMatchmaking=*/Net().IsConnected());
}

bool WinScreen::ShowEndGameAd(bool playAgain) {
    const int every = Game::CoreHandle().Session().RemoteConfig().adShowEachEndGame;
    // The test for a setting below 1 protects the remainder from a division by zero. With a
    // setting of 3 an advertisement is due at 9 battles but not at 10.
    if (Profile().NoAdsPurchased.Value() || every < 1 || Profile().TotalBattles.Value() % every != 0 ||
        !Game::CoreHandle().Has<IAdsModule>())
        return false;
    IInterstitial& interstitial = Game::CoreHandle().Ads().Interstitial();
    // Nothing was shown, so the caller goes on to leave at once.
    if (!interstitial.TryShow())
        return false;
    interstitial.OnShowedEvent.Add(this, [this, playAgain](bool) {
        Game::CoreHandle().Ads().Interstitial().OnShowedEvent.RemoveAll(this);
        if (playAgain)
            Played().isRequestedPlayAgain = true;
        // Leaves whatever value the event brings. The connection is asked for now and not at the
        // click, since it may have dropped while the advertisement ran.
        LeaveToLobby(/*toMatchmaking=*/playAgain && Net().IsConnected());
    });
    return true;
}

void WinScreen::LeaveToLobby(bool toMatchmaking) {
    // The party is told before the transition starts. Every way out of this screen passes through
    // here, so none can skip it.
    CheckFriendStatus();
    Game::State().TransitionToLobby({.playMainMenuMusic = true, .gotoMatchmakingScreen = toMatchmaking});
}

} // namespace game
