/*
 * Checks the scoreboard's rows, scores and rank icons, and the ways in which it opens. Most tests
 * run in a quiet team deathmatch: they cause kills or set ranks, let a frame pass and read the
 * rows back as text or sprites. The opening tests use the key and the HUD's button, which work
 * from the HUD. A second fixture leaves the mode to the test, and its battle royale serves both to
 * show those ways shut and to crowd a column.
 */
#include "game/data/api/character_data.h"
#include "game/match/match_flow.h"
#include "game/meta/api/leagues_config.h"
#include "game/meta/api/leagues_system.h"
#include "game/ui/match/scoreboard/scoreboard_screen.h"
#include "platform/input/input_injector.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/label.h"
#include "platform/ui/ui_inspector.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

// Inactive rows may be among the children, so callers have to check IsActiveSelf before they read
// one.
const GameObject& RowsOf(std::string_view column) {
    return *UI().ComponentOf<ScoreboardScreen>().Object().FindChild(
        fmt::format("Columns/{}/Rows/Viewport/Content", column));
}

class Scoreboard : public MatchFlow {
protected:
    Scoreboard() {
        Play("team_deathmatch");
        QuietBots();
        RunSeconds(1);
    }

    /// Each shown row of a column as "nickname kills deaths", with a star on the framed one.
    static std::vector<std::string> Rows(std::string_view column) {
        // A framed row of a player named Ann with two kills and no deaths reads "*Ann 2 0"; the
        // order is that of the children, which is the order on screen.
        std::vector<std::string> shown;
        for (const GameObject* row : RowsOf(column).Children())
            if (row->IsActiveSelf())
                shown.push_back(fmt::format("{}{} {} {}", row->FindChild("Frame")->IsActiveSelf() ? "*" : "",
                                            row->FindChild("Name")->Require<Label>().Text(),
                                            row->FindChild("Kills")->Require<Label>().Text(),
                                            row->FindChild("Deaths")->Require<Label>().Text()));
        return shown;
    }
    static std::string Score(std::string_view column) {
        return UI()
            .ComponentOf<ScoreboardScreen>()
            .Object()
            .FindChild(fmt::format("Columns/{}/Header/Score", column))
            ->Require<Label>()
            .Text();
    }
    // The local player is taken out, so an index here never yields the own row. The tests below
    // need at least two teammates.
    static std::vector<CharacterData*> Teammates() {
        std::vector<CharacterData*> mates = Gameplay().GetCharactersDataFromTeam(Local().team);
        std::erase_if(mates, [](const CharacterData* one) { return one->isLocalUser; });
        return mates;
    }
};

TEST_F(Scoreboard, RowsFollowKillsThenFewerDeathsAndTheOwnRowStaysFramed) {
    CharacterData& mate = *Teammates()[0];
    CharacterData& other = *Teammates()[1];
    CharacterData& enemy = *Enemies()[0];
    UI().Show<ScoreboardScreen>(true);
    RunFrame();
    // Teams are compared by size first, because the rows are indexed below without a check.
    ASSERT_EQ(Rows("Own").size(), Gameplay().GetCharactersDataFromTeam(Local().team).size());
    EXPECT_EQ(Rows("Enemy").size(), Enemies().size());

    // Equal kills, and the one who died less ranks above.
    Kill(*Enemies()[1], &mate);
    // The first argument dies and the second is credited. After the next line mate stands at 1/0
    // and other at 1/1, which puts mate on top, with two kills for the own team and one for the
    // enemy.
    Kill(*Enemies()[2], &other);
    Kill(other, &enemy);
    RunFrame();
    std::vector<std::string> own = Rows("Own");
    EXPECT_EQ(own[0], fmt::format("{} 1 0", mate.nickName));
    EXPECT_EQ(own[1], fmt::format("{} 1 1", other.nickName));
    // The own row is framed even while it is not at the top, and no other row is.
    EXPECT_EQ(std::ranges::count_if(own, [](const std::string& row) { return row.starts_with("*"); }), 1);
    EXPECT_EQ(Score("Own"), "2");
    EXPECT_EQ(Score("Enemy"), "1") << "each column keeps its own team's score";

    // The player's kills move the framed row to the top.
    Kill(*Enemies()[3], &Local());
    Kill(*Enemies()[4], &Local());
    RunFrame();
    ASSERT_EQ(Local().Kills.Value(), 2);
    EXPECT_EQ(Rows("Own")[0], fmt::format("*{} 2 0", Local().nickName));
}

