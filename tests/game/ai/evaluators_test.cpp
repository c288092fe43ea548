/*
 * Asks the planner's evaluators yes-or-no questions about facts the tests set by hand: the active
 * slot, the clip and reserve, the health left and the kits carried. Every check builds a fresh
 * evaluator, so what carries over from one check to the next is the state of the bot and its
 * character. The weapon and kit tests are therefore sequences, in which each step relies on what
 * the earlier ones left, and their steps cannot be reordered freely.
 */
#include "game/ai/bot_fixture.h"
#include "game/ai/planner/evaluators.h"
#include "game/character/combat/api/weapon_item.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/weapon_config.h"

namespace game {
namespace {

/// The evaluators of the bot's own things, over the duel bot, who holds a mallet and a plasma gun. The bot stops
/// thinking first, for its item brain would otherwise act on the very facts under test, switching weapons as they
/// change.
class EvaluatorsTest : public BotFixture {
protected:
    // The bot is unregistered only after a second of play, so whatever it did in that second
    // belongs to the starting state. The weapon and kit tests first set the slot or remove the
    // kits they depend on.
    EvaluatorsTest() {
        RunSeconds(1);
        Runner().AIUpdate().UnregisterBot(&Bot());
    }

    // The caller names the evaluator type and the argument types are deduced. Setup has to precede
    // Evaluate, since it ties the evaluator to the bot it judges.
    template <typename T, typename... Args>
    static bool Evaluate(Args... arguments) {
        T evaluator(arguments...);
        evaluator.Setup(Bot());
        return evaluator.Evaluate();
    }

    static CharacterHandler& Me() { return Body(BotRecord()); }

    // The wait lets the checks see the weapon after the switch. A failed assertion leaves only
    // this helper: the test is marked as failed but runs on.
    void Hold(int slot) {
        ASSERT_TRUE(Me().InventorySlots().TrySetActiveSlotOfIndex(slot));
        RunSeconds(0.7);
    }

    // Acts on the weapon in hand, so the gun must be held first. The reserve is counted apart and
    // stays as it was.
    static void EmptyClip() { Me().WeaponManager().CurrentWeapon()->ItemCounter()->AdditionalItemCounter.Set(0); }

