/*
 * Gives the rest of the game one object per character through which to reach its parts, and takes
 * in the network calls made for that character. Its fields fill in stages: components are found
 * and bound, then identity and record are read on the first frame, so what a caller may use
 * depends on how far the start has got. Parts handed out by reference must already be bound, while
 * those handed out by pointer can be null. The RemoteCall members lead network calls to the
 * private methods ending in RPC. CharacterInventory works back through the interface implemented
 * here, asking for the building mode, the current kit, the spawn points and the network view.
 */
#pragma once

#include "game/ai/brain/bot_ai.h"
#include "game/ai/perception/hearing_sensor.h"
#include "game/ai/perception/sight_sensor.h"
#include "game/character/combat/api/aim_assist.h"
#include "game/character/combat/api/character_aiming.h"
#include "game/character/combat/api/character_camera.h"
#include "game/character/combat/api/emotion_manager.h"
#include "game/character/combat/api/kits_manager.h"
#include "game/character/combat/api/local_camera.h"
#include "game/character/combat/api/sticker_manager.h"
#include "game/character/combat/api/weapon_manager.h"
#include "game/character/combat/api/weapon_recoil.h"
#include "game/character/core/api/character_body_effects.h"
#include "game/character/core/api/character_damage_listener.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_ragdoll.h"
#include "game/character/core/api/loot_detector.h"
#include "game/character/core/config/rig_points.h"
#include "game/character/core/inventory/character_inventory.h"
#include "game/character/core/stats/character_stats.h"
#include "game/character/motion/animation/animation_events_receiver.h"
#include "game/character/motion/animation/character_animator.h"
#include "game/character/motion/api/character_foot_steps_listener.h"
#include "game/character/motion/ground/character_movement.h"
#include "game/character/motion/input/character_input_manager.h"
#include "game/character/motion/skydiving/character_skydiving.h"
#include "game/data/api/game_object_data.h"
#include "game/match/api/training_bot_mover.h"
#include "game/world/building/building_system_manager.h"
#include "platform/animation/animator.h"
#include "platform/rooms/remote_call.h"

namespace game {

// The header names these two only inside a Ref and as a const reference parameter, so declarations
// are enough and their headers stay out of every file that includes this one.
class CountdownTimerNetwork;
struct KitUsingData;

/// The one component of every character: the local player's, each bot's and every remote copy. It binds the
/// character's components, reads its start data on the first frame, and from then on steps them in a fixed order.
class CharacterHandler final : public NetworkComponent, public ICharacterHandler {
public:
    // Identity comes with the start data. Before that the getters return the field defaults, 0 for
    // both ids, an unknown team and an empty name, so an id of 0 does not prove that the character
    // has been set up.
    int16_t Id() const override { return m_id; }
    int16_t InTeamId() const override { return m_inTeamId; }
    game::Team Team() const override { return m_team; }
    const std::string& NickName() const override { return m_nickName; }
    /// A bot is never the user's, which spares most askers the look at the room.
    bool IsLocalUser() const override { return m_parts.botMode == game::BotMode::Off && IsLocalActor(); }
    // Asks only who owns the network view, so it also holds for a bot run by this client. Use
    // IsLocalUser where the person at the screen is meant.
    bool IsLocalActor() const override { return View().IsMine(); }
    // Dereferences the authored pointer, which starts as null, so the config has to be assigned
    // before anything asks for it.
    const CharacterConfig& Config() const override { return *m_config; }
    // Null until the record is found, so a caller that can run before the first frame must test
    // it.
    game::CharacterData* CharacterData() const override { return m_characterData; }

