#include "game/match/online_deathmatch.h"

namespace game {
namespace {

/// The calls that reach this client's copy of the master's character, and those that the master has no right to.
class RemoteCallsTest : public OnlineDeathmatch {
protected:
    RemoteCallsTest() : m_view(BeginWithoutBots()) {}

    static CharacterData& Other() { return *Enemies()[0]; }

    static uint8_t ByteOf(std::string_view itemId) {
        const ItemConfig* item = Game::Config().entityLibary->TryGetItemConfigById(itemId);
        return *Game::Config().idPackerConfig->TryGetIdByteFromItemConfig(item);
    }

    void Push(std::string_view itemId) {
        m_master.Call(m_view, "TryPushItemRPC", {ByteOf(itemId), uint8_t{1}, uint8_t{0}});
        RunSeconds(0.2);
    }

    static int SlotOf(const CharacterData& character) {
        return Body(character).InventorySlots().IndexOfCurrentActiveSlot.Value();
    }

    static void Hurt(const CharacterData& character, float damage) {
        Body(character).Stats().TryApplyDamage(damage, nullptr, CharacterDamageTagDetector::PlayerBodyChest, nullptr,
                                               DamageSourceType::Default);
    }

    ViewId m_view;
};

TEST_F(RemoteCallsTest, TheOwnersChoiceOfSlotReachesItsCopy) {
    Push("rifle");
    Push("smg");
    EXPECT_EQ(Body(Other()).InventorySlots().SlotsItems().size(), 2u);
    EXPECT_EQ(SlotOf(Other()), 1);

    m_master.Call(m_view, "TrySetActiveSlotOfIndexRPC", {uint8_t{255}});
    RunSeconds(0.2);
    EXPECT_EQ(SlotOf(Other()), k_noSlot);
    m_master.Call(m_view, "SetActivePrevSlotRPC");
    RunSeconds(0.2);
    EXPECT_EQ(SlotOf(Other()), 0);
    m_master.Call(m_view, "SetActiveNextSlotRPC");
    RunSeconds(0.2);
    EXPECT_EQ(SlotOf(Other()), 1);
}

TEST_F(RemoteCallsTest, HealingFromTheOwnerCountsOnlyWhenItIsARealAmount) {
    Hurt(Other(), 30);
    const float hurt = Body(Other()).Stats().Health() + Body(Other()).Stats().Armor();
    for (const float amount : {std::numeric_limits<float>::quiet_NaN(), -50.0f})
        m_master.Call(m_view, "AddHealthRPC", {amount});
    RunSeconds(0.2);
    EXPECT_EQ(Body(Other()).Stats().Health() + Body(Other()).Stats().Armor(), hurt);
    m_master.Call(m_view, "AddArmorRPC", {10.0f});
    RunSeconds(0.2);
    EXPECT_EQ(Body(Other()).Stats().Health() + Body(Other()).Stats().Armor(), hurt + 10);
}

TEST_F(RemoteCallsTest, AClientCannotSpeakForACharacterThatItDoesNotControl) {
    const ViewId mine = Body(Local()).NetworkView().Id();
    Hurt(Local(), 40);
    RunSeconds(0.2);
    const float health = Body(Local()).Stats().Health();
    const int slot = SlotOf(Local());
    const auto myNumber = static_cast<uint8_t>(Local().id);

    m_master.Call(mine, "TrySetActiveSlotOfIndexRPC", {uint8_t{255}});
    m_master.Call(mine, "AddHealthRPC", {20.0f});
    m_master.Call(mine, "OnDeathCharacterRPC", {myNumber, uint8_t{255}, uint8_t{1}, uint8_t{0}});
    m_master.Call(mine, "OnReviveRPC", {true});
    RunSeconds(0.3);
    EXPECT_EQ(SlotOf(Local()), slot);
    EXPECT_EQ(Body(Local()).Stats().Health(), health);
    EXPECT_FALSE(Body(Local()).Stats().IsDead());
}

TEST_F(RemoteCallsTest, ACharacterWhoseOwnerIsLostIsHandedToABotOnce) {
    std::vector<BotMode> changes;
    Body(Other()).OnBotModeChangedEvent.Add(this, [&](ICharacterHandler&, BotMode mode) { changes.push_back(mode); });
    Server().SetReachable(false);
    RunSeconds(12);
    EXPECT_THAT(changes, testing::ElementsAre(BotMode::Dynamic));
    EXPECT_TRUE(Body(Other()).IsLocalActor());
}

} // namespace
} // namespace game
