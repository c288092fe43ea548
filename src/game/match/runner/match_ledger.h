#pragma once

namespace game {

struct CharacterData;

/// Moves the local player's figures of a finished match into the profile, the tasks and the leagues.
namespace MatchLedger {

void CountAssists(const CharacterData& local);
/// Also one that was left early.
void CountCompletedMatch(CharacterData& local);
void CollectFromMatchValues();

} // namespace MatchLedger

} // namespace game
