/*
 * The tests play the network peer that owns the other character and check what its local copy does
 * with the calls it receives. A test arms the copy, lines the player up in its sights and sends
 * fire or reload calls through the scripted master. It then compares the copy's weapon state, the
 * player's toughness and the calls this client sent out. The order matters: sights can only be
 * checked once a weapon is held, because the check uses that weapon's damage layers.
 */
#include "game/character/combat/holder.h"
#include "game/core/network/encoders.h"
#include "game/data/api/entity_libary_config.h"
#include "game/match/online_deathmatch.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

/// The other player's character is a copy here: it fires only when its owner says so.
class RemoteCombat : public OnlineDeathmatch {
protected:
    // The view id of the match's start is kept, because OwnerSays addresses its calls to it.
    RemoteCombat() : m_view(BeginWithoutBots()) {}

    static CharacterHandler& Me() { return Body(Local()); }
    static CharacterHandler& Copy() { return Body(*Enemies()[0]); }
    static float Toughness(CharacterHandler& body) { return body.Stats().Health() + body.Stats().Armor(); }
    static const ItemConfig* Item(std::string_view id) { return Game::Config().entityLibary->TryGetItemConfigById(id); }
    // The rounds in the clip are the weapon item's additional counter, the value ArmCopy hands
    // over as its last argument.
    static int CopysClip() {
        return Copy().WeaponManager().CurrentWeapon()->ItemCounter()->AdditionalItemCounter.Value();
    }

    /// The test hands the copy its items, as the owner's storage messages would.
    void ArmCopy(std::string_view weapon, int rounds) {
        ASSERT_TRUE(Copy().ItemsStorage().TryPushItem(Item(weapon), 1, rounds));
        ASSERT_TRUE(Copy().ItemsStorage().TryPushItem(Item("ammo_bullets"), 30, 0));
        // Gives the weapon time to be drawn; the checks after it make sure it is in hand and
        // ready, so a later call is not dropped for that reason.
        RunSeconds(1);
        ASSERT_EQ(Copy().WeaponManager().CurrentWeaponConfig(), Item(weapon));
        ASSERT_FALSE(Copy().WeaponManager().CurrentWeapon()->IsEquipingProcessing());
    }

    /// The copy stands where the player did, and the player that far along its sight line.
    void StandInTheCopysSights(float distance) {
        Copy().Teleport(Me().Root().Position(), Copy().Root().Rotation());
        // The camera has to follow the teleported body before its position is read.
        RunFrames(1);
        const ICharacterCamera& camera = Copy().CharacterCamera();
        const Transform& eye = camera.CompCameraTransform();
        // The line starts ahead of the eye, and `distance` counts from that start, not from the
        // eye.
        const Ray sight{eye.Position() + eye.Forward() * (camera.CorrectedForwardDistance() + 0.4f), eye.Forward()};
        // Only the horizontal place comes from the sight line; the height is the copy's own, so
        // both stand on the same level.
        Me().Teleport((sight.origin + sight.direction * distance).WithY(Copy().Root().Position().y),
                      Me().Root().Rotation());
        RunFrames(2);
        // Proves that a shot along this line would meet the player first. Without it, unchanged
        // health could just mean a miss.
        const auto hit =
            Service<Physics>().Raycast(sight, 2 * distance, Copy().WeaponManager().CurrentWeaponConfig()->damageLayers);
        ASSERT_TRUE(hit && hit->collider->Object().IsWithin(Me().Root()));
    }

    /// A copy's hit must not send damage of its own: the owner's client sends it once for all.
    int DamageSentFromHere() const {
        return static_cast<int>(std::ranges::count_if(m_master.calls, [](const ScriptedPeer::HeardCall& call) {
            return call.name == "TryApplyDamagePlayerFromSourceRPC" || call.name == "TryApplyDamagePlayerRPC";
        }));
    }

    // Three frames let the call arrive and act before the test looks.
    void OwnerSays(std::string_view call, const NetworkArray& arguments = {}) {
        m_master.Call(m_view, call, arguments);
        RunFrames(3);
    }

    ViewId m_view;
};

TEST_F(RemoteCombat, AReplayedShotSpendsTheCopysRoundButDoesNoDamage) {
    ArmCopy("rifle", 30);
    StandInTheCopysSights(6);
    const float before = Toughness(Me());
    const int64_t fireData = ExtensionNumbers::EncodeFireData({.indexDispersion = 3, .seedGroup = 7});
    for (int shot = 0; shot < 3; ++shot)
        OwnerSays("ApplyFireWeaponRPC", {ExtensionVector3::EncodeDirection(Vector3::Forward()), fireData});
    // Three replayed shots take the clip from 30 to 27, one round each.
    EXPECT_EQ(CopysClip(), 27);
    EXPECT_EQ(Toughness(Me()), before);
    EXPECT_EQ(DamageSentFromHere(), 0);

    OwnerSays("ReloadWeaponRPC");
    EXPECT_TRUE(Copy().WeaponManager().CurrentWeaponFirearm()->IsReloading());
    ASSERT_TRUE(RunUntil([] { return !Copy().WeaponManager().CurrentWeaponFirearm()->IsReloading(); }, 3));
    // The missing 3 rounds come from the 30 bullets ArmCopy put in store, so the clip is full
    // again.
    EXPECT_EQ(CopysClip(), 30);
}

TEST_F(RemoteCombat, AReplayedSwingHitsNothingAndAShotForAnotherKindIsIgnored) {
    ArmCopy("mallet", 0);
    StandInTheCopysSights(0.8f);
    const float before = Toughness(Me());
    // A call meant for firearms reaches a copy that holds a mallet and must not start a swing.
    OwnerSays("ApplyFireWeaponRPC", {ExtensionVector3::EncodeDirection(Vector3::Forward()), int64_t{0}});
    EXPECT_FALSE(Copy().WeaponManager().CurrentWeapon()->IsFiring());

    // The mallet's own call carries just a direction, without fire data, and does start the swing.
    OwnerSays("ApplyFireTHMWeaponRPC", {ExtensionVector3::EncodeDirection(Vector3::Forward())});
    EXPECT_TRUE(Copy().WeaponManager().CurrentWeapon()->IsFiring());
    RunSeconds(1.5);
    EXPECT_FALSE(Copy().WeaponManager().CurrentWeapon()->IsFiring()) << "the swing ran to its end";
    EXPECT_EQ(Toughness(Me()), before);
    EXPECT_EQ(DamageSentFromHere(), 0);
}

} // namespace
} // namespace game