    Transform& Root() const override { return Object(); }
    // DropAllItems spawns the pickups of a death here. Without an authored point they start from
    // the character's own transform.
    Transform& AroundHeadPoint() const override { return Or(m_aroundHeadPoint); }
    // ManualDropItem spawns here and takes the forward axis as the direction of the pickup, so
    // turning this anchor changes where dropped items go.
    Transform& ManualDropItemsAnchor() const override { return Or(m_manualDropItemsAnchor); }
    Transform& PelvisBone() const override { return Or(m_pelvisBone); }
    Transform& HeadBone() const override { return Or(m_headBone); }
    // Unlike the bones above, the rig points have no fallback: null means that the character has
    // none.
    const game::RigPoints* RigPoints() const override { return m_rigPoints; }
    const GameObjectData* ObjectData() const override { return &m_gameObjectData; }
    // The four audio sources are passed on as they were authored. A source left unset comes out as
    // null, and the caller must test it before playing.
    AudioSource* CharacterAudioSource1() const override { return m_characterAudioSource1; }
    AudioSource* CharacterAudioSource2() const override { return m_characterAudioSource2; }
    AudioSource* CharacterAudioSourcePickup() const override { return m_characterAudioSourcePickup; }
    AudioSource* CharacterAudioSourceEmotion() const override { return m_characterAudioSourceEmotion; }

    // CharacterInventory sends its pickup requests through this view when its client is not the
    // master.
    platform::NetworkView& NetworkView() const override { return View(); }
    // The reference getters from here on dereference their field without a test. A caller gets no
    // way to detect a missing part, so they may be used only once the components are found.
    CharacterStats& Stats() { return *m_stats; }
    // Exists from construction, so the reference is valid at once, but the inventory has no
    // config, and so no limits, until its Bind has run.
    CharacterInventory& Inventory() override { return *m_inventory; }
    // The same storage the inventory listens to: an item pushed or popped through this reference
    // also updates the weapon slots.
    game::ItemsStorage& ItemsStorage() override { return m_inventory->ItemsStorage(); }
    CharacterInventorySlots& InventorySlots() override { return m_inventory->Slots(); }
    CharacterMovement& Movement() { return *m_movement; }
    CharacterSkydiving& Skydiving() { return *m_skydiving; }
    CharacterInputManager& InputManager() { return *m_inputManager; }
    ICharacterAnimator& Animator() override { return *m_animator; }
    // Reached through the animator, so it needs m_animator to be bound even though it looks like a
    // part of its own.
    IOverrideAnimatorController& OverrideAnimator() override { return m_animator->OverrideAnimatorController(); }
    IAnimationEventsReceiver& BaseAnimationEventsReceiver() override { return *m_baseEvents; }
    IAnimationEventsReceiver& OverrideAnimationEventsReceiver() override { return *m_overrideEvents; }
    IWeaponRecoil& WeaponRecoil() override { return *m_weaponRecoil; }
    // The inventory asks this manager for the current kit before it puts a weapon in hand, so it
    // must be bound before weapons are pushed or replaced.
    IKitsManager& KitsManager() override { return *m_kitsManager; }
    IStickerManager& StickerManager() override { return *m_stickerManager; }
    IBuildingSystemManager* BuildingSystemManager() override { return m_buildingSystem.Get(); }
    ILocalCamera* LocalCamera() override { return m_localCamera; }
    // The handler keeps ownership. The pointer is null for a character without a mover and must
    // not be deleted or kept beyond the handler's life.
    game::TrainingBotMover* TrainingBotMover() override { return m_trainingBotMover.get(); }
    game::BotAI* BotAI() const { return m_botAI.get(); }
    // A bot's senses; null where the template lacks them, and the loot-box sensor for a static bot.
    game::SightSensor* SightSensor() const { return m_sightSensor.Get(); }
    game::HearingSensor* HearingSensor() const { return m_hearingSensor.Get(); }
    game::DamageSensor* DamageSensor() const { return m_damageSensor.Get(); }
    game::LootBoxSoundSensor* LootBoxSoundSensor() const { return m_lootBoxSoundSensor.get(); }
    ICharacterRagdoll* Ragdoll() override { return m_ragdoll; }
    ICharacterDamageListener* DamageListener() override { return m_damageListener; }
    ILootDetector* LootDetector() override { return m_lootDetector; }
    IAimDetector* AimDetector() override { return m_aimDetector; }
    ICharacterFootStepsListener* FootStepsListener() override { return m_footStepsListener; }
    ICharacterBodyEffects* BodyEffects() override { return m_bodyEffects; }
    // The string views own no text, so the filled vector must not outlive the strings they point
    // into.
    void CollectCarriedItemModels(std::vector<std::pair<std::string_view, const GameObject*>>& models) override;
    // Lets code that still holds the handler find out that the character is gone before it uses
    // the parts.
    bool IsDestroyed() const override { return m_isDestroyed; }

