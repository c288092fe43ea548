#include "game/data/api/character_data.h"
#include "game/match/match_flow.h"
#include "game/ui/match/spectating/spectating_screen.h"

namespace game {
namespace {

class Spectating : public MatchFlow {
protected:
    Spectating() {
        Play("battle_royale");
        QuietBots();
        RunSeconds(1);
    }

    static SpectatingScreen& Screen() { return dynamic_cast<SpectatingScreen&>(UI().ComponentOf<ISpectatingScreen>()); }
    /// The living others, in the order of the registry.
    static std::vector<CharacterData*> Others() {
        std::vector<CharacterData*> others = Gameplay().CharactersData();
        std::erase_if(others, [](const CharacterData* one) { return one->isLocalUser || !one->IsLive(); });
        return others;
    }
};

TEST_F(Spectating, TheKillerIsWatchedFirstThenTheFirstLivingOneAndTheButtonsStepBetweenNeighbours) {
    const std::vector<CharacterData*> others = Others();
    ASSERT_GE(others.size(), 4u);
    CharacterData& killer = *others[2];
    Kill(Local(), &killer);
    ASSERT_TRUE(RunUntil([] { return UI().IsActiveScreen<ISpectatingScreen>(); }, 20));
    RunFrame();
    EXPECT_EQ(Screen().SelectedCharacter(), &killer) << "though it is not the first in the registry";
    EXPECT_EQ(Screen().PreviousCandidate(), others[1]);
    EXPECT_EQ(Screen().NextCandidate(), others[3]);

    // The watched one falls: the first living character follows, and there is nobody before it.
    Kill(killer, nullptr);
    RunFrame();
    EXPECT_EQ(Screen().SelectedCharacter(), others[0]);
    EXPECT_EQ(Screen().PreviousCandidate(), nullptr);
    EXPECT_EQ(Screen().NextCandidate(), others[1]);

    Screen().TrySwitchCharacter(/*next=*/true);
    EXPECT_EQ(Screen().SelectedCharacter(), others[1]);
    EXPECT_EQ(Screen().NextCandidate(), others[3]) << "the dead are passed over";
    Screen().TrySwitchCharacter(/*next=*/false);
    EXPECT_EQ(Screen().SelectedCharacter(), others[0]);

    // Leaving counts the match as played to its end, and the result follows.
    Screen().OnBtnLeave();
    ASSERT_TRUE(RunUntil([] { return UI().IsActiveScreen<IWinScreen>(); }, 30));
}

TEST_F(Spectating, WithNobodyLeftToWatchTheCameraStaysOnThePlayer) {
    for (CharacterData* other : Others())
        Kill(*other, nullptr);
    Kill(Local(), nullptr);
    // The runner may decide the match at once; the screen itself is asked here.
    UI().Show<ISpectatingScreen>(true);
    RunFrame();
    EXPECT_EQ(Screen().SelectedCharacter(), &Local());
    EXPECT_EQ(Screen().NextCandidate(), nullptr);
    EXPECT_EQ(Screen().PreviousCandidate(), nullptr);
}

} // namespace
} // namespace game
