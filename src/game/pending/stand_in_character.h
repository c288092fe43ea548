/*
 * Presents one character to the rest of the game through ICharacterHandler, by handing out the
 * parts that do the moving, aiming and inventory work. Health, armor and the dead flag are kept
 * here and are reached through Stats(). Damage, healing, death and revival each have a remote
 * call, so a change in that state can be passed between clients. Accessors that return a reference
 * dereference their part unchecked and may be used only once the parts are set, while those that
 * return a pointer can give null.
 */
#pragma once

#include "game/character/combat/api/aim_assist.h"
#include "game/character/combat/api/character_aiming.h"
#include "game/character/combat/api/character_camera.h"
#include "game/character/combat/api/emotion_manager.h"
#include "game/character/combat/api/kits_manager.h"
#include "game/character/combat/api/local_camera.h"
#include "game/character/combat/api/sticker_manager.h"
#include "game/character/combat/api/weapon_manager.h"
#include "game/character/combat/api/weapon_recoil.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/motion/ground/character_movement.h"
#include "game/character/motion/input/character_input_manager.h"
#include "game/character/motion/skydiving/character_skydiving.h"
#include "game/data/api/items_storage.h"
#include "game/match/api/training_bot_mover.h"
#include "game/pending/pending_building_system.h"
#include "game/pending/stand_in_animator.h"
#include "game/pending/stand_in_slots.h"
#include "platform/render/camera.h"
#include "platform/rooms/remote_call.h"

namespace game {

/// Holds a character's place in a match until there are real ones. It registers, carries its start items, dies when
/// told to and is revived, on every client; the player's also walks and fights, by keyboard and mouse.
class StandInCharacter final : public NetworkComponent, public ICharacterHandler, private ICharacterStats {
public:
    /// Null for a death without a killer.
    void Die(const game::CharacterData* killer);
    // The source may be null, and TryApplyDamage passes exactly that.
    void Damage(float damage, const game::CharacterData* source);
    float Health() const override { return m_health; }
    float Armor() const override { return m_armor; }

    int16_t Id() const override;
    int16_t InTeamId() const override;
    game::Team Team() const override;
    const std::string& NickName() const override { return m_nickName; }
    game::BotMode BotMode() const override { return m_botMode; }
    // A bot run by this client is a local actor but not the local user: its view is mine, yet its
    // bot mode is not Off. Code that reads keyboard and mouse must ask this and not IsLocalActor.
    bool IsLocalUser() const override { return IsLocalActor() && m_botMode == game::BotMode::Off; }
    bool IsLocalActor() const override { return View().IsMine(); }
    // Dereferences a pointer that starts out null, so it must not be called before m_config is
    // set.
    const CharacterConfig& Config() const override { return *m_config; }
    game::CharacterData* CharacterData() const override { return m_record; }

    Transform& Root() const override { return Object(); }
    platform::NetworkView& NetworkView() const override { return View(); }
    // The stats base is inherited privately, so the conversion works only inside the class. Other
    // code has to come through here to read stats or apply damage.
    ICharacterStats& Stats() override { return *this; }
    game::ItemsStorage& ItemsStorage() override { return m_storage; }
    CharacterMovement& Movement() override { return *m_movement; }
    CharacterSkydiving& Skydiving() override { return *m_skydiving; }
    ICharacterInputManager& InputManager() override { return *m_input; }
    ICharacterInventorySlots& InventorySlots() override { return *m_slots; }
    ICharacterAnimator& Animator() override { return *m_animator; }
    // One object plays both roles, so a call through either interface reaches the same
    // StandInAnimator. Only the event receivers below are separate members of it.
    IOverrideAnimatorController& OverrideAnimator() override { return *m_animator; }
    IAnimationEventsReceiver& BaseAnimationEventsReceiver() override { return m_animator->baseEvents; }
    IAnimationEventsReceiver& OverrideAnimationEventsReceiver() override { return m_animator->overrideEvents; }
    ICharacterCamera& CharacterCamera() override { return *m_camera; }
    ICharacterAiming& Aiming() override { return *m_aiming; }
    IWeaponManager& WeaponManager() override { return *m_weapons; }
    IWeaponRecoil& WeaponRecoil() override { return *m_recoil; }
    IKitsManager& KitsManager() override { return *m_kits; }
    // May be null in general, but StandInControls::Walk uses the result without a check, so the
    // local user's character must have one before its first update.
    IAimAssist* AimAssist() override { return m_assist; }
    IEmotionManager& EmotionManager() override { return *m_emotions; }
    IStickerManager& StickerManager() override { return *m_stickers; }
    IBuildingSystemManager* BuildingSystemManager() override { return &m_building; }
    ILocalCamera* LocalCamera() override { return m_localCamera; }
    game::TrainingBotMover* TrainingBotMover() override { return m_mover.get(); }
    // Parts that this character lacks are reported as null, so callers of these six must check
    // before use.
    ICharacterRagdoll* Ragdoll() override { return nullptr; }
    ICharacterDamageListener* DamageListener() override { return nullptr; }
    ILootDetector* LootDetector() override { return nullptr; }
    IAimDetector* AimDetector() override { return nullptr; }
    ICharacterFootStepsListener* FootStepsListener() override { return nullptr; }
    ICharacterBodyEffects* BodyEffects() override { return nullptr; }
    // Death does not count as destruction; whoever needs to know about it asks Stats().IsDead().
    bool IsDestroyed() const override { return false; }

