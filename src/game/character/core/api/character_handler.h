#pragma once

#include "game/character/core/api/character_stats.h"
#include "game/core/values/observable_value.h"
#include "game/multiplayer/api/team.h"

namespace platform {
class AudioSource;
class NetworkView;
} // namespace platform

namespace game {

class IAimAssist;
class IAimDetector;
class ICharacterBodyEffects;
class ICharacterDamageListener;
class ICharacterFootStepsListener;
class ICharacterRagdoll;
class ILootDetector;
class IBuildingSystemManager;
class ICharacterAiming;
class ICharacterAnimator;
class ICharacterCamera;
class ICharacterInputManager;
class ICharacterInventory;
class ICharacterInventorySlots;
class ICharacterMovement;
class ICharacterSkydiving;
class IEmotionManager;
class IKitsManager;
class IStickerManager;
class ILocalCamera;
class IOverrideAnimatorController;
class IWeaponManager;
class IWeaponRecoil;
class ItemsStorage;
class TrainingBotMover;
struct CharacterConfig;
class RigPoints;
struct CharacterData;
struct GameObjectData;
struct IAnimationEventsReceiver;

/// A character, as the rest of the game sees it. Keep one through a `Ref`.
class ICharacterHandler {
public:
    /// Its player has left the room, and no bot takes over.
    Event<ICharacterHandler&> OnLeftRoomEvent;
    Event<ICharacterHandler&> OnDestroyEvent;
    Event<ICharacterHandler&, game::BotMode> OnBotModeChangedEvent;
    /// At the end of each frame step.
    Event<ICharacterHandler&> OnPostUpdateEvent;

    /// From when the body has dissolved until the revive.
    ObservableValue<bool> DeadBodyIsHidden;
    ObservableValue<bool> InsideBlueArea;
    ObservableValue<bool> BuildingMode;

    virtual ~ICharacterHandler() = default;

    virtual int16_t Id() const = 0;
    virtual int16_t InTeamId() const = 0;
    virtual game::Team Team() const = 0;
    virtual const std::string& NickName() const = 0;
    game::BotMode BotMode() const { return m_parts.botMode; }
    bool IsDynamicBot() const { return BotMode() == game::BotMode::Dynamic; }
    virtual bool IsLocalUser() const = 0;
    /// This client drives it: the user's own character, or one of its bots.
    virtual bool IsLocalActor() const = 0;
    virtual const CharacterConfig& Config() const = 0;
    /// Null until the character has started.
    virtual game::CharacterData* CharacterData() const = 0;

    virtual Transform& Root() const = 0;
    // The body's points; each is the root where the template names none.
    virtual Transform& AroundHeadPoint() const = 0;
    virtual Transform& ManualDropItemsAnchor() const = 0;
    virtual Transform& PelvisBone() const = 0;
    virtual Transform& HeadBone() const = 0;
    // Null where the template lacks them.
    virtual const game::RigPoints* RigPoints() const = 0;
    virtual const GameObjectData* ObjectData() const = 0;
    virtual AudioSource* CharacterAudioSource1() const = 0;
    virtual AudioSource* CharacterAudioSource2() const = 0;
    virtual AudioSource* CharacterAudioSourcePickup() const = 0;
    virtual AudioSource* CharacterAudioSourceEmotion() const = 0;
    virtual platform::NetworkView& NetworkView() const = 0;
    ICharacterStats& Stats() { return *m_parts.stats; }
    virtual ICharacterInventory& Inventory() = 0;
    virtual game::ItemsStorage& ItemsStorage() = 0;
    ICharacterMovement& Movement() { return *m_parts.movement; }
    ICharacterSkydiving& Skydiving() { return *m_parts.skydiving; }
    ICharacterInputManager& InputManager() { return *m_parts.inputManager; }
    virtual ICharacterInventorySlots& InventorySlots() = 0;
    virtual ICharacterAnimator& Animator() = 0;
    virtual IOverrideAnimatorController& OverrideAnimator() = 0;
    virtual IAnimationEventsReceiver& BaseAnimationEventsReceiver() = 0;
    virtual IAnimationEventsReceiver& OverrideAnimationEventsReceiver() = 0;
    ICharacterCamera& CharacterCamera() { return *m_parts.camera; }
    ICharacterAiming& Aiming() { return *m_parts.aiming; }
    IWeaponManager& WeaponManager() { return *m_parts.weaponManager; }
    virtual IWeaponRecoil& WeaponRecoil() = 0;
    virtual IKitsManager& KitsManager() = 0;
    IEmotionManager& EmotionManager() { return *m_parts.emotionManager; }
    virtual IStickerManager& StickerManager() = 0;
    // Null for a character that has none.
    IAimAssist* AimAssist() { return m_parts.aimAssist.Get(); }
    virtual IBuildingSystemManager* BuildingSystemManager() = 0;
    /// Null but for the local user's character.
    virtual ILocalCamera* LocalCamera() = 0;
    /// Null but for a training bot.
    virtual game::TrainingBotMover* TrainingBotMover() = 0;
    // Null where the template lacks them.
    virtual ICharacterRagdoll* Ragdoll() = 0;
    virtual ICharacterDamageListener* DamageListener() = 0;
    virtual ILootDetector* LootDetector() = 0;
    virtual IAimDetector* AimDetector() = 0;
    virtual ICharacterFootStepsListener* FootStepsListener() = 0;
    virtual ICharacterBodyEffects* BodyEffects() = 0;
    virtual bool IsDestroyed() const = 0;
    /// The loaded model of each weapon, kit and glider that the character's caches hold, in that order, each with the
    /// name of its template.
    virtual void CollectCarriedItemModels(std::vector<std::pair<std::string_view, const GameObject*>>& models) = 0;

    /// Puts it somewhere else at once: its movement and its camera start afresh, and its copies jump.
    virtual void Teleport(Vector3 position, Quaternion rotation) = 0;
    virtual void ClearInventory(bool spawnDropItems) = 0;

private:
    friend class CharacterHandler;

    /// The parts asked for most, and whether a bot plays it, read without a call: each character's components ask for
    /// them several hundred times a second. The character sets them as it finds its parts and as its bot mode changes.
    struct Parts {
        Ref<ICharacterStats> stats;
        Ref<ICharacterMovement> movement;
        Ref<ICharacterSkydiving> skydiving;
        Ref<ICharacterInputManager> inputManager;
        Ref<ICharacterCamera> camera;
        Ref<ICharacterAiming> aiming;
        Ref<IWeaponManager> weaponManager;
        Ref<IEmotionManager> emotionManager;
        Ref<IAimAssist> aimAssist;
        game::BotMode botMode = game::BotMode::Off;
    };
    Parts m_parts;
};

} // namespace game