    // Finds the ammunition through the config of the gun in hand, so it needs the gun held and
    // some reserve carried. The whole count is popped at once.
    static void DropReserve() {
        const auto& gun = *Me().WeaponManager().CurrentWeaponConfig()->As<RaycastWeaponConfig>();
        const ItemConfig* ammo = gun.reloadConfig->ammo;
        const ItemCounter* counter = Me().ItemsStorage().TryGetCounterOfItem(ammo);
        ASSERT_TRUE(counter);
        ASSERT_TRUE(Me().ItemsStorage().TryPopItem(ammo, counter->Count.Value()));
    }
};

TEST_F(EvaluatorsTest, AWeaponIsSwitchedFromMeleeToALoadedGunAndFromAGunWithNothingLeft) {
    Hold(1);
    EXPECT_TRUE(Evaluate<Evaluator_IH_CurrentWeaponIsFirearm>());
    EXPECT_FALSE(Evaluate<Evaluator_IH_NeedSwitchWeapon>()) << "a loaded gun in hand";

    Hold(0);
    EXPECT_TRUE(Evaluate<Evaluator_IH_CurrentWeaponIsMelee>());
    EXPECT_TRUE(Evaluate<Evaluator_IH_NeedSwitchWeapon>()) << "the gun with ammunition waits in its slot";

    Hold(1);
    EmptyClip();
    EXPECT_FALSE(Evaluate<Evaluator_IH_CurrentFirearmWeaponLoaded>());
    // With false the reserve counts as ammunition too; with true only the clip does.
    EXPECT_TRUE(Evaluate<Evaluator_IH_CurrentFirearmWeaponAmmoExists>(false));
    EXPECT_FALSE(Evaluate<Evaluator_IH_CurrentFirearmWeaponAmmoExists>(true)) << "nothing in the clip";
    EXPECT_FALSE(Evaluate<Evaluator_IH_NeedSwitchWeapon>()) << "the reserve reloads it";

    // The clip is already empty, so this leaves the gun useless though still carried: a firearm
    // exists, but none with ammunition.
    DropReserve();
    EXPECT_FALSE(Evaluate<Evaluator_IH_ExistsCurrentFirearmWeaponAmmoInInventory>());
    EXPECT_TRUE(Evaluate<Evaluator_IH_NeedSwitchWeapon>());
    EXPECT_TRUE(Evaluate<Evaluator_IH_ExistsFirearmWeaponInInventory>());
    EXPECT_FALSE(Evaluate<Evaluator_IH_ExistsFirearmWeaponInInventoryWithAmmo>());
}

TEST_F(EvaluatorsTest, AKitIsNeededAtTheThresholdItselfAndOnlyWhenCarried) {
    const ItemConfig* kit = Game::Config().entityLibary->TryGetItemConfigById("med_kit");
    // Kits from the start are removed, or the check for a bot without one would depend on its
    // loadout.
    if (const ItemCounter* carried = Me().ItemsStorage().TryGetCounterOfItem(kit))
        ASSERT_TRUE(Me().ItemsStorage().TryPopItem(kit, carried->Count.Value()));
    ICharacterStats& stats = Me().Stats();
    // A threshold may be drawn above the mode's whole health; the next kit's draw brings one within it.
    for (int draws = 0; draws < 100 && Bot().Memory().GetLowHealthValue() >= static_cast<int>(stats.Health()); ++draws)
        Bot().Memory().IncrementUsedMedKitCounter();
    // Health is only ever lowered below, so the threshold has to lie under it; if 100 draws gave
    // none that does, the next assertion ends the test.
    const int threshold = Bot().Memory().GetLowHealthValue();
    ASSERT_LT(threshold, static_cast<int>(stats.Health()));
    // Hits of at most 5, the last one cut to what remains above the threshold. Without armour, a
    // health of 52 and a threshold of 45 give hits of 5 and 2, which end on 45 exactly. Armour is
    // added to the sum because it has to be used up as well.
    while (stats.Armor() > 0 || stats.Health() > static_cast<float>(threshold))
        stats.TryApplyDamage(std::min(5.0f, stats.Armor() + stats.Health() - static_cast<float>(threshold)), nullptr,
                             CharacterDamageTagDetector::PlayerBodyChest, nullptr, DamageSourceType::Default);
    ASSERT_EQ(stats.Health(), static_cast<float>(threshold));
    EXPECT_TRUE(Evaluate<EvaluatorLowHealth>());
    EXPECT_FALSE(Evaluate<Evaluator_IH_NeedUseMedKit>()) << "no kit carried";

    // Health is unchanged since the last check, so the new answer comes from the kit alone.
    ASSERT_TRUE(Me().ItemsStorage().TryPushItem(kit, 1, 0));
    EXPECT_TRUE(Evaluate<Evaluator_IH_ExistsItemByCategoryInInventory>(EEntityCategory::MedKit));
    EXPECT_TRUE(Evaluate<Evaluator_IH_NeedUseMedKit>());
    // The hits have also taken the armour down to zero, so it is the missing kit that makes this
    // false.
    EXPECT_FALSE(Evaluate<Evaluator_IH_NeedUseArmorKit>()) << "no armour kit";
}

TEST_F(EvaluatorsTest, TheSkydiveStagesAndTheMatchFacts) {
    // The completed and waiting stages do not exclude each other: both hold for this bot, and only
    // the active one does not.
    EXPECT_TRUE(Evaluate<EvaluatorSkydiveCompletedStage>());
    EXPECT_FALSE(Evaluate<EvaluatorSkydiveActiveStage>());
    EXPECT_TRUE(Evaluate<EvaluatorSkydiveWaitStage>());
    EXPECT_TRUE(Evaluate<EvaluatorAlive>());
    EXPECT_FALSE(Evaluate<EvaluatorWarning>());
    EXPECT_FALSE(Evaluate<EvaluatorHasBuildingModuleForDestrUnderfoot>()) << "on the ground";
    EXPECT_FALSE(Evaluate<EvaluatorDetectedItemToGather>(false)) << "nothing seen or heard";
    EXPECT_FALSE(Evaluate<Evaluator_IH_FullItemByCategoryInInventory>(EEntityCategory::MedKit));
}

} // namespace
} // namespace game