    void Teleport(Vector3 position, Quaternion rotation) override;
    void ClearInventory(bool spawnDropItems) override;
    /// A player's character handed to a bot, or back; nothing for a training bot or one without a bot brain.
    void SetBotMode(game::BotMode mode);
    void SetBuildingMode(bool enabled);

    void Describe(Fields& fields) override;

private:
    // Lets the point getters return a reference even when a point was not authored. The price is
    // that a missing head bone silently reads as the position of the character's root, not as an
    // error.
    Transform& Or(const Ref<Transform>& point) const { return point ? *point : Object(); }

    void OnCreate() override;
    void OnStart() override;
    void FrameStep() override;
    void LateStep() override;
    void FixedStep() override;
    void OnDisable() override;
    void OnDestroy() override;

    void FindComponents();
    void BindComponents();
    void SubscribeToMode();
    void SubscribeToParts();
    /// The first frame: identity, record, stats and the local user's camera.
    bool TryReadStartData();
    void FillStartCharacterData(const NetworkTable& table) const;
    void BindLocalUserCamera();
    void OnPostStart();
    void OnPostStartAI();
    /// Gives a bot's senses their character, before its brain is built.
    void BindSenses();
    bool IsStateValid() const;
    void NoteLatestState() const;
    void StepLocalCamera();

    void OnInputUpdated();
    void UseRequestedKits();
    void OnPreInputUpdated();
    void OnChangeSkydivingState(bool isSkydiving);
    void RestoreHeldItem();
    void OnEndSkydiving();
    void OnPreparingTimerStop();
    Sequence StartItems(bool isSkydiveMode);
    void OnStartUsingKit(const KitUsingData& use);
    // Source and weapon are pointers, so either can be null and needs a test, unlike the reference
    // that OnDamageFromSource receives.
    void OnDeath(ICharacterHandler* source, CharacterDamageTagDetector tag, const WeaponConfig* killerWeapon);
    void StartDeathEffect();
    void OnRevive();
    void OnDamageFromSource(ICharacterHandler& source, float damagePoints);
    void OnReplaceItemInStorage(ItemDataInStorage& oldItem, ItemDataInStorage& newItem);
    /// What the left-room sequence needs of a player who may be gone when it looks.
    struct LeftPlayer {
        // Plain values copied out of the player when it leaves, so nothing here points back into
        // the Player object.
        ActorNumber actor;
        bool isLocal;
        bool hadPauseScreenOpen;
        bool isPartyMember;

        static LeftPlayer Of(const Player& player);
    };

    void OnPlayerLeftRoom(Player& player);
    // Takes the record by value, because a sequence can go on after OnPlayerLeftRoom has returned,
    // when a reference to that method's local copy would dangle.
    Sequence LeftRoom(LeftPlayer player);
    bool IsKeptByBot(const LeftPlayer& player) const;
    void OnGraphicsUpdate();
    void OnChangeInsideBlueArea(bool inside);
    /// Building opens to the local player once the mode lets everybody loose.
    void EnableBuilding();
    void LeaveBuildingMode();
    void OnFallDamage(float damage);

    /// A copy that has not started, or never will, has no limits to hold items by.
    bool IsStorageBound() const { return m_inventory->Config() != nullptr; }