    void Teleport(Vector3 position, Quaternion rotation) override;
    // The flag is ignored: true and false clear the storage alike.
    void ClearInventory(bool) override { m_storage.ClearStorage(); }

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void FixedStep() override;
    void FrameStep() override;
    void LateStep() override;
    void BindParts();
    void BindMotion();
    void UseRequestedItems();
    void RestoreStats();
    void OnDestroy() override;
    void OnPlayerLeftRoom(Player& player);

    bool IsDead() const override { return m_isDead; }
    // There is no stats config to give out, so callers have to cope with null.
    const CharacterStatsConfig* StatsConfig() const override { return nullptr; }
    // Only the amount is used; attacker, body part, weapon and source type are dropped. Damage is
    // called whatever the amount, and the result says only that it was positive: 12.5 gives true
    // and 0 gives false. It does not say that health went down.
    bool TryApplyDamage(float damage, ICharacterHandler*, CharacterDamageTagDetector, const WeaponConfig*,
                        DamageSourceType) override {
        Damage(damage, nullptr);
        return damage > 0;
    }
    bool TryRevive(bool restoreArmor, bool fromRPC) override;
    bool HealthIsFull() const override;
    bool ArmorIsFull() const override;
    bool TryAddHealth(float health, bool fromRPC, bool notifyWhenFull) override;
    bool TryAddArmor(float armor, bool fromRPC, bool notifyWhenFull) override;

    // The handlers are declared above the RemoteCall members because a template argument in a
    // member declaration can name only what has been declared before it.
    void OnDeathRPC(int32_t killerId);
    void OnReviveRPC();
    void OnDamageRPC(float damage, int32_t sourceId, const CallInfo& info);
    void OnHealRPC(float health, float armor);
    // Damage can originate on a client other than the owner's, hence From::Anyone and a handler
    // that also receives the CallInfo with the sender. The calls that heal, kill and revive are
    // left to the owner.
    RemoteCall<&StandInCharacter::OnDamageRPC> m_damage{this, "OnDamageRPC", From::Anyone};
    RemoteCall<&StandInCharacter::OnHealRPC> m_heal{this, "OnHealRPC", From::Owner};
    // Empty on purpose of the two calls bound below: pushes and pops that arrive under those names
    // have a receiver but leave the storage untouched. The parameters still give the shape of each
    // call, three bytes for a push and two for a pop.
    void IgnorePushRPC(uint8_t, uint8_t, uint8_t) {}
    void IgnorePopRPC(uint8_t, uint8_t) {}
    RemoteCall<&StandInCharacter::OnDeathRPC> m_death{this, "OnDeathRPC", From::Owner};
    RemoteCall<&StandInCharacter::OnReviveRPC> m_revive{this, "OnReviveRPC", From::Owner};
    RemoteCall<&StandInCharacter::IgnorePushRPC> m_push{this, "TryPushItemRPC", From::Owner};
    RemoteCall<&StandInCharacter::IgnorePopRPC> m_pop{this, "TryPopItemRPC", From::Owner};

    const CharacterConfig* m_config = nullptr;
    const CharacterCameraConfig* m_cameraConfig = nullptr;
    const CharacterAimingConfig* m_aimingConfig = nullptr;
    const CharacterMovementConfig* m_movementConfig = nullptr;
    const CharacterSkydivingConfig* m_skydivingConfig = nullptr;
    Ref<CharacterInputManager> m_input;
    Ref<CharacterMovement> m_movement;
    Ref<CharacterSkydiving> m_skydiving;
    Ref<StandInSlots> m_slots;
    Ref<StandInAnimator> m_animator;
    Ref<ICharacterCamera> m_camera;
    Ref<ICharacterAiming> m_aiming;
    Ref<IWeaponManager> m_weapons;
    Ref<IWeaponRecoil> m_recoil;
    Ref<IKitsManager> m_kits;
    Ref<IAimAssist> m_assist;
    Ref<IEmotionManager> m_emotions;
    Ref<IStickerManager> m_stickers;
    Ref<ILocalCamera> m_localCamera;

    Ref<game::CharacterData> m_record;
    // Storage and building system are held by value and so live exactly as long as the character.
    // That is why BuildingSystemManager() is never null.
    game::ItemsStorage m_storage;
    PendingBuildingSystem m_building;
    // Owned here and empty by default, in which case TrainingBotMover() returns null.
    std::unique_ptr<game::TrainingBotMover> m_mover;
    float m_health = 0;
    float m_armor = 0;
    std::string m_nickName;
    game::BotMode m_botMode = game::BotMode::Off;
    // Death is a flag of its own and is not derived from health: a new character has health 0 and
    // still counts as alive. Code that changes one must keep the other in step.
    bool m_isDead = false;
};

} // namespace game