TEST_F(Scoreboard, EachRowShowsItsRankAndTheTopOfTheLadderShowsTheLastLeaguesFinalIcon) {
    const LeaguesSystemConfig& ladder = Game::CoreHandle().LeaguesSystem().Ladder();
    constexpr int k_someRank = 2;
    // The rank is dereferenced further down, so a ladder without it has to stop the test here.
    ASSERT_TRUE(ladder.GetRankOfIndex(k_someRank));
    CharacterData& top = *Teammates()[0];
    CharacterData& ranked = *Teammates()[1];
    // Both ids are stored before the screen is shown, so the rows are not asked to follow a later
    // change.
    top.startCharacterData.currentRankId = 255;
    ranked.startCharacterData.currentRankId = k_someRank;
    UI().Show<ScoreboardScreen>(true);
    RunFrame();
    // Rows are found by nickname because their position depends on the ranking. A missing row
    // throws, so it cannot be mistaken for a row without a sprite.
    const auto iconOf = [](const CharacterData& member) -> const Sprite* {
        for (const GameObject* row : RowsOf("Own").Children())
            if (row->IsActiveSelf() && row->FindChild("Name")->Require<Label>().Text() == member.nickName)
                return row->FindChild("Rank")->Require<Image>().GetSprite();
        throw std::runtime_error("no row of that member");
    };
    // Without this, a missing icon in the ladder would equal a missing sprite on the row and the
    // check below would pass.
    ASSERT_TRUE(ladder.leagues.back().finalRankIcon);
    EXPECT_EQ(iconOf(top), ladder.leagues.back().finalRankIcon);
    EXPECT_EQ(iconOf(ranked), ladder.GetRankOfIndex(k_someRank)->rankIcon);
    // If the ladder used one icon for both ranks, the two checks above could not tell the cases
    // apart.
    EXPECT_NE(iconOf(top), iconOf(ranked));
}

TEST_F(Scoreboard, TheKeyOpensItFromTheHUDAndClosesItAgain) {
    ASSERT_TRUE(UI().IsActiveScreen<IHUDScreen>());
    InputInjector().Tap(ScoreboardScreen::k_key);
    RunFrames(2);
    EXPECT_TRUE(UI().IsActiveScreen<ScoreboardScreen>());
    InputInjector().Tap(ScoreboardScreen::k_key);
    RunFrames(2);
    EXPECT_TRUE(UI().IsActiveScreen<IHUDScreen>());
}

Button& ScoreboardButton() {
    // The button must be in the HUD in every mode that calls this, even when greyed out, since the
    // result is dereferenced.
    return *UI().ComponentOf<IHUDScreen>().Object().FindInDescendants<ScoreboardDMButton>()->Object().Find<Button>();
}

TEST_F(Scoreboard, TheHUDsButtonOpensItOnlyFromTheHUD) {
    Button& button = ScoreboardButton();
    ASSERT_TRUE(button.IsInteractable());
    // A touch: in play the mouse looks around.
    InputInjector finger;
    const Vector2 centre = RectTransform::Of(button.Object()).ScreenRect().Center();
    finger.TouchDown(0, centre);
    // A frame passes between down and up, so the press and the release are not handed over in the
    // same frame.
    RunFrames(1);
    finger.TouchUp(0, centre);
    RunFrames(2);
    EXPECT_TRUE(UI().IsActiveScreen<ScoreboardScreen>());
    // From any other screen it opens nothing.
    UI().Show<IPauseScreen>(true);
    RunFrames(2);
    // The handler is called directly, so it is the handler that must refuse, and not a touch that
    // the pause screen kept from arriving.
    button.Object().Require<ScoreboardDMButton>().OnBtnScoreboard();
    RunFrames(2);
    EXPECT_TRUE(UI().IsActiveScreen<IPauseScreen>());
}

// Kept apart from the Scoreboard fixture, whose constructor already starts a team deathmatch.
class ScoreboardOutsideDeathmatch : public MatchFlow {};

TEST_F(ScoreboardOutsideDeathmatch, TheHUDsButtonIsGreyedOutAndTheKeyOpensNothing) {
    Play("battle_royale");
    RunSeconds(1);
    EXPECT_FALSE(ScoreboardButton().IsInteractable());
    InputInjector().Tap(ScoreboardScreen::k_key);
    RunFrames(2);
    EXPECT_TRUE(UI().IsActiveScreen<IHUDScreen>());
}

TEST_F(ScoreboardOutsideDeathmatch, MoreMembersThanFitStayWithinTheirColumn) {
    // Nobody reaches it in a battle royale, but its twenty share a side there.
    Play("battle_royale");
    RunSeconds(1);
    // Shown directly, because in this mode neither the key nor the button opens it.
    UI().Show<ScoreboardScreen>(true);
    RunFrames(2);
    GameObject& rows = *UI().ComponentOf<ScoreboardScreen>().Object().FindChild("Columns/Own/Rows");
    const Rect column = RectTransform::Of(rows).ScreenRect();
    // The column has to be crowded for the test to mean anything, so a smaller team stops it here.
    ASSERT_GT(Gameplay().GetCharactersDataFromTeam(Local().team).size(), 5u);
    int shown = 0;
    for (const VisibleElement& element : ListVisibleElements()) {
        // The slash at the end of the pattern leaves out the Rows object itself and keeps what
        // lies below it.
        if (element.path.find("Columns/Own/Rows/") == std::string::npos)
            continue;
        ++shown;
        SCOPED_TRACE(element.path);
        // One unit of slack is allowed at either edge: a column at y 100 with height 200 accepts
        // elements from 99 to 301.
        EXPECT_GE(element.rect.y, column.y - 1);
        EXPECT_LE(element.rect.y + element.rect.height, column.y + column.height + 1);
    }
    // With no matching element the loop would check nothing, and the test would pass on an empty
    // column.
    EXPECT_GT(shown, 0);
}

} // namespace
} // namespace game
