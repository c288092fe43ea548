/*
 * Runs a networked character: it reads its identity from the instantiation table, binds its parts,
 * steps them in a fixed order and keeps its health, armor and death. OnStart does the setup, and
 * the step methods do nothing until it has produced a record. Changes to health and life travel as
 * remote calls to all clients, and the receiving methods apply them, so that each client keeps its
 * own copy of the state. Damage leads to a death call from the client that has the character as
 * its local actor.
 */
#include "game/pending/stand_in_character.h"

#include "game/character/combat/camera/local_camera.h"
#include "game/character/combat/holder.h"
#include "game/character/core/api/character_configs.h"
#include "game/core/network/id_packer_config.h"
#include "game/data/api/character_config.h"
#include "game/data/api/item_configs.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/multiplayer/api/networking_player.h"
#include "platform/animation/animator.h"

namespace game {
namespace {

// Sent in place of a character's id when a hit or a death has no source.
constexpr int32_t k_noKiller = -1;

// Needs a running mode, as it dereferences it without a check.
const CharacterStatsConfig& Limits() {
    return *RunningMode()->characterStatsConfig;
}

template <typename T>
T StartValue(const NetworkView& view, uint8_t key) {
    // A missing table, a missing key and a value of another type all give T{}, such as 0 or an
    // empty string.
    const NetworkTable* table = view.InstantiationTable();
    return table ? table->Get<T>(key).value_or(T{}) : T{};
}

} // namespace

void StandInCharacter::Describe(Fields& fields) {
    fields.Required("config", m_config);
    fields.Required("cameraConfig", m_cameraConfig);
    fields.Required("aimingConfig", m_aimingConfig);
    fields.Required("movementConfig", m_movementConfig);
    fields.Required("skydivingConfig", m_skydivingConfig);
    fields.Required("animatorConfig", m_animatorConfig);
}

// Reads the table directly, so the id is there before OnStart has run.
int16_t StandInCharacter::Id() const {
    return StartValue<uint8_t>(View(), HashtableKeys::k_CharacterData_Id);
}

int16_t StandInCharacter::InTeamId() const {
    return StartValue<uint8_t>(View(), HashtableKeys::k_CharacterData_InTeamId);
}

Team StandInCharacter::Team() const {
    return StartValue<game::Team>(View(), HashtableKeys::k_CharacterData_Team);
}

// Without a running mode it leaves m_record null, which turns off the step methods as well as
// death and revival. The order matters: the storage is bound and the stats are set before the
// parts are bound, since parts may look at both through the character.
void StandInCharacter::OnStart() {
    if (!RunningMode())
        return;
    m_nickName = StartValue<std::string>(View(), HashtableKeys::k_CharacterData_NickName);
    m_botMode = StartValue<game::BotMode>(View(), HashtableKeys::k_CharacterData_BotMode);
    Gameplay().RegisterCharacterHandler(*this);
    m_record = Gameplay().TryCreateCharacterData(*this);
    m_storage.Bind(*this, *RunningMode()->characterInventoryConfig->storageConfig);
    RestoreStats();
    BindParts();
    Net().OnPlayerLeftRoom.Add(this, &StandInCharacter::OnPlayerLeftRoom);

    if (m_botMode == game::BotMode::Static)
        m_mover = std::make_unique<game::TrainingBotMover>(*this);
    // Start items come after BindParts, when the slots and weapons are already bound to the
    // character.
    if (IsLocalActor())
        m_storage.PushStartItems();
    if (IsLocalUser()) {
        m_camera->Camera().Object().SetActive(true);
        m_localCamera = &m_camera->Camera().Object().Add<game::LocalCamera>();
        m_localCamera->Bind(*m_record);
        // Published last, because AllPlayersPrefabInstantiated takes this flag to mean that the
        // player's character is in place.
        NetworkingPlayer::SetIsPlayerPrefabInstantiated(Net().LocalPlayer(), true);
    }
}

// Fills the member references first and binds afterwards, because a part receives the whole
// character in Bind and may reach for its neighbours there. A new part should be looked up above
// the first Bind.
void StandInCharacter::BindParts() {
    m_input = &Object().Require<CharacterInputManager>();
    m_movement = &Object().Require<CharacterMovement>();
    m_skydiving = &Object().Require<CharacterSkydiving>();
    m_slots = &Object().Require<StandInSlots>();
    m_animator = &Object().Require<CharacterAnimator>();
    m_baseEvents = &m_animator->SkinAnimator().Object().Require<AnimationEventsReceiver>();
    m_overrideEvents =
        &m_animator->OverrideAnimatorController().SkinAnimator()->Object().Require<AnimationEventsReceiver>();
    m_camera = Object().FindInDescendants<ICharacterCamera>();
    m_aiming = Object().FindInDescendants<ICharacterAiming>();
    m_weapons = Object().FindInDescendants<IWeaponManager>();
    m_recoil = Object().FindInDescendants<IWeaponRecoil>();
    m_kits = Object().FindInDescendants<IKitsManager>();
    m_assist = Object().FindInDescendants<IAimAssist>();
    m_emotions = Object().FindInDescendants<IEmotionManager>();
    m_stickers = Object().FindInDescendants<IStickerManager>();

    BindMotion();
    m_slots->Bind(*this);
    m_animator->Bind(*this, *m_animatorConfig);
    DeadBodyIsHidden.OnChangedEvent.Add(this, [this](bool isHidden) {
        m_animator->SkinAnimator().Object().SetLocalScale(isHidden ? Vector3::Zero() : Vector3::One());
    });
    m_camera->Bind(*this, *m_cameraConfig);
    m_aiming->Bind(*this, *m_aimingConfig);
    m_weapons->Bind(*this);
    m_recoil->Bind(*this);
    m_kits->Bind(*this);
    m_assist->Bind(*this);
    m_emotions->Bind(*this);
    m_stickers->Bind(*this);
    // The detector's object may be inactive at this point, and an ordinary search could miss it.
    Object().FindInDescendants<IAimDetector>(Inactive::Include)->Bind(*this);
    // Comes last, when the other parts have been bound.
    m_weapons->Prepare();
}

void StandInCharacter::BindMotion() {
    m_movement->Bind(*this, *m_movementConfig);
    // A fall has no source character, so it is sent with k_noKiller.
    m_movement->OnFallDamageEvent.Add(this, [this](float damage) { Damage(damage, nullptr); });
    m_input->Bind(*this, *m_movement);
    m_input->OnInputUpdated.Add(this, &StandInCharacter::UseRequestedItems);
    m_skydiving->Bind(*this, *m_skydivingConfig);
    // A character that has already landed needs neither a gadget nor the handling of its hands
    // below.
    if (m_skydiving->SkydiveCompleted())
        return;
    const auto skinId = StartValue<uint8_t>(View(), HashtableKeys::k_CharacterData_CurrentSkydiveGadgetSkinId);
    m_record->startCharacterData.currentSkydiveGadgetSkinIdByte = skinId;
    m_skydiving->Prepare();
    // Starting a dive empties the hands; ending it brings back the slot that was active last.
    m_skydiving->IsDive.OnChangedEvent.Add(this, [this](bool needsHands) {
        m_slots->TrySetActiveSlotOfIndex(needsHands ? k_noSlot : m_slots->IndexOfLatestActiveSlot());
    });
    if (const ItemConfig* skin = IdPacker().TryGetItemConfigFromIdByte(skinId))
        m_skydiving->TrySetSkydivingGadget(skin->As<SkydiveGadgetConfig>());
}

// Runs on each input update. If several slots are requested at once, they are tried in rising
// order: with 1 and 3 set, 3 is tried last.
void StandInCharacter::UseRequestedItems() {
    const InputSnapshot& input = m_input->Input();
    for (int slot = 0; slot < std::ssize(input.slot); ++slot)
        if (input.slot[slot])
            m_slots->TrySetActiveSlotOfIndex(slot);
    if (input.useMedKit || input.useArmorKit)
        if (ItemDataInStorage* kit = m_storage.TryGetKitItemDataInStorage(input.useMedKit))
            m_kits->TryUseKit(kit);
}

void StandInCharacter::Teleport(Vector3 position, Quaternion rotation) {
    Object().SetPose(position, rotation);
    // May be called before OnStart has found the parts; afterwards the movement has to drop its
    // earlier transforms, or it could carry on from the old place.
    if (m_movement)
        m_movement->ResetTransforms();
}

void StandInCharacter::FixedStep() {
    // The record is missing if OnStart gave up, and the mode can end while the character still
    // exists.
    if (!m_record || !RunningMode())
        return;
    m_movement->OnFixedUpdate();
    m_skydiving->OnFixedUpdate();
    if (IsLocalActor())
        m_assist->OnFixedUpdate();
}

// Input goes first, so that movement, camera and kits work with this frame's input rather than the
// last one's.
void StandInCharacter::FrameStep() {
    if (!m_record || !RunningMode())
        return;
    m_input->OnUpdate();
    m_movement->OnUpdate();
    m_camera->OnUpdate();
    m_kits->OnUpdate();
}

// The order carries data through the frame: the animator poses the body after movement, aiming and
// weapons have been updated, and the camera follows after the pose and the recoil. Moving a call
// can leave its part one frame behind.
void StandInCharacter::LateStep() {
    if (!m_record || !RunningMode())
        return;
    m_assist->OnUpdate();
    m_movement->OnPostUpdate();
    m_camera->OnPostUpdate();
    m_aiming->OnUpdate();
    m_skydiving->OnUpdate();
    m_weapons->OnUpdate();
    m_emotions->OnUpdate();
    m_animator->OnUpdate();
    m_recoil->OnLateUpdate();
    m_skydiving->OnLateUpdate();
    m_kits->OnLateUpdate();
    m_animator->OnLateUpdate();
    m_camera->OnLateUpdate();
    if (m_localCamera) {
        m_localCamera->OnLateUpdate();
        const Transform& eye = m_camera->CompCameraTransform();
        // The listener is placed after both camera updates, so sound is heard from where this
        // frame is seen.
        Game::CoreHandle().AudioListenerTransform().SetPose(eye.Position(), eye.Rotation());
    }
}

void StandInCharacter::RestoreStats() {
    m_health = static_cast<float>(Limits().initialHealth);
    m_armor = static_cast<float>(Limits().initialArmor);
}

bool StandInCharacter::HealthIsFull() const {
    return m_health >= static_cast<float>(Limits().maxHealth);
}

bool StandInCharacter::ArmorIsFull() const {
    return m_armor >= static_cast<float>(Limits().maxArmor);
}

// Returns true even at full health, and ignores both flags; the limit is applied in OnHealRPC. A
// caller that wants to spare a kit has to ask HealthIsFull first.
bool StandInCharacter::TryAddHealth(float health, bool, bool) {
    m_heal.ToAll(health, 0);
    return true;
}

bool StandInCharacter::TryAddArmor(float armor, bool, bool) {
    m_heal.ToAll(0, armor);
    return true;
}

void StandInCharacter::OnHealRPC(float health, float armor) {
    // Written as a negated test so that NaN is turned away along with negative amounts, since any
    // comparison with NaN is false.
    if (!RunningMode() || !(health >= 0 && armor >= 0))
        return;
    // With a maximum of 100, health of 90 and a heal of 25 ends at 100, and the surplus is lost.
    m_health = std::min(m_health + health, static_cast<float>(Limits().maxHealth));
    m_armor = std::min(m_armor + armor, static_cast<float>(Limits().maxArmor));
}

void StandInCharacter::Damage(float damage, const game::CharacterData* source) {
    m_damage.ToAll(damage, source ? source->id : k_noKiller);
}

void StandInCharacter::OnDamageRPC(float damage, int32_t sourceId, const CallInfo& info) {
    const game::CharacterData* source = Gameplay().TryGetCharacterData(sourceId);
    // A hit counts if it was sent by the owner of the source character. Without a known source, as
    // for a fall, the sender has to own this character instead.
    const platform::NetworkView* sendersView = source ? source->networkView.Get() : &View();
    // The negated comparison drops zero, negative and NaN damage in one test.
    if (m_isDead || !(damage > 0) || !sendersView || sendersView->Owner() != &info.sender)
        return;
    // Armor takes the damage first: a hit of 50 on 30 armor and 100 health leaves 0 armor and 80
    // health.
    const float absorbed = std::min(damage, m_armor);
    m_armor -= absorbed;
    m_health = std::max(m_health - (damage - absorbed), 0.0f);
    // All clients work out the same hit, but the death is announced by the local actor's client
    // alone, so it isn't sent once per client.
    if (m_health == 0 && IsLocalActor())
        Die(source);
}

void StandInCharacter::OnDestroy() {
    OnDestroyEvent(*this);
    // At shutdown the core handle may already be gone, and there is nothing left to unregister
    // from.
    if (Game::HasCoreHandle())
        Gameplay().UnRegisterCharacterHandler(*this);
}

void StandInCharacter::OnPlayerLeftRoom(Player& player) {
    // Concerns a character still played by the person who created it. Once the mode has changed
    // below, a further call stops here.
    if (m_botMode != game::BotMode::Off || player.Actor() != View().CreatorActor() || !RunningMode())
        return;
    // Changed before the events go out, so that listeners who ask for the mode see the new one.
    m_botMode = game::BotMode::Dynamic;
    if (RunningMode()->replaceDisconnectedUsersByBots)
        OnBotModeChangedEvent(*this, m_botMode);
    else
        OnLeftRoomEvent(*this);
}

void StandInCharacter::Die(const game::CharacterData* killer) {
    m_death.ToAll(killer ? killer->id : k_noKiller);
}

bool StandInCharacter::TryRevive(bool, bool fromRPC) {
    // With fromRPC the call applies the revival on this client alone; otherwise it is sent to all.
    if (fromRPC)
        OnReviveRPC();
    else
        m_revive.ToAll();
    return true;
}

void StandInCharacter::OnDeathRPC(int32_t killerId) {
    constexpr auto k_bodyPart = CharacterDamageTagDetector::PlayerBodyChest;
    // Marks the character dead and detects a repeat in one step. Two hits at zero health can each
    // announce a death, and the second one must not count another kill.
    if (!m_record || std::exchange(m_isDead, true))
        return;
    game::CharacterData* killer = Gameplay().TryGetCharacterData(killerId);
    Runner().OnKilledActorByActor(m_record, killer, Time::UtcNow(), k_bodyPart, nullptr);
    OnDeathFromSourceEvent(killer ? killer->characterHandler.Get() : nullptr, k_bodyPart, nullptr);
    // The body is hidden before OnDeathInfoEvent, so its listeners find the character already dead
    // and out of sight.
    DeadBodyIsHidden.Set(true);
    OnDeathInfoEvent(*this, k_bodyPart);
}

// Stats and both death flags are restored before OnReviveEvent, so its listeners see a living
// character with its initial health and armor.
void StandInCharacter::OnReviveRPC() {
    if (!m_record)
        return;
    m_isDead = false;
    RestoreStats();
    m_record->isDead = false;
    DeadBodyIsHidden.Set(false);
    OnReviveEvent(*this);
}

} // namespace game
