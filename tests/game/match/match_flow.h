/*
 * Takes a test from the lobby through a match and back. Search picks a mode and opens the
 * matchmaking screen, Play also waits for the fight, the kill helpers decide it, and Finish waits
 * for the lobby. Results gather in m_results along the way. Each wait has a time limit, so a match
 * that hangs fails the test.
 */
#pragma once

#include "game/ai/brain/ai_update.h"
#include "game/ai/brain/bot_ai.h"
#include "game/character/core/hub/character_handler.h"
#include "game/match/shortcuts.h"
#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/api/match_screens.h"

namespace game {

/// Whole matches in the real game, among characters that do only what the test tells them.
class MatchFlow : public GameTest {
protected:
    MatchFlow() {
        LaunchToLobby();
        RunSeconds(1);
        // Both subscriptions are made in the lobby, before a search, so they see the whole of each
        // match that the test plays.
        UI().ComponentOf<IModeScreen>().OnOpen.Add(this, [this] { m_hasShownModeScreen = true; });
        Runner().OnCompletedGameResultEvent.Add(
            this, [this](IGameMode&, EGameModeResult result) { m_results.push_back(result); });
    }

    // Returns at once, so a test can cancel or interrupt what follows.
    void Search(const std::string& modeId) {
        Profile().SelectedGameModeId.Set(modeId);
        UI().Show<IMatchMakingScreen>(true);
    }

    /// Until the fight is on.
    void Play(const std::string& modeId) {
        Search(modeId);
        WaitForFight();
        ASSERT_EQ(RunningMode()->id, modeId);
    }

    void WaitForFight() {
        // Processing alone is not enough: a mode that has a timer must also have it running.
        const auto isOn = [] {
            const IGameMode* mode = RunningMode();
            return mode && mode->State() == EGameModeState::Processing &&
                   (!mode->TryGetGameModeTimer() || mode->TryGetGameModeTimer()->IsOn());
        };
        // A throw ends the whole test, whereas a failed ASSERT would leave just this helper and
        // the test would go on without a fight.
        if (!RunUntil(isOn, 60))
            throw std::runtime_error("the fight did not begin");
    }

    void WaitForNextRound() {
        // Call this while the old round is still current. Once the counter has moved on, it would
        // wait for yet another round.
        const int round = Gameplay().CurrentRound.Value();
        ASSERT_TRUE(RunUntil([round] { return Gameplay().CurrentRound.Value() > round; }, 120));
        WaitForFight();
    }

    /// Until the client is back in the lobby.
    void Finish(double seconds = 30) {
        ASSERT_TRUE(RunUntil([] { return !RunningMode() && Net().InLobby(); }, seconds));
        RunSeconds(1);
    }

    static CharacterData& Local() { return *Gameplay().LocalUserCharacterData(); }
    // The record must have a handler, because it is dereferenced unchecked. A handler of another
    // type throws std::bad_cast.
    static CharacterHandler& Body(const CharacterData& record) {
        return dynamic_cast<CharacterHandler&>(*record.characterHandler);
    }

    /// Null for a death without a killer.
    static void Kill(const CharacterData& victim, const CharacterData* killer) {
        constexpr float k_beyondAnyToughness = 1e6f;
        ICharacterHandler* source = killer ? killer->characterHandler.Get() : nullptr;
        Body(victim).Stats().TryApplyDamage(k_beyondAnyToughness, source, CharacterDamageTagDetector::PlayerBodyChest,
                                            nullptr, DamageSourceType::Default);
    }

    static std::vector<CharacterData*> Enemies() {
        // A copy, so erasing from it leaves the registry as it is.
        std::vector<CharacterData*> enemies = Gameplay().CharactersData();
        std::erase_if(enemies,
                      [](const CharacterData* one) { return one->isLocalUser || !CharacterData::IsEnemyForMe(*one); });
        return enemies;
    }

    /// Bots stop thinking and stand where they are, for a test that plays the match by hand.
    static void QuietBots() {
        for (const CharacterData* one : Gameplay().CharactersData()) {
            BotAI* mind = one->characterHandler ? Body(*one).BotAI() : nullptr;
            if (!mind)
                continue;
            // The bot leaves the update first, so that it does not think again after its brains
            // are reset and its movement is stopped.
            Runner().AIUpdate().UnregisterBot(mind);
            mind->Brain().Reset();
            mind->ItemHandlingBrain().Reset();
            mind->NavigationInterface().StopMoving();
        }
    }

    static void KillEnemies() {
        for (const CharacterData* enemy : Enemies())
            Kill(*enemy, &Local());
    }

    std::vector<EGameModeResult> m_results;
    bool m_hasShownModeScreen = false;
};

} // namespace game
