#include "game/character/core/damage/character_damage_listener.h"
#include "game/character/core/item_bytes.h"
#include "game/match/online_deathmatch.h"

namespace game {
namespace {

/// A deathmatch against another client, which is the master and may play the cheat.
class DamageSenders : public OnlineDeathmatch {
protected:
    DamageSenders() : m_theirs(BeginWithoutBots()) {}

    static CharacterHandler& Mine() { return Body(Local()); }
    static CharacterHandler& Theirs() { return Body(*Enemies().at(0)); }
    static float Toughness(CharacterHandler& body) { return body.Stats().Health() + body.Stats().Armor(); }

    /// A hit on the chest, as the message carries it.
    static NetworkArray Hit(float damage, int16_t shooter, uint8_t detectorId = 1) {
        return {damage, uint8_t(shooter), int64_t{0}, int32_t{0}, int64_t{0}, detectorId, uint8_t{0}, uint8_t{0}};
    }

    ViewId m_theirs;
};

TEST_F(DamageSenders, AHitCountsOnlyFromWhoeverControlsTheShooter) {
    const ViewId mine = Mine().View().Id();
    const float before = Toughness(Mine());
    m_master.Call(mine, CharacterDamageListener::k_TryApplyDamagePlayerFromSourceRPC, Hit(10, Theirs().Id()));
    RunFrames(10);
    EXPECT_EQ(before - Toughness(Mine()), 10);

    // Their character shot by mine, as they claim, and a part that no character has.
    const float theirsBefore = Toughness(Theirs());
    m_master.Call(m_theirs, CharacterDamageListener::k_TryApplyDamagePlayerFromSourceRPC, Hit(10, Mine().Id()));
    m_master.Call(mine, CharacterDamageListener::k_TryApplyDamagePlayerFromSourceRPC, Hit(10, Theirs().Id(), 200));
    RunFrames(10);
    EXPECT_EQ(Toughness(Theirs()), theirsBefore);
    EXPECT_EQ(before - Toughness(Mine()), 10);
}

TEST_F(DamageSenders, DamageWithoutAShooterCountsOnlyFromTheVictimsController) {
    const float before = Toughness(Mine());
    const float theirsBefore = Toughness(Theirs());
    m_master.Call(Mine().View().Id(), CharacterDamageListener::k_TryApplyDamagePlayerRPC, {20.0f, uint8_t{0}});
    m_master.Call(m_theirs, CharacterDamageListener::k_TryApplyDamagePlayerRPC, {20.0f, uint8_t{0}});
    RunFrames(10);
    EXPECT_EQ(Toughness(Mine()), before);
    EXPECT_EQ(theirsBefore - Toughness(Theirs()), 20);
}

TEST_F(DamageSenders, AHitNamingACharacterThatIsGoneWithNoKnownControllerIsDropped) {
    // The record of a character that is gone keeps no controller, so nobody can prove that they fired.
    CharacterData& theirs = *Enemies().at(0);
    m_master.Destroy(m_theirs);
    RunFrames(10);
    ASSERT_FALSE(theirs.characterHandler);
    ASSERT_FALSE(theirs.owner);
    const float before = Toughness(Mine());
    m_master.Call(Mine().View().Id(), CharacterDamageListener::k_TryApplyDamagePlayerFromSourceRPC, Hit(10, theirs.id));
    RunFrames(10);
    EXPECT_EQ(Toughness(Mine()), before);
}

TEST_F(DamageSenders, ADeathIsTakenOnlyFromTheViewOfTheCharacterThatDied) {
    const auto chest = static_cast<uint8_t>(CharacterDamageTagDetector::PlayerBodyChest);
    const auto mine = static_cast<uint8_t>(Local().id);
    // Their own character's view, telling of the death of mine, with a killer and without.
    m_master.Call(m_theirs, "OnKilledPlayerByPlayerMessageRPC", {mine, k_mastersId, int64_t{0}, chest, k_noItemByte});
    m_master.Call(m_theirs, "OnDiedPlayerMessageRPC", {mine, int64_t{0}, chest});
    RunFrames(10);
    EXPECT_FALSE(Local().isDead);
    EXPECT_EQ(Local().Deaths.Value(), 0);
    EXPECT_EQ(Enemies().at(0)->Kills.Value(), 0);

    KillMastersCharacter(m_theirs);
    RunFrames(10);
    EXPECT_TRUE(Enemies().at(0)->isDead);
    EXPECT_EQ(Enemies().at(0)->Deaths.Value(), 1);
}

} // namespace
} // namespace game
