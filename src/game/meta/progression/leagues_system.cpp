/*
 * Follows the player's place on the ladder and turns game actions into experience. UpdateData
 * recomputes the observable rank, league, progress and reward flag from the profile; it runs at
 * construction, when Exp changes and after a reward is taken. Actions pass the per-match cap, are
 * priced by the config's rules through Earnings, and the points go to the local character's XP.
 * Rewards are handed out strictly in ladder order, tracked by PrevRankRewardedIndex, which holds
 * the index of the next rank to reward.
 */
#include "game/meta/progression/leagues_system.h"

#include "game/data/api/game_actions_listener.h"
#include "game/data/api/gameplay_data.h"
#include "game/meta/progression/counted_actions.h"
#include "game/meta/shortcuts.h"

namespace game {
namespace {

constexpr std::string_view k_source = "LeaguesSystem";

float Experience() {
    return Profile().Exp.Value();
}

template <typename T>
float AsMultiplicand(const ActionVariable<T>& variable) {
    const bool isMeant = variable.variablePurpose == EUniversalVariableValuePurpose::ValueForMultiplier;
    // A variable bound for another purpose yields 0, which cancels the rule's reward instead of
    // leaving it unmultiplied.
    return isMeant ? static_cast<float>(variable.value) : 0;
}

/// What one action earns under the rules.
struct Earnings {
    float reward = 0;
    const ExpirienceConfig* entryRule = nullptr;

    // Modifiers are priced by the nested rules of the rule that matched, once per match. The order
    // of rules matters, since a factor can be the reward summed up so far.
    void Apply(const std::vector<const ExpirienceConfig*>& rules, const GameActionData& action) {
        for (const ExpirienceConfig* rule : rules) {
            for (int matches = CountMatches(rule->fromActions, action); matches > 0; --matches) {
                // The first match happens at the outermost level, so this is a top-level rule, and
                // later matches do not replace it.
                entryRule = entryRule ? entryRule : rule;
                reward += rule->reward.value * FactorOf(rule->reward.givingType, action);
                for (const GameActionData& modifier : action.ModificatorsBuffer())
                    Apply(rule->expirienceModificators, modifier);
            }
        }
    }

