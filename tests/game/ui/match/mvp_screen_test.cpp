/*
 * Checks how characters are ranked by place and how the result screen shows that ranking. The
 * ranking is tried first on records made by hand, without a match. The screen tests then run
 * inside a quiet team deathmatch: they write kills and deaths into the live registry, show the
 * screen and read the podium's labels and models back from the object tree. Models arrive some
 * frames after the screen, so they have to be awaited before anything is read from them.
 */
#include "game/core/time/time_provider.h"
#include "game/data/api/character_data.h"
#include "game/match/match_flow.h"
#include "game/ui/framework/api/entity_preview.h"
#include "game/ui/match/result/mvp_screen.h"
#include "game/ui/match/result/win_screen_panels.h"
#include "platform/ui/text/label.h"

namespace game {
namespace {

class MVPPlaces : public GameTest {
protected:
    // No match is launched here: the test makes its own records on a bare hub that is given a time
    // provider.
    MVPPlaces() { MakeBareHub().Provide<ITimeProvider, NtpTimeProvider>(); }
};

TEST_F(MVPPlaces, MoreKillsThenFewerDeathsAndEqualsKeepTheRegistrysOrder) {
    struct Figures {
        int kills, deaths;
    };
    // By place, 7/9 leads in spite of its nine deaths, 5/2 goes before 5/4, and the two equal 2/0
    // records stay in the order of indices 1 and 3.
    const Figures figures[] = {{5, 4}, {2, 0}, {5, 2}, {2, 0}, {7, 9}};
    // The records own the data and the registry only points at it. Each record has its own
    // allocation, so those pointers hold while the vector grows.
    std::vector<std::unique_ptr<CharacterData>> records;
    std::vector<CharacterData*> registry;
    for (const auto& [kills, deaths] : figures) {
        CharacterData& record = *records.emplace_back(std::make_unique<CharacterData>());
        record.Kills.SetValue(kills);
        record.Deaths.SetValue(deaths);
        registry.push_back(&record);
    }
    const std::vector<CharacterData*> expected = {registry[4], registry[2], registry[0], registry[1], registry[3]};
    EXPECT_EQ(CharactersByPlace(registry), expected);
}

class MVPScreenTest : public MatchFlow {
protected:
    MVPScreenTest() {
        Play("team_deathmatch");
        QuietBots();
    }

    // The path must exist under the screen, as the found object is dereferenced at once.
    static GameObject& Part(std::string_view path) { return *UI().ComponentOf<IMVPScreen>().Object().FindChild(path); }
    static std::string Nick(std::string_view place) {
        return Part(fmt::format("Podium/{}/Info/Name/Nick", place)).Require<Label>().Text();
    }
    static EntityPreview* Model(std::string_view place) {
        return Part(fmt::format("Podium/{}/Stage", place)).Require<WinScreenCharacterDisplay>().LoadedModel();
    }
    // Holds only when all three places have a model, so the match needs at least three characters.
    bool AwaitModels() {
        return RunUntil([] { return Model("First") && Model("Second") && Model("Third"); }, 3);
    }
};

TEST_F(MVPScreenTest, ThePodiumShowsTheBestThreeWithTheirModelsAndTheTabsRebuildIt) {
    const std::vector<CharacterData*> registry = Gameplay().CharactersData();
    ASSERT_GE(registry.size(), 4u);
    // Index 1 gets 5/2, index 3 gets 5/4 and index 2 a single kill, which makes the expected
    // podium 1, 3, 2.
    registry[3]->Kills.SetValue(5);
    registry[3]->Deaths.SetValue(4);
    registry[1]->Kills.SetValue(5);
    registry[1]->Deaths.SetValue(2);
    registry[2]->Kills.SetValue(1);
    UI().Show<IMVPScreen>(true);
    ASSERT_TRUE(AwaitModels());
    EXPECT_EQ(Nick("First"), registry[1]->nickName) << "of equal kills, fewer deaths places higher";
    EXPECT_EQ(Nick("Second"), registry[3]->nickName);
    EXPECT_EQ(Nick("Third"), registry[2]->nickName);
    EXPECT_EQ(Part("Podium/First/Info/Figures/Deaths/Value").Require<Label>().Text(), "2");
    EXPECT_FALSE(UI().CharacterPreviewEnabled()) << "the lobby's podium stands aside";

    // Another tab takes the podium away with its models, and coming back builds it again.
    const Ref<EntityPreview> first = Model("First");
    dynamic_cast<MVPScreen&>(UI().ComponentOf<IMVPScreen>()).OpenLeaderboardTab();
    RunFrame();
    // The handle was taken before the switch and reads null now, so the model is really gone and
    // not merely hidden.
    EXPECT_EQ(first.Get(), nullptr);
    // Inactive rows are left out of the count, so spare ones may stay under Rows.
    EXPECT_EQ(std::ranges::count_if(Part("Leaderboard/Rows").Children(),
                                    [](const GameObject* row) { return row->IsActiveSelf(); }),
              std::ssize(registry));
    dynamic_cast<MVPScreen&>(UI().ComponentOf<IMVPScreen>()).OpenMVPTab();
    ASSERT_TRUE(AwaitModels());
    // A single child shows that the rebuilt podium did not put a second model beside an old one.
    EXPECT_EQ(Part("Podium/First/Stage/View/Turn").Children().size(), 1u);
}

TEST_F(MVPScreenTest, APlaceThatNobodyTookStaysAsAuthored) {
    for (const char* yaml : {"place: 0", "place: 99"}) {
        // Doubled braces come out of the format as single ones, and the lone pair takes the place
        // line. Kills, deaths, assists and damage all point at the Nick label, so one look at
        // "nobody" catches a write to any of them.
        GameObject& view = InstantiateYaml(fmt::format(R"(
Canvas: {{}}
MVPPlaceView: {{txtNick: Nick, txtKills: Nick, txtDeaths: Nick, txtAssists: Nick, txtDamage: Nick, imgRank: Rank,
               characterDisplay: Stage, {}}}
children:
  Nick: {{Label: {{text: nobody}}}}
  Rank: {{Image: {{}}}}
  Stage: {{WinScreenCharacterDisplay: {{characterPreviewParent: .}}}}
)",
                                                       yaml));
        RunFrames(3);
        EXPECT_EQ(view.FindChild("Nick")->Require<Label>().Text(), "nobody") << yaml;
        EXPECT_TRUE(view.FindChild("Stage")->Children().empty()) << yaml;
    }
}

} // namespace
} // namespace game
