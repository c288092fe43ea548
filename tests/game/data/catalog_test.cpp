/*
 * Checks the item catalog once play has begun: lookups by id and by packed byte, the skin an owner
 * gets, the draw of rewards, and the numbers behind damage and spread. The fixture's constructor
 * starts play, so each test body goes straight to the catalog and its assets.
 */
#include "game/core/network/id_packer_config.h"
#include "game/data/api/character_data.h"
#include "game/support/player_test.h"

namespace game {
namespace {

class CatalogTest : public PlayerTest {
protected:
    CatalogTest() { Play(); }
};

TEST_F(CatalogTest, EveryItemTravelsAsAByteAndIsFoundByItsId) {
    Catalog().Validate();
    IIdPackerConfig& packer = *Game::Config().idPackerConfig;
    for (const ItemConfig* item : Catalog().allItemsConfigs) {
        // An item without a byte falls back to 0 and decodes to whatever 0 maps to, so the
        // comparison fails unless it is that very item.
        EXPECT_EQ(packer.TryGetItemConfigFromIdByte(packer.TryGetIdByteFromItemConfig(item).value_or(0)), item);
        EXPECT_EQ(Catalog().TryGetItemConfigById(item->entityId, false), item);
    }
    EXPECT_TRUE(Catalog().TryGetItemConfigById("scout"));
    EXPECT_FALSE(Catalog().TryGetItemConfigById("scout", false));
    EXPECT_FALSE(Catalog().TryGetWeaponConfigById(""));
}

TEST_F(CatalogTest, ACharacterCarriesTheSkinThatItsOwnerNamed) {
    const auto& rifle = *Item("rifle").As<WeaponConfig>();
    const auto& dune = *Item("rifle_dune").As<WeaponConfig>();
    EXPECT_EQ(rifle.Skins().front(), &rifle);
    EXPECT_THAT(dune.Skins(), testing::ElementsAre(&dune));

    CharacterData owner;
    EXPECT_EQ(&Catalog().GetCurrentWeaponSkinItemByOwner(owner, dune), &rifle);
    owner.startCharacterData.repliciedWeapons = {{"rifle", "rifle_glacier"}};
    EXPECT_EQ(&Catalog().GetCurrentWeaponSkinItemByOwner(owner, dune), &Item("rifle_glacier"));
    // A skin of another weapon is not applied: the base rifle comes back and one error is raised.
    owner.startCharacterData.repliciedWeapons = {{"rifle", "smg_moss"}};
    EXPECT_EQ(&Catalog().GetCurrentWeaponSkinItemByOwner(owner, rifle), &rifle);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(CatalogTest, RewardsAreTheUnlockedItemsThatAreNotOwnedEachOnce) {
    IdList picked;
    // Each draw adds its item to the list that the next draw excludes, so the loop ends once
    // nothing is left.
    while (Catalog().TryGetNotOpenedRandomUnlockedItemByRarity(ERarityType::Common, &picked, 40, true)) {
    }
    EXPECT_THAT(picked, testing::ElementsAre("e_clap", "sticker_gull", "farmer", "mallet_oar", "rifle_dune"));
    EXPECT_FALSE(Catalog().TryGetOpenedRandomUnlockedItemByRarity(ERarityType::Common, nullptr, 0));
}

TEST_F(CatalogTest, DamageAndSpreadFollowTheWeaponsNumbers) {
    RaycastWeaponConfig gun;
    gun.damageDropFromDistanceEnabled = true;
    // The share at 27.5 is halfway between 1 and 0.2, and from 40 on it stays at 0.2.
    for (const auto& [distance, share] : {std::pair(10.0f, 1.0f), {27.5f, 0.6f}, {40, 0.2f}, {100, 0.2f}})
        EXPECT_NEAR(gun.DamageShareAt(distance), share, 1e-5);
    for (int shot = 0; shot < 100; ++shot)
        EXPECT_GE(gun.WithRandomError(1.5f), 1);
    const auto& spread = RequireAsset<DispersionConfig>("bullet_spread");
    EXPECT_EQ(spread.BulletOffset(0, 200), spread.BulletOffset(0, 31));
    EXPECT_EQ(spread.PelletOffset(3, 0, 9), Vector2(0, 0));
}

} // namespace
} // namespace game
