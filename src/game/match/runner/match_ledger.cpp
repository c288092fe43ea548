/*
 * Books a finished match: actions about its outcome, and counters, best score and experience for
 * the profile. SettleMatch calls CountAssists and CountCompletedMatch first and
 * CollectFromMatchValues a frame later. The figures come from the local player's character data.
 */
#include "game/match/runner/match_ledger.h"

#include "game/app/api/session.h"
#include "game/backend/api/analytics.h"
#include "game/data/api/game_actions.h"
#include "game/match/shortcuts.h"
#include "game/meta/api/user_resources_controller.h"

namespace game::MatchLedger {
namespace {

void Increase(auto& counter, int amount) {
    counter.Set(counter.Value() + amount);
}

void SendResultActions(CharacterData& local) {
    using enum EGameActionGameResult;
    const bool isVictory = Gameplay().gameModeResult == EGameModeResult::Victory;
    // Any result but Victory is sent as Lose; the action after it carries no flag and goes out for
    // both outcomes.
    GameActionGameResultData::Create(&local, isVictory ? Victory : Lose).Send();
    GameActionGameResultData::Create(&local, NoFlags).Send();

    GameActionData lived = GameActionCharacterStatsData::Create(&local, EGameActionCharacterStats::LiveTimeSpent);
    lived.TryBindVariable(EUniversalVariableValuePurpose::ValueForMultiplier, VariableId::LiveTimeSpent,
                          local.TotalLiveTimeSpentInMatch.Value());
    lived.Send();
}

} // namespace

void CountAssists(const CharacterData& local) {
    Increase(Profile().Assists, static_cast<int>(local.assistToKillCharacters.size()));
}

void CountCompletedMatch(CharacterData& local) {
    Increase(Profile().TotalBattlesCompleted, 1);
    // Compared after the increase, so the event goes out on the step from 0 to 1 and not on later
    // matches.
    if (Profile().TotalBattlesCompleted.Value() == 1)
        Service<Analytics>().SendEventFirstMatchCompleted();
    SendResultActions(local);
}

void CollectFromMatchValues() {
    UserProfile& profile = Profile();
    // Sent ahead of the check below, so task progress goes out even when the local player has no
    // character data.
    profile.DailyTaskData.SendToDatabase();
    profile.WeekTaskData.SendToDatabase();

    const CharacterData* local = Gameplay().LocalUserCharacterData();
    if (!local)
        return;
    Increase(profile.Deaths, local->isDead ? 1 : 0);
    Increase(profile.Kills, local->Kills.Value());
    Increase(profile.Headshots, local->HeadShots.Value());

    const float experience = local->XP.Value();
    if (profile.BestScore.Value() < experience)
        profile.BestScore.Set(experience);
    // The cast drops the fraction: 120.7 experience adds 120 here, while the best score was
    // compared with 120.7.
    Game::CoreHandle().Session().ResourcesController.AddResource(EResourceType::XP, static_cast<int>(experience),
                                                                 "LeaguesSystem");
}

} // namespace game::MatchLedger