    // Without a bound variable the factor is the running reward: at 100, a rule with value 0.5
    // adds 50 and makes 150. A bound float is used before an int, even if its purpose makes it 0.
    float FactorOf(EGivingType type, const GameActionData& action) const {
        if (type == EGivingType::Increaser)
            return 1;
        if (action.variableFloat.IsBound())
            return AsMultiplicand(action.variableFloat);
        return action.variableInt.IsBound() ? AsMultiplicand(action.variableInt) : reward;
    }
};

} // namespace

LeaguesSystem::LeaguesSystem() : m_ladder(*Game::Config().leaguesSystemConfig) {
    // Sets CurrentRank, which the next statement dereferences.
    UpdateData();
    // A ladder that was lengthened or raised may have left more ranks rewarded than reached.
    const RankConfig& current = *CurrentRank.Value();
    if (Profile().PrevRankRewardedIndex.Value() > current.rankIndex && !current.isLastRankInLastLeague)
        Profile().PrevRankRewardedIndex.Set(current.rankIndex);

    Profile().Exp.OnChangedEvent.Add(this, &LeaguesSystem::UpdateData);
    Game::CoreHandle().GameActionsListener().OnReceivedGameActionDataEvent.Add(
        this, &LeaguesSystem::OnReceivedGameActionData);
}

void LeaguesSystem::Initialize() {
    auto& modeStarted = Game::CoreHandle().GameProcessor().OnGameModeStartedEvent;
    // Removing the old handler first lets Initialize run repeatedly without stacking up
    // subscriptions.
    modeStarted.RemoveAll(this);
    modeStarted.Add(this, [this] { m_cappedActionsInMatch = 0; });
}

void LeaguesSystem::UpdateData() {
    const auto top = static_cast<float>(m_ladder.AllRanks().back()->xpForReached);
    // Clamped before the cast, so that neither a negative total nor one too large for an int
    // reaches the lookup.
    const RankConfig& rank = m_ladder.GetRankFromXp(static_cast<int>(std::clamp(Experience(), 0.0f, top)));
    const LeagueConfig& league = m_ladder.GetLeagueOfRank(rank);
    CurrentLeague.Set(&league);
    CurrentRank.Set(&rank);
    AvailableRewards.Set(TryGetRewardFromActualLeagueAndRank() != nullptr);
    CurrentProgressRank.Set(GetRankProgress(rank));
    CurrentProgressLeague.Set(GetLeagueProgress(league));
}

const RankConfig* LeaguesSystem::TryGetRewardFromActualLeagueAndRank() const {
    // Once the last rank is rewarded the index equals the number of ranks, and the lookup gives
    // null.
    const RankConfig* next = m_ladder.GetRankOfIndex(Profile().PrevRankRewardedIndex.Value());
    return next && IsRankAchieved(*next) ? next : nullptr;
}

bool LeaguesSystem::TakeRewardFromRank(const RankConfig& rank) {
    // Compares addresses, so the rank must be the ladder's own object; a copy is refused, as is a
    // rank out of turn.
    if (&rank != TryGetRewardFromActualLeagueAndRank())
        return false;
    // Moved on before the rewards are granted, so a nested call for the same rank is turned away.
    Profile().PrevRankRewardedIndex.Set(rank.rankIndex + 1);
    RewardData::TakeRewards(rank.achievementRewards, k_source);
    UpdateData();
    OnRewardTakenFromRankEvent(rank);
    if (rank.isLastRankInLeague)
        OnRewardTakenFromLastLeagueEvent(m_ladder.GetLeagueOfRank(rank));
    return true;
}

bool LeaguesSystem::IsRewardTakenFromRank(const RankConfig& rank) const {
    return rank.rankIndex < Profile().PrevRankRewardedIndex.Value();
}

bool LeaguesSystem::IsRankAchieved(const RankConfig& rank) const {
    return Experience() >= static_cast<float>(rank.xpForReached);
}

float LeaguesSystem::GetRankProgress(const RankConfig& rank) const {
    const auto start = static_cast<float>(rank.xpForReached - rank.xpRange);
    // For a threshold of 250 and a range of 150 the rank starts at 100, so 175 experience gives
    // 0.5.
    return std::clamp((Experience() - start) / static_cast<float>(rank.xpRange), 0.0f, 1.0f);
}

float LeaguesSystem::GetLeagueProgress(const LeagueConfig& league) const {
    // Past the top of the ladder the value may exceed 1: 500 experience over a last threshold of
    // 250 gives 2.
    if (const RankConfig& last = league.ranks.back(); last.isLastRankInLastLeague && IsRankAchieved(last))
        return Experience() / static_cast<float>(last.xpForReached);
    float sum = 0;
    for (const RankConfig& rank : league.ranks)
        sum += GetRankProgress(rank);
    // Ranks weigh the same whatever their range: one finished and one half done give 0.75.
    return sum / static_cast<float>(league.ranks.size());
}

bool LeaguesSystem::ExceedsCap(const GameActionData& action) {
    const ExpirienceConfig* capped = m_ladder.destroyBigObjectsExpirience;
    const int matches = capped ? CountMatches(capped->fromActions, action) : 0;
    // Counts before comparing, so with a cap of 5 the fifth match still earns and the sixth does
    // not. An action that crosses the cap is dropped whole.
    m_cappedActionsInMatch += matches;
    return matches > 0 && m_cappedActionsInMatch > m_ladder.maxDestroyBigObjectsInMatch;
}

void LeaguesSystem::OnReceivedGameActionData(const GameActionData& action) {
    if (!CountsForProgress(action) || ExceedsCap(action))
        return;
    Earnings earnings;
    earnings.Apply(m_ladder.expiriences, action);
    // A positive reward also means that a rule matched, so entryRule is not null below.
    if (earnings.reward <= 0)
        return;
    // The fraction is cut off: 10 points times 1.25 become 12.
    const auto points = static_cast<int>(earnings.reward * (meta::HasPremium() ? meta::Remote().premMultXp : 1));
    if (earnings.entryRule->showNotificationReward)
        OnExpirienceEvent(k_source, EResourceType::XP, points);
    if (CharacterData* user = Game::CoreHandle().GameplayData().LocalUserCharacterData())
        user->XP.Set(user->XP.Value() + static_cast<float>(points));
}

} // namespace game
