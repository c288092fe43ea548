#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/core/network/id_packer_config.h"
#include "game/data/api/character_data.h"
#include "game/data/api/gameplay_data.h"
#include "game/meta/shortcuts.h"
#include "game/profile/api/user_profile.h"
#include "game/support/player_test.h"
#include "game/ui/collection/character_screen.h"
#include "game/ui/collection/emotion_screen.h"
#include "game/ui/collection/firearm_screen.h"
#include "game/ui/collection/gadget_screen.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/hud/emotions/emotions_menu.h"
#include "game/ui/hud/emotions/emotions_radial_screen.h"
#include "game/ui/match/api/match_screens.h"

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

    static ItemCard& CardOf(OutfitScreen& screen, std::string_view id) {
        ItemCard* card = nullptr;
        screen.Object().ForEachObject([&](GameObject& object) {
            if (auto* found = object.Find<ItemCard>(); found && found->Item() && found->Item()->entityId == id)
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

TEST_F(OutfitInMatchTest, ARifleSkinAGliderAndAnEmoteChosenInTheCollectionGoIntoTheNextMatch) {
    LaunchToLobby();
    RunSeconds(1);
    meta::Resources().AddResource(EResourceType::Gold, 100000, "test");
    auto& firearms = Open<FirearmWeaponScreen>();
    firearms.OnSelectCard(CardOf(firearms, "rifle_dune"));
    firearms.BuyItem();
    auto& gliders = Open<FlyGadgetScreen>();
    gliders.OnSelectCard(CardOf(gliders, "glider_parasol"));
    gliders.BuyItem();
    auto& emotes = Open<EmotionScreen>();
    emotes.OnSelectCard(CardOf(emotes, "e_clap"));
    emotes.BuyItem();
    // Equipping an emote opens the wheel; a tap on a slot puts it there.
    emotes.EquipSelected();
    RunSeconds(0.5);
    auto& wheel = dynamic_cast<EmotionsRadialScreen&>(UI().ComponentOf<IEmotionsRadialScreen>());
    ASSERT_FALSE(wheel.Sectors().empty());
    wheel.EquipItem(*wheel.Sectors()[0]);
    RunSeconds(2);
    ASSERT_FALSE(Profile().EquippedEmotions.Value().emotionsIds.empty());
    EXPECT_EQ(Profile().EquippedEmotions.Value().emotionsIds[0], "e_clap");
    UI().Show<IMainMenuScreen>(/*instantly=*/true);
    Settle();

    PlayMatch("practice");
    const CharacterData& player = *Hub().GameplayData().LocalUserCharacterData();
    const auto& weapons = player.startCharacterData.repliciedWeapons;
    const auto rifle = std::ranges::find(weapons, std::string("rifle"), &RepliciedWeaponData::weaponId);
    ASSERT_NE(rifle, weapons.end());
    EXPECT_EQ(rifle->skinId, "rifle_dune");
    const ItemConfig* glider = Game::Config().idPackerConfig->TryGetItemConfigFromIdByte(
        player.startCharacterData.currentSkydiveGadgetSkinIdByte);
    ASSERT_NE(glider, nullptr);
    EXPECT_EQ(glider->entityId, "glider_parasol");
    RunSeconds(1);
    auto* menu = UI().ComponentOf<IHUDScreen>().Object().FindInDescendants<EmotionsMenuDisplay>(Inactive::Include);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->Object().IsActiveInHierarchy());
    ASSERT_FALSE(menu->MenuOptions().empty());
    ASSERT_NE(menu->MenuOptions()[0]->SelfItemConfig(), nullptr);
    EXPECT_EQ(menu->MenuOptions()[0]->SelfItemConfig()->entityId, "e_clap");
}

} // namespace
} // namespace game