    void SetBuildingModeRPC(bool enable);
    // Must take the same arguments in the same order as the Call in
    // CharacterInventory::NetworkSpawnPickupItem: item, count, additional count, packed direction,
    // packed position, rotation and drop mode. The packed values are integers of 32 and 64 bits,
    // and swapping the two would convert without an error.
    void SpawnPickupOfDroppedItemRPC(uint8_t droppedItemConfigIdByte, uint8_t overrideItemAmount,
                                     uint8_t additionalItemCounter, int32_t anchorForward, int64_t anchorPosition,
                                     Quaternion anchorRotation, uint8_t dropMode);
    // Counts travel as bytes, so a sender has to stay within 255: a count of 300 cast to this type
    // would arrive as 44.
    void TryPushItemRPC(uint8_t itemConfigIdByte, uint8_t count, uint8_t additiveItemCount);
    // The old item comes first, then the new one. Both are plain bytes, so the compiler does not
    // notice a swap.
    void TryReplaceItemRPC(uint8_t oldItemConfigIdByte, uint8_t newItemConfigIdByte, uint8_t count,
                           uint8_t additiveItemCount);
    void TryPopItemRPC(uint8_t itemConfigIdByte, uint8_t count);
    void OnDamageFallingSFXRPC();
    /// The record of that number, if it is this character's own.
    game::CharacterData* OwnRecordOfNumber(uint8_t number) const;
    void OnDiedPlayerMessageRPC(uint8_t deathCharacterNumber, int64_t deathTimestamp, uint8_t damageDetectorTag);
    // The killed character's number precedes the killer's, and both have the same type, so the
    // order at the sending end has to be checked by eye.
    void OnKilledPlayerByPlayerMessageRPC(uint8_t killedCharacterNumber, uint8_t killerCharacterNumber,
                                          int64_t killTimestamp, uint8_t damageDetectorTag,
                                          uint8_t killerWeaponItemByteId);
    void OnStartUsingKitRPC(uint8_t kitItemCondigIdByte);
    void TrySetActiveSlotOfIndexRPC(uint8_t indexSlot);
    void SetActivePrevSlotRPC();
    void SetActiveNextSlotRPC();
    void AddArmorRPC(float armor);
    void AddHealthRPC(float health);

    // Every call comes from whoever controls the character at that moment; anything else is dropped.
    RemoteCall<&CharacterHandler::SetBuildingModeRPC> m_setBuildingModeCall{this, "SetBuildingModeRPC", From::Owner};
    // The receiving end of the request that NetworkSpawnPickupItem sends to the master under
    // k_SpawnPickupOfDroppedItemRPC. Like its neighbours it is given this, so the handler must
    // keep its address for as long as it lives.
    RemoteCall<&CharacterHandler::SpawnPickupOfDroppedItemRPC> m_spawnPickupCall{this, "SpawnPickupOfDroppedItemRPC",
                                                                                 From::Owner};
    RemoteCall<&CharacterHandler::TryPushItemRPC> m_pushCall{this, "TryPushItemRPC", From::Owner};
    RemoteCall<&CharacterHandler::TryReplaceItemRPC> m_replaceCall{this, "TryReplaceItemRPC", From::Owner};
    RemoteCall<&CharacterHandler::TryPopItemRPC> m_popCall{this, "TryPopItemRPC", From::Owner};
    RemoteCall<&CharacterHandler::OnDamageFallingSFXRPC> m_fallingCall{this, "OnDamageFallingSFXRPC", From::Owner};
    RemoteCall<&CharacterHandler::OnDiedPlayerMessageRPC> m_diedCall{this, "OnDiedPlayerMessageRPC", From::Owner};
    RemoteCall<&CharacterHandler::OnKilledPlayerByPlayerMessageRPC> m_killedCall{
        this, "OnKilledPlayerByPlayerMessageRPC", From::Owner};
    RemoteCall<&CharacterHandler::OnStartUsingKitRPC> m_kitCall{this, "OnStartUsingKitRPC", From::Owner};
    RemoteCall<&CharacterHandler::TrySetActiveSlotOfIndexRPC> m_slotCall{this, "TrySetActiveSlotOfIndexRPC",
                                                                         From::Owner};
    RemoteCall<&CharacterHandler::SetActivePrevSlotRPC> m_prevSlotCall{this, "SetActivePrevSlotRPC", From::Owner};
    RemoteCall<&CharacterHandler::SetActiveNextSlotRPC> m_nextSlotCall{this, "SetActiveNextSlotRPC", From::Owner};
    RemoteCall<&CharacterHandler::AddArmorRPC> m_armorCall{this, "AddArmorRPC", From::Owner};
    RemoteCall<&CharacterHandler::AddHealthRPC> m_healthCall{this, "AddHealthRPC", From::Owner};

