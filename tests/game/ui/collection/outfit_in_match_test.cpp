#include "game/data/api/character_data.h"
#include "game/data/api/gameplay_data.h"
#include "game/meta/shortcuts.h"
#include "game/profile/api/user_profile.h"
#include "game/support/player_test.h"
#include "game/ui/collection/character_screen.h"
#include "game/ui/framework/api/ui_manager.h"

namespace game {
namespace {

class OutfitInMatchTest : public PlayerTest {
protected:
    template <typename Screen>
    Screen& Open() {
        auto& screen = UI().Show<Screen>(/*instantly=*/true);
        RunSeconds(0.5);
        return screen;
    }

    static OutfitCard& CardOf(OutfitScreen& screen, std::string_view id) {
        OutfitCard* card = nullptr;
        screen.Object().ForEachObject([&](GameObject& object) {
            if (auto* found = object.Find<OutfitCard>(); found && found->Item() && found->Item()->entityId == id)
                card = found;
        });
        if (!card)
            throw std::runtime_error(fmt::format("no card of '{}'", id));
        return *card;
    }
};

TEST_F(OutfitInMatchTest, WhatIsBoughtAndEquippedIsWhatTheNextMatchPlays) {
    LaunchToLobby();
    RunSeconds(1);
    meta::Resources().AddResource(EResourceType::Gold, 50000, "test");
    auto& characters = Open<CharacterScreen>();
    characters.OnSelectCard(CardOf(characters, "farmer"));
    characters.BuyItem();
    auto& melee = Open<MeleeWeaponScreen>();
    melee.OnSelectCard(CardOf(melee, "mallet_oar"));
    melee.BuyItem();
    UI().Show<IMainMenuScreen>(/*instantly=*/true);
    Settle();

    PlayMatch("free_for_all");
    const CharacterData& player = *Hub().GameplayData().LocalUserCharacterData();
    EXPECT_EQ(player.characterId, "farmer");
    const auto& weapons = player.startCharacterData.repliciedWeapons;
    const auto mallet = std::ranges::find(weapons, std::string("mallet"), &RepliciedWeaponData::weaponId);
    ASSERT_NE(mallet, weapons.end());
    EXPECT_EQ(mallet->skinId, "mallet_oar");
}

} // namespace
} // namespace game