    // Authored.
    const CharacterConfig* m_config = nullptr;
    // The points and bones below may stay unset where their getter goes through Or, which then
    // gives the character's own transform.
    Ref<Transform> m_aroundHeadPoint;
    Ref<Transform> m_pelvisBone;
    Ref<Transform> m_headBone;
    Ref<Transform> m_dropItemsAnchor;
    Ref<Transform> m_manualDropItemsAnchor;
    Ref<AudioSource> m_characterAudioSource1;
    Ref<AudioSource> m_characterAudioSource2;
    Ref<AudioSource> m_characterAudioSourcePickup;
    Ref<AudioSource> m_characterAudioSourceEmotion;
    // Sets only the category; the other members keep the defaults of their type.
    GameObjectData m_gameObjectData{.category = EGameObjectCategory::Character};

    // Found on the character object; those of the body may be absent.
    Ref<CharacterStats> m_stats;
    Ref<CharacterInputManager> m_inputManager;
    Ref<CharacterMovement> m_movement;
    Ref<CharacterSkydiving> m_skydiving;
    Ref<CharacterAnimator> m_animator;
    // The two receivers share one type, so binding them the wrong way round would still compile
    // and would send the events of one animator layer to listeners of the other.
    Ref<AnimationEventsReceiver> m_baseEvents;
    Ref<AnimationEventsReceiver> m_overrideEvents;
    Ref<IWeaponRecoil> m_weaponRecoil;
    Ref<IKitsManager> m_kitsManager;
    Ref<IStickerManager> m_stickerManager;
    Ref<IAimDetector> m_aimDetector;
    Ref<ICharacterRagdoll> m_ragdoll;
    Ref<ICharacterDamageListener> m_damageListener;
    Ref<ILootDetector> m_lootDetector;
    Ref<ICharacterFootStepsListener> m_footStepsListener;
    Ref<ICharacterBodyEffects> m_bodyEffects;
    Ref<game::RigPoints> m_rigPoints;
    Ref<ILocalCamera> m_localCamera;
    // Held as the concrete class while the getter returns the interface, so only code inside the
    // handler sees the full type.
    Ref<game::BuildingSystemManager> m_buildingSystem;
    Ref<game::SightSensor> m_sightSensor;
    Ref<game::HearingSensor> m_hearingSensor;
    Ref<game::DamageSensor> m_damageSensor;

    // Made for the character's lifetime.
    std::unique_ptr<CharacterInventory> m_inventory = std::make_unique<CharacterInventory>();
    // Members are destroyed in reverse order of declaration, so the mover, the brain and this
    // sensor go before the inventory. Moving these lines changes that order.
    std::unique_ptr<game::LootBoxSoundSensor> m_lootBoxSoundSensor;
    std::unique_ptr<game::BotAI> m_botAI;
    std::unique_ptr<game::TrainingBotMover> m_trainingBotMover;
    Ref<CountdownTimerNetwork> m_preparingTimer;

    Ref<game::CharacterData> m_characterData;
    std::string m_nickName;
    game::Team m_team = game::Team::Unknown;
    int16_t m_id = 0;
    int16_t m_inTeamId = 0;
    // An index, with -1 for no clip played yet, since no clip can have that index.
    int m_lastPlayedFallingClip = -1;
    bool m_isDestroyed = false;
    bool m_isStarted = false;
};

} // namespace game
