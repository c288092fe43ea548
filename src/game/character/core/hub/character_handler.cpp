/*
 * Ties the parts of one networked character together: it finds and binds them at creation, reads
 * the start table of its network view on the first frame, and then steps them in a fixed order.
 * The character's data record and the started flag gate the frame steps, so a character whose
 * start failed stays idle apart from the input's pre-update. Several handlers turn a part's event
 * into a remote call when the character is controlled locally, and the remote call handlers apply
 * the same change to the other copies. Destruction takes the character out of the registries it
 * joined and clears the record's references to it.
 */
#include "game/character/core/hub/character_handler.h"

#include "game/ai/brain/ai_update.h"
#include "game/app/api/audio_manager.h"
#include "game/app/api/audio_names.h"
#include "game/app/api/session.h"
#include "game/app/api/settings.h"
#include "game/app/api/sfx_manager.h"
#include "game/character/combat/camera/local_camera.h"
#include "game/character/combat/items/kits_cache.h"
#include "game/character/combat/items/skydive_gadgets_cache.h"
#include "game/character/combat/weapons/weapons_cache.h"
#include "game/character/core/api/character_configs.h"
#include "game/character/core/item_bytes.h"
#include "game/core/network/encoders.h"
#include "game/core/network/id_packer_config.h"
#include "game/core/time/ntp_date_time.h"
#include "game/data/api/character_config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/item_configs.h"
#include "game/match/own_party.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/countdown_timer_network.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/multiplayer/api/networking_player.h"
#include "platform/render/camera.h"

namespace game {
namespace {

/// Characters push their start items one after another, this many frames apart.
constexpr int k_startItemsFramesPerId = 2;

/// A part that the character's template leaves out is skipped.
template <typename Part, typename Step>
void IfPresent(const Ref<Part>& part, Step step) {
    if (Part* present = part.Get())
        step(*present);
}

// The core handle is tested first, so neither the room nor the connection is asked about without
// it.
bool InPlayableRoom() {
    return Game::HasCoreHandle() && Net().InRoom() && !IsLeavingOrDisconnect();
}

/// A byte widened as the signed number that it stands for.
int16_t SignedByte(uint8_t value) {
    // The byte 254 becomes -2, while 5 stays 5. Widening it directly would turn every negative
    // number into one above 127, which would no longer match the character's id.
    return static_cast<int8_t>(value);
}

int64_t NowTicks() {
    return NTPDateTime::Instance().NowUtc();
}

// Takes the number as it travels in remote calls, one unsigned byte, and restores its sign before
// the lookup. The result can be null, so callers test it before use.
CharacterData* RecordOfNumber(uint8_t number) {
    return Gameplay().TryGetCharacterData(SignedByte(number));
}

// Takes the category from the weapon's origin, so a skin counts as the weapon that it dresses.
// Empty hands have a category of their own.
EWeaponCategory CategoryOf(const WeaponConfig* weapon) {
    return weapon ? weapon->Origin().weaponCategory : EWeaponCategory::NoWeapon;
}

/// A peer may send any byte for an enumeration.
template <class E>
bool IsNamed(E value) {
    return std::ranges::find(EnumValues<E>(), value) != EnumValues<E>().end();
}

/// The values that a start table must hold, each of its own type.
struct StartIdentity {
    BotMode botMode;
    Team team;
    uint8_t id;
    uint8_t inTeamId;
    uint8_t rank;
    uint8_t gadget;

    // Gives nothing unless all six keys hold a value of their type and both enumerations are named
    // ones. A caller that got a value may therefore read the same keys again without a test, as
    // FillStartCharacterData does.
    static std::optional<StartIdentity> Read(const NetworkTable& table) {
        using namespace HashtableKeys;
        const auto botMode = table.Get<BotMode>(k_CharacterData_BotMode);
        const auto team = table.Get<Team>(k_CharacterData_Team);
        const auto id = table.Get<uint8_t>(k_CharacterData_Id);
        const auto inTeamId = table.Get<uint8_t>(k_CharacterData_InTeamId);
        const auto rank = table.Get<uint8_t>(k_CharacterData_CurrentRank);
        const auto gadget = table.Get<uint8_t>(k_CharacterData_CurrentSkydiveGadgetSkinId);
        if (!botMode || !team || !id || !inTeamId || !rank || !gadget || !IsNamed(*botMode) || !IsNamed(*team))
            return std::nullopt;
        return StartIdentity{*botMode, *team, *id, *inTeamId, *rank, *gadget};
    }
};

/// An optional key is absent or of its type.
template <class T>
bool IsAbsentOr(const NetworkTable& table, uint8_t key) {
    // A key that is present with another type has no value of T but is still contained, so the
    // table is refused. Without this check, the later value_or calls would quietly replace the
    // wrong entry with a default.
    return !table.Contains(key) || table.Get<T>(key).has_value();
}

} // namespace

void CharacterHandler::Describe(Fields& fields) {
    fields.Required("config", m_config);
    fields.Optional("aroundHeadPoint", m_aroundHeadPoint);
    fields.Optional("pelvisBone", m_pelvisBone);
    fields.Optional("headBone", m_headBone);
    fields.Optional("dropItemsAnchor", m_dropItemsAnchor);
    fields.Optional("manualDropItemsAnchor", m_manualDropItemsAnchor);
    fields.Optional("characterAudioSource1", m_characterAudioSource1);
    fields.Optional("characterAudioSource2", m_characterAudioSource2);
    fields.Optional("characterAudioSourcePickup", m_characterAudioSourcePickup);
    fields.Optional("characterAudioSourceEmotion", m_characterAudioSourceEmotion);
    fields.Optional("gameObjectData", m_gameObjectData);
    // BindComponents and OnDamageFallingSFXRPC dereference the config and its settings without a
    // test of their own, so they rely on this condition.
    fields.Check(m_config && m_config->settings, "the character's config needs its settings");
}

// The creation step.

void CharacterHandler::OnCreate() {
    FindComponents();
    // Every copy starts with its camera object off. BindLocalUserCamera turns it on again for the
    // local user's character alone, once the start table has been accepted.
    IfPresent(m_parts.camera, [](ICharacterCamera& camera) { camera.Camera().Object().SetActive(false); });
    // Registration, binding and the event subscriptions reach into the core, so without it the
    // character only has its parts found.
    if (!Game::HasCoreHandle())
        return;
    Gameplay().RegisterCharacterHandler(*this);
    BindComponents();
    SubscribeToParts();
    SubscribeToMode();
}

// A part taken with Require is used without a test from here on. One taken with Find or
// FindInDescendants may be absent, so its users test it or go through IfPresent. The four parts
// stored in both m_parts and a member of their own are the same objects.
void CharacterHandler::FindComponents() {
    GameObject& body = Object();
    m_stats = &body.Require<CharacterStats>();
    m_inputManager = &body.Require<CharacterInputManager>();
    m_movement = &body.Require<CharacterMovement>();
    m_skydiving = &body.Require<CharacterSkydiving>();
    m_parts.stats = m_stats;
    m_parts.inputManager = m_inputManager;
    m_parts.movement = m_movement;
    m_parts.skydiving = m_skydiving;
    m_animator = &body.Require<CharacterAnimator>();
    // The skin's animator and the override controller's animator have separate event receivers,
    // and both are required.
    m_baseEvents = &m_animator->SkinAnimator().Object().Require<AnimationEventsReceiver>();
    m_overrideEvents =
        &m_animator->OverrideAnimatorController().SkinAnimator()->Object().Require<AnimationEventsReceiver>();
    // Inactive objects are searched too, so a part whose object is switched off at creation is
    // still found and bound.
    m_parts.camera = body.FindInDescendants<ICharacterCamera>(Inactive::Include);
    m_parts.aiming = body.FindInDescendants<ICharacterAiming>(Inactive::Include);
    m_parts.weaponManager = body.FindInDescendants<IWeaponManager>(Inactive::Include);
    m_weaponRecoil = body.FindInDescendants<IWeaponRecoil>(Inactive::Include);
    m_kitsManager = body.FindInDescendants<IKitsManager>(Inactive::Include);
    m_parts.aimAssist = body.FindInDescendants<IAimAssist>(Inactive::Include);
    m_parts.emotionManager = body.FindInDescendants<IEmotionManager>(Inactive::Include);
    m_stickerManager = body.FindInDescendants<IStickerManager>(Inactive::Include);
    m_aimDetector = body.FindInDescendants<IAimDetector>(Inactive::Include);
    m_ragdoll = body.FindInDescendants<ICharacterRagdoll>(Inactive::Include);
    m_damageListener = body.FindInDescendants<ICharacterDamageListener>(Inactive::Include);
    m_lootDetector = body.FindInDescendants<ILootDetector>(Inactive::Include);
    m_footStepsListener = body.FindInDescendants<ICharacterFootStepsListener>(Inactive::Include);
    m_bodyEffects = body.FindInDescendants<ICharacterBodyEffects>(Inactive::Include);
    m_sightSensor = body.Find<game::SightSensor>();
    m_hearingSensor = body.Find<game::HearingSensor>();
    m_damageSensor = body.Find<game::DamageSensor>();
    m_rigPoints = body.FindInDescendants<game::RigPoints>(Inactive::Include);
    m_buildingSystem = body.FindInDescendants<game::BuildingSystemManager>(Inactive::Include);
}

// Gives the parts their handler and their settings. The input manager and the inventory are left
// out here, as they wait for OnPostStart, when a room and a running mode are certain. A new
// optional part belongs here with a test for its presence.
void CharacterHandler::BindComponents() {
    const CharacterSettingsConfig& settings = *m_config->settings;
    if (m_ragdoll)
        m_ragdoll->Bind(*this);
    // This binds the stats to the handler alone. Their numbers depend on the bot mode in the start
    // table, so a second Bind in TryReadStartData supplies the stats config.
    m_stats->Bind(*this);
    IfPresent(m_parts.emotionManager, [this](IEmotionManager& part) { part.Bind(*this); });
    IfPresent(m_parts.aimAssist, [this](IAimAssist& part) { part.Bind(*this); });
    m_movement->Bind(*this, *settings.movement);
    if (m_damageListener)
        m_damageListener->Bind(*this);
    IfPresent(m_parts.weaponManager, [this](IWeaponManager& part) { part.Bind(*this); });
    IfPresent(m_kitsManager, [this](IKitsManager& part) { part.Bind(*this); });
    IfPresent(m_stickerManager, [this](IStickerManager& part) { part.Bind(*this); });
    IfPresent(m_parts.aiming, [&](ICharacterAiming& part) { part.Bind(*this, *settings.aiming); });
    IfPresent(m_weaponRecoil, [this](IWeaponRecoil& part) { part.Bind(*this); });
    IfPresent(m_parts.camera, [&](ICharacterCamera& part) { part.Bind(*this, *settings.camera); });
    m_animator->Bind(*this, *settings.animator);
    if (m_footStepsListener)
        m_footStepsListener->Bind(*this);
    if (m_ragdoll)
        m_ragdoll->EnableRagdoll(false);
    if (m_lootDetector)
        m_lootDetector->Bind(*this);
    if (m_aimDetector)
        m_aimDetector->Bind(*this);
    m_skydiving->Bind(*this, *settings.skydiving);
    if (m_bodyEffects)
        m_bodyEffects->Bind(*this);
    if (m_buildingSystem)
        m_buildingSystem->Bind(*this);
}

// Runs at creation, before the start table has been read, so an event can arrive while there is no
// data record. For that reason OnDeath, OnRevive and OnDamageFromSource test the record, and
// OnEndSkydiving tests the started flag.
void CharacterHandler::SubscribeToParts() {
    m_skydiving->IsDive.OnChangedEvent.Add(this, &CharacterHandler::OnChangeSkydivingState);
    m_skydiving->OnEndSkydivingEvent.Add(this, &CharacterHandler::OnEndSkydiving);
    m_inputManager->OnInputUpdated.Add(this, &CharacterHandler::OnInputUpdated);
    IfPresent(m_kitsManager,
              [this](IKitsManager& kits) { kits.OnStartUsingKitEvent.Add(this, &CharacterHandler::OnStartUsingKit); });
    m_stats->OnDeathFromSourceEvent.Add(this, &CharacterHandler::OnDeath);
    m_stats->OnReviveEvent.Add(this, &CharacterHandler::OnRevive);
    m_stats->OnDamageFromSourceEvent.Add(this, &CharacterHandler::OnDamageFromSource);
    m_movement->OnFallDamageEvent.Add(this, &CharacterHandler::OnFallDamage);
    ItemsStorage().OnReplaceItemEvent.Add(this, &CharacterHandler::OnReplaceItemInStorage);
    NetEvents().OnPlayerLeftRoomEvent.Add(this, &CharacterHandler::OnPlayerLeftRoom);
    Game::CoreHandle().Session().Settings.OnGraphicsUpdate.Add(this, &CharacterHandler::OnGraphicsUpdate);
    InsideBlueArea.OnChangedEvent.Add(this, &CharacterHandler::OnChangeInsideBlueArea);
    if (m_buildingSystem)
        m_buildingSystem->BuildingModeEnabled.OnChangedEvent.Add(this, &CharacterHandler::SetBuildingMode);
    if (m_bodyEffects)
        m_bodyEffects->SetPostProcessingPresset(nullptr);
}

void CharacterHandler::SubscribeToMode() {
    IGameMode* mode = RunningMode();
    if (!mode)
        return;
    // With a countdown, the start items and the materials wait for its stop event. Without one,
    // OnPostStart calls the same handler directly.
    m_preparingTimer = mode->TryGetGameModePreparingTimer();
    if (m_preparingTimer)
        m_preparingTimer->OnStopEvent.Add(this, &CharacterHandler::OnPreparingTimerStop);
}

// The first frame.

void CharacterHandler::OnStart() {
    if (!InPlayableRoom())
        return;
    const NetworkTable* table = View().InstantiationTable();
    if (!table || table->IsEmpty()) {
        LogError("CharacterHandler::Start: the instantiation data is missing or empty");
        Runner().TryForceExitFromCurrentGame(false, false);
        return;
    }
    // A failure here leaves the started flag false, which keeps FrameStep, LateStep and FixedStep
    // from touching parts that were not prepared.
    if (!TryReadStartData())
        return;
    OnPostStart();
    OnPostStartAI();
    if (IsLocalUser())
        NetworkingPlayer::SetIsPlayerPrefabInstantiated(Net().LocalPlayer(), true);
}

// The table and the mode are checked in full before the first member is written, so a table
// refused by that check leaves the character as it was created. A false result can also come
// later, when no data record could be made.
bool CharacterHandler::TryReadStartData() {
    using namespace HashtableKeys;
    const NetworkTable& table = *View().InstantiationTable();
    const std::optional<StartIdentity> identity = StartIdentity::Read(table);
    const bool optionalsFit = IsAbsentOr<std::string>(table, k_CharacterData_NickName) &&
                              IsAbsentOr<std::string>(table, k_CharacterData_UserProfileId) &&
                              IsAbsentOr<protocol::Bytes>(table, k_CharacterData_WeaponsData);
    IGameMode* mode = RunningMode();
    if (!identity || !optionalsFit || !mode) {
        LogWarning("CharacterHandler::Start: the start table does not hold what a character needs");
        return false;
    }
    m_parts.botMode = identity->botMode;
    if (IsLocalUser() && m_parts.camera)
        BindLocalUserCamera();
    m_team = identity->team;
    m_id = SignedByte(identity->id);
    m_inTeamId = SignedByte(identity->inTeamId);
    m_nickName = table.Get<std::string>(k_CharacterData_NickName).value_or("");

    // The call receives nothing but this handler, so the team, both numbers and the nickname have
    // to be set before it.
    m_characterData = Gameplay().TryCreateCharacterData(*this);
    if (!m_characterData)
        return false;
    FillStartCharacterData(table);
    const IGameModeWithBots* withBots = mode->TryGetGameModeWithBotsSettings();
    // A static bot has stats of its own only in a mode whose bot settings name them. In any other
    // mode it shares the stats config of the ordinary characters.
    const bool isStaticBot =
        m_parts.botMode == game::BotMode::Static && withBots && withBots->characterStaticBotStatsConfig;
    m_stats->Bind(isStaticBot ? *withBots->characterStaticBotStatsConfig : *mode->characterStatsConfig);
    if (m_localCamera)
        m_localCamera->Bind(*m_characterData);
    m_skydiving->Prepare();
    IfPresent(m_parts.weaponManager, [](IWeaponManager& weapons) { weapons.Prepare(); });
    const ItemConfig* gadget = TryGetOptionalItem(identity->gadget);
    // A gadget byte that names no item, or an item of another kind, passes null. A refusal is
    // logged and does not stop the start, so the character still enters the game.
    if (!m_skydiving->TrySetSkydivingGadget(gadget ? gadget->As<SkydiveGadgetConfig>() : nullptr))
        LogError("CharacterHandler::Start TrySetSkydivingGadget");
    return true;
}

void CharacterHandler::FillStartCharacterData(const NetworkTable& table) const {
    using namespace HashtableKeys;
    StartCharacterData& start = m_characterData->startCharacterData;
    start.profileId = table.Get<std::string>(k_CharacterData_UserProfileId).value_or("");
    // Dereferenced without a test: the caller has already read this key and the next one through
    // StartIdentity::Read with the same table.
    start.currentRankId = *table.Get<uint8_t>(k_CharacterData_CurrentRank);
    start.currentSkydiveGadgetSkinIdByte = *table.Get<uint8_t>(k_CharacterData_CurrentSkydiveGadgetSkinId);
    const protocol::Bytes skins = table.Get<protocol::Bytes>(k_CharacterData_WeaponsData).value_or(protocol::Bytes{});
    const auto& weapons = Game::Config().entityLibary->weapons;
    start.repliciedWeapons.clear();
    // The byte at an index belongs to the weapon at that index in the library. With 5 weapons and
    // 3 bytes, the weapons at 3 and 4 get their own ids, and extra bytes are ignored. The list
    // ends with one entry per weapon, in library order.
    for (size_t index = 0; index < weapons.size(); ++index) {
        const std::string& weaponId = weapons[index]->entityId;
        // A peer may send fewer entries, or bytes that name nothing of this weapon: those show the weapon itself.
        const ItemConfig* item = index < skins.size() ? TryGetOptionalItem(skins[index]) : nullptr;
        const auto* skin = item ? item->As<WeaponConfig>() : nullptr;
        // A skin is accepted only if its origin is this very weapon, compared by address. A byte
        // that names another weapon's skin therefore cannot change what this weapon looks like.
        const bool isOwnSkin = skin && &skin->Origin() == weapons[index];
        start.repliciedWeapons.push_back({weaponId, isOwnSkin ? skin->entityId : weaponId});
    }
}

void CharacterHandler::BindLocalUserCamera() {
    GameObject& camera = m_parts.camera->Camera().Object();
    camera.SetActive(true);
    m_localCamera = &camera.Add<game::LocalCamera>();
    // The settings event may not fire for some time, so its handler is called once by hand to
    // apply the present settings.
    OnGraphicsUpdate();
}

void CharacterHandler::OnPostStart() {
    // The damage listener, the stickers and the emotions are prepared even when the room or the
    // mode turns out to be gone. The early return below then leaves the character not started.
    if (m_damageListener)
        m_damageListener->OnPostStart();
    IfPresent(m_stickerManager, [](IStickerManager& part) { part.OnPostStartInit(); });
    IfPresent(m_parts.emotionManager, [](IEmotionManager& part) { part.OnPostStartInit(); });
    IGameMode* mode = RunningMode();
    if (!InPlayableRoom() || !mode)
        return;
    m_inputManager->Bind(*this);
    m_inventory->Bind(*this, *mode->characterInventoryConfig);
    // Set once the input manager and the inventory are bound, since the frame steps begin to use
    // them as soon as this is true.
    m_isStarted = true;
    if (m_buildingSystem && IsLocalUser())
        m_buildingSystem->OnAwake();
    // Every copy gets its materials in a mode that no countdown holds back.
    if (!mode->TryGetGameModePreparingTimer())
        OnPreparingTimerStop();
}

void CharacterHandler::OnPostStartAI() {
    // Characters of real users get an AI as well, as long as they are not static bots: SetBotMode
    // refuses to work without one, and a user who leaves may be replaced by a bot.
    if (m_parts.botMode != game::BotMode::Static) {
        BindSenses();
        // The loot box sensor is dereferenced without a test of its own. BindSenses makes it
        // whenever there is a sight sensor, so the first of these three conditions covers it.
        if (m_sightSensor && m_hearingSensor && m_damageSensor) {
            m_botAI = std::make_unique<game::BotAI>(*this, *m_sightSensor, *m_hearingSensor, *m_damageSensor,
                                                    *m_lootBoxSoundSensor);
            Runner().AIUpdate().RegisterBot(m_botAI.get());
            m_inputManager->OnPreInputUpdated_1.Add(this, &CharacterHandler::OnPreInputUpdated);
        }
    }
    m_trainingBotMover = std::make_unique<game::TrainingBotMover>(*this);
}

// The sight sensor holds the metrics anchor that the other senses share, so without it none of
// them is given an owner. The two sensors tested below are optional on their own.
void CharacterHandler::BindSenses() {
    if (!m_sightSensor)
        return;
    Transform& metricsAnchor = m_sightSensor->MetricsAnchor();
    m_lootBoxSoundSensor = std::make_unique<game::LootBoxSoundSensor>(Gameplay());
    m_sightSensor->SetOwner(*this);
    if (m_hearingSensor)
        m_hearingSensor->SetOwner(*this, metricsAnchor);
    if (m_damageSensor)
        m_damageSensor->SetOwner(*this, metricsAnchor);
    m_lootBoxSoundSensor->SetOwner(*this, metricsAnchor);
}

void CharacterHandler::OnPreInputUpdated() {
    // The AI exists on every client's copy of the character, but it may steer only where the
    // character is controlled and while it is in dynamic bot mode. Without this test it would also
    // run for a user who plays himself.
    if (IsLocalActor() && IsDynamicBot() && m_botAI)
        m_botAI->OnPreInputUpdate(Time::Delta());
}

// The steps of every frame.

bool CharacterHandler::IsStateValid() const {
    // Without the hub the connection counts as left, so this asks for the hub once.
    return !IsLeavingOrDisconnect() && m_characterData && m_isStarted;
}

void CharacterHandler::FrameStep() {
    // Runs before the state check, so the input manager gets its pre-update even while the
    // character has not started.
    if (m_inputManager)
        m_inputManager->OnPreUpdate();
    if (!IsStateValid())
        return;
    // Input goes first, so that the kits, the movement and the camera work with the input of this
    // frame. The state is noted after the movement, so the record holds the new position when
    // OnPostUpdateEvent fires.
    m_inputManager->OnUpdate();
    IfPresent(m_kitsManager, [](IKitsManager& part) { part.OnUpdate(); });
    m_movement->OnUpdate();
    IfPresent(m_parts.camera, [](ICharacterCamera& part) { part.OnUpdate(); });
    NoteLatestState();
    OnPostUpdateEvent(*this);
}

// Expects a character that passed IsStateValid, as the record is used without a test. Although the
// method is const, it writes to the record, which is a separate object.
void CharacterHandler::NoteLatestState() const {
    m_characterData->latestWorldPosition = Object().Position();
    m_characterData->latestWeaponCategory =
        CategoryOf(m_parts.weaponManager ? m_parts.weaponManager->CurrentWeaponConfig() : nullptr);
}

void CharacterHandler::LateStep() {
    if (!IsStateValid())
        return;
    // The order carries data from one part to the next, so moving a line changes what later parts
    // see. Movement finishes before the camera follows it, and aiming runs after that camera step.
    // The animator's update comes before the recoil, and the camera's last step comes after the
    // animator's last step.
    IfPresent(m_parts.aimAssist, [](IAimAssist& part) { part.OnUpdate(); });
    m_movement->OnPostUpdate();
    IfPresent(m_parts.camera, [](ICharacterCamera& part) { part.OnPostUpdate(); });
    IfPresent(m_parts.aiming, [](ICharacterAiming& part) { part.OnUpdate(); });
    m_skydiving->OnUpdate();
    IfPresent(m_parts.weaponManager, [](IWeaponManager& part) { part.OnUpdate(); });
    IfPresent(m_parts.emotionManager, [](IEmotionManager& part) { part.OnUpdate(); });
    m_animator->OnUpdate();
    IfPresent(m_weaponRecoil, [](IWeaponRecoil& part) { part.OnLateUpdate(); });
    m_skydiving->OnLateUpdate();
    IfPresent(m_kitsManager, [](IKitsManager& part) { part.OnLateUpdate(); });
    m_animator->OnLateUpdate();
    IfPresent(m_parts.camera, [](ICharacterCamera& part) { part.OnLateUpdate(); });
    if (m_botAI)
        m_botAI->OnLateUpdate(Time::Delta());
    StepLocalCamera();
}

void CharacterHandler::StepLocalCamera() {
    // The local camera is added for the local user's character alone, so the other characters stop
    // here and do not move the one audio listener that they all share.
    if (!m_localCamera || !m_parts.camera)
        return;
    m_localCamera->OnLateUpdate();
    // Read after the local camera's update, so the listener is placed with the eye's pose of this
    // frame and not the one before.
    const Transform& eye = m_parts.camera->CompCameraTransform();
    Game::CoreHandle().AudioListenerTransform().SetPose(eye.Position(), eye.Rotation());
}

void CharacterHandler::FixedStep() {
    if (!IsStateValid())
        return;
    // The three conditions differ on purpose: aim assist runs wherever the character is
    // controlled, which can include bots, building runs for the local user, and movement and
    // skydiving run on every copy.
    if (IsLocalActor() && m_parts.aimAssist)
        m_parts.aimAssist->OnFixedUpdate();
    if (IsLocalUser() && m_buildingSystem)
        m_buildingSystem->OnFixedUpdate();
    m_movement->OnFixedUpdate();
    m_skydiving->OnFixedUpdate();
}

// Handlers.

void CharacterHandler::OnInputUpdated() {
    // During a skydive the input reaches neither building, slots nor kits, which keeps the hands
    // empty until the landing.
    if (m_skydiving->IsSkydiving())
        return;
    // Building first: a slot key leaves building mode, which brings back the weapon held before, and only then
    // does the slot asked for take its place.
    if (IsLocalUser() && m_buildingSystem)
        m_buildingSystem->OnInputUpdated();
    InventorySlots().OnInputUpdated();
    UseRequestedKits();
}

void CharacterHandler::UseRequestedKits() {
    const InputSnapshot& input = m_inputManager->Input();
    if (input.useMedKit || input.useArmorKit)
        if (ItemDataInStorage* kit = ItemsStorage().TryGetKitItemDataInStorage(input.useMedKit); kit && m_kitsManager)
            m_kitsManager->TryUseKit(kit);
}

void CharacterHandler::OnChangeSkydivingState(bool isDiving) {
    // The hands are empty through the dive, and take the weapon back at the landing.
    if (isDiving)
        InventorySlots().TrySetActiveSlotOfIndex(k_noSlot);
}

void CharacterHandler::RestoreHeldItem() {
    // Tries three sources in turn: the latest active slot, then the latest slot that held a
    // raycast weapon, then slot 0. Once a latest active slot is known, the other two are not
    // tried, whatever comes of setting it.
    CharacterInventorySlots& slots = InventorySlots();
    if (slots.IndexOfLatestActiveSlot() != k_noSlot)
        slots.TrySetLastActiveSlot();
    else if (!slots.TrySetActiveSlotOfIndex(slots.IndexOfLatestRaycastWeaponActiveSlot()))
        slots.TrySetActiveSlotOfIndex(0);
}

void CharacterHandler::OnEndSkydiving() {
    // A character that has died or has not started keeps its hands empty at the landing.
    if (m_isStarted && !m_stats->IsDead())
        RestoreHeldItem();
    // In a mode with skydiving, building is held back until this moment. In other modes
    // OnPreparingTimerStop has the task of enabling it.
    if (const IGameMode* mode = RunningMode(); mode && mode->skydivingMode == EGameModeSkydivingMode::Supported)
        EnableBuilding();
}

void CharacterHandler::EnableBuilding() {
    if (m_buildingSystem && IsLocalUser())
        m_buildingSystem->BuildingSystemEnabled.Set(true);
}

void CharacterHandler::LeaveBuildingMode() {
    if (m_buildingSystem)
        m_buildingSystem->TryEnableBuildingMode(false);
}

void CharacterHandler::OnPreparingTimerStop() {
    // Drops its own subscription first, so a timer that stops again does not hand out the start
    // items twice.
    if (m_preparingTimer)
        m_preparingTimer->OnStopEvent.Remove(this, &CharacterHandler::OnPreparingTimerStop);
    const IGameMode* mode = RunningMode();
    if (World::Get().IsQuitting() || !mode || mode->RequestedForceExitFromCurrentGame())
        return;
    // The items are pushed by the client that controls the character, and static bots get none.
    // The materials further down are prepared on every copy.
    if (IsLocalActor() && m_parts.botMode != game::BotMode::Static)
        Start(StartItems(mode->skydivingMode == EGameModeSkydivingMode::Supported));
    if (mode->skydivingMode != EGameModeSkydivingMode::Supported)
        EnableBuilding();
    if (m_bodyEffects)
        m_bodyEffects->PrepareMaterial();
}

Sequence CharacterHandler::StartItems(bool isSkydiveMode) {
    const IGameMode* mode = RunningMode();
    if (!mode)
        co_return;
    if (!mode->useStartSelectionWeapon) {
        // Spreads the work over frames: the character with id 0 waits 2 * (0 + 1) = 2 frames, and
        // the one with id 4 waits 2 * (4 + 1) = 10.
        co_await Frames(k_startItemsFramesPerId * (m_id + 1));
    } else {
        // Cleared before the new items are added, so a selection from an earlier run does not pile
        // up. The ammunition is worked out from the same list, and both have to be in the storage
        // before PushStartItems.
        ItemsStorage().ClearAdditiveStartItems();
        ItemsStorage().AddAdditiveStartItems(m_characterData->additiveStartItems);
        ItemsStorage().AddAmmunitionForAdditiveStartItems(m_characterData->additiveStartItems);
    }
    m_inventory->PushStartItems();
    // The character dives with empty hands.
    if (isSkydiveMode) {
        // Building mode is left before the hands are emptied, because leaving it calls
        // RestoreHeldItem. In the other order the character would dive with a weapon in hand.
        LeaveBuildingMode();
        InventorySlots().TrySetActiveSlotOfIndex(k_noSlot);
    }
}

void CharacterHandler::OnStartUsingKit(const KitUsingData& use) {
    // The copies that receive the call use the kit too and may raise this same event. The test for
    // local control keeps them from sending it on again.
    if (!IsLocalActor() || !use.kitConfig)
        return;
    const auto kitByte = CharacterIdPacker().TryGetIdByteFromItemConfig(use.kitConfig);
    if (kitByte)
        m_kitCall.ToOthers(*kitByte);
}

void CharacterHandler::ClearInventory(bool spawnDropItems) {
    if (!IsLocalActor())
        return;
    // Noted before the hands are emptied: the ammunition that falls is that of the weapon in hand.
    const WeaponConfig* held = m_parts.weaponManager ? m_parts.weaponManager->CurrentWeaponConfig() : nullptr;
    const IRaycastWeaponConfig* heldFirearm = held ? held->As<RaycastWeaponConfig>() : nullptr;
    const IGameMode* mode = RunningMode();
    // Holds in a mode with start selection while a firearm is in hand. The drop is then given that
    // firearm's entity id.
    const bool onlyHeld = mode && mode->useStartSelectionWeapon && heldFirearm;
    // As in StartItems, this precedes the emptying of the hands, since leaving building mode takes
    // a weapon back into them.
    LeaveBuildingMode();
    InventorySlots().TrySetActiveSlotOfIndex(k_noSlot);
    // Forgets the firearm's slot as well, so that RestoreHeldItem does not go back to a slot whose
    // weapon has been dropped.
    InventorySlots().SetIndexOfLatestRaycastWeaponActiveSlot(k_noSlot);
    m_inventory->DropAllItems(spawnDropItems, true, EEntityCategory::NoMatter, EWeaponCategory::Melee,
                              onlyHeld ? std::string_view(heldFirearm->entityId) : std::string_view(), heldFirearm);
}

void CharacterHandler::OnDeath(ICharacterHandler* source, CharacterDamageTagDetector tag,
                               const WeaponConfig* killerWeapon) {
    // The controlling client alone drops the inventory and announces the death. The assist list
    // and the death effect below are handled on every copy that hears of it.
    if (IsLocalActor() && m_characterData) {
        ClearInventory(true);
        const auto tagByte = static_cast<uint8_t>(tag);
        // The id is narrowed to one byte for the call, and the receivers widen it with its sign:
        // -3 travels as 253 and arrives as -3.
        const auto ownNumber = static_cast<uint8_t>(m_characterData->id);
        const game::CharacterData* killer = source ? source->CharacterData() : nullptr;
        // A death without a source, such as a fall, and a source that has no record are both
        // announced as a death without a killer.
        if (!killer) {
            m_diedCall.ToAll(ownNumber, NowTicks(), tagByte);
        } else {
            m_killedCall.ToAll(ownNumber, static_cast<uint8_t>(killer->id), NowTicks(), tagByte,
                               IdByteOrNone(killerWeapon));
        }
    }
    // The killer is credited with the kill, so the assist that OnDamageFromSource noted for the
    // same victim is taken back. Other attackers keep theirs.
    if (game::CharacterData* killer = source ? source->CharacterData() : nullptr)
        std::erase(killer->assistToKillCharacters, m_characterData.Get());
    StartDeathEffect();
}

void CharacterHandler::StartDeathEffect() {
    if (m_bodyEffects)
        m_bodyEffects->StartDeathEffect(false);
    else
        DeadBodyIsHidden.Set(true);
}

void CharacterHandler::OnDamageFromSource(ICharacterHandler& source, float damagePoints) {
    game::CharacterData* attacker = source.CharacterData();
    if (!attacker || !m_characterData)
        return;
    // Two hits of 30 points add 60 to the attacker's counter, but the victim enters the assist
    // list once, because the list is searched before it is added to.
    attacker->CounterInGameDamage.Set(attacker->CounterInGameDamage.Value() + damagePoints);
    auto& assists = attacker->assistToKillCharacters;
    if (std::ranges::find(assists, m_characterData.Get(), &Ref<game::CharacterData>::Get) == assists.end())
        assists.emplace_back(m_characterData.Get());
}

void CharacterHandler::OnRevive() {
    if (m_bodyEffects) {
        m_bodyEffects->EnableSkinnedMeshRenderer(true);
        m_bodyEffects->StartSafeSpawnModeEffect(false);
    }
    if (m_characterData)
        m_characterData->isDead = false;
    if (IsLocalActor()) {
        // Death emptied the hands through ClearInventory, so the controlling client takes the last
        // active slot again. The other copies do not choose a slot here.
        InventorySlots().TrySetLastActiveSlot();
        if (m_characterData)
            m_characterData->killCamLaunched = false;
    }
    DeadBodyIsHidden.Set(false);
    if (IGameMode* mode = RunningMode(); mode && IsLocalUser())
        mode->lookAtToKillerMode = false;
}

void CharacterHandler::OnReplaceItemInStorage(ItemDataInStorage& oldItem, ItemDataInStorage&) {
    const CharacterInventoryConfig* config = m_inventory->Config();
    // Only a replaced weapon is thrown to the ground as a pickup; other kinds of item are replaced
    // without one. The config is tested too, as the inventory may not be bound yet.
    const auto* weapon = oldItem.itemConfig->As<WeaponConfig>();
    if (!IsLocalActor() || !config || !config->spawnPickupItemForDropItemEvent || !weapon)
        return;
    const IGameMode* mode = RunningMode();
    const Transform& anchor = Or(m_dropItemsAnchor);
    int index = 0;
    m_inventory->NetworkSpawnPickupItem(
        IdByteOrNone(&weapon->Origin()), anchor, oldItem.itemCounter.Count.Value(),
        oldItem.itemCounter.AdditionalItemCounter.Value(), index,
        mode && mode->useStartSelectionWeapon ? DropMode::DeathMatch : DropMode::Default, false);
}

void CharacterHandler::OnFallDamage(float damage) {
    // The damage is applied once, by the client that controls the character. The sound goes out to
    // everyone as a separate call without an amount.
    if (!IsLocalActor())
        return;
    if (m_damageListener)
        m_damageListener->OnFallDamage(damage);
    m_fallingCall.ToAll();
}

void CharacterHandler::OnGraphicsUpdate() {
    if (m_bodyEffects && IsLocalUser())
        m_bodyEffects->CheckGraphics();
}

void CharacterHandler::OnChangeInsideBlueArea(bool inside) {
    if (m_bodyEffects)
        m_bodyEffects->OnChangeInsideBlueArea(inside);
}

// Bot mode and building mode.

void CharacterHandler::SetBotMode(game::BotMode mode) {
    // A static bot keeps its mode for good, and a character without an AI cannot be handed over to
    // one.
    if (m_parts.botMode == game::BotMode::Static || !m_botAI)
        return;
    // Stored before the input is switched and the event fires, so both already find the new mode.
    // The static mode switches no input.
    m_parts.botMode = mode;
    if (mode == game::BotMode::Dynamic)
        m_inputManager->SetBotModeInput();
    else if (mode == game::BotMode::Off)
        m_inputManager->SetUserModeInput(true, CurrentInputPlatform());
    OnBotModeChangedEvent(*this, mode);
}

void CharacterHandler::SetBuildingMode(bool enabled) {
    // The method is reached from the building system's own event, from the remote call and from
    // LeftRoom. A repeated value stops here, so the slots are not changed twice and no second call
    // is sent.
    if (BuildingMode.Value() == enabled)
        return;
    if (enabled)
        InventorySlots().TrySetActiveSlotOfIndex(k_noSlot);
    else
        RestoreHeldItem();
    // The hands are settled before the value changes, so whoever listens to BuildingMode finds the
    // right slot active. Copies that are not in control apply the change without sending it on.
    BuildingMode.Set(enabled);
    if (IsLocalActor())
        m_setBuildingModeCall.ToOthers(enabled);
}

// The player who owned it has left.

void CharacterHandler::OnPlayerLeftRoom(Player& player) {
    const IGameMode* mode = RunningMode();
    if (mode && Net().InRoom())
        Start(LeftRoom(LeftPlayer::Of(player)));
    else if (Net().InRoom() && IsLocalActor())
        Net().Destroy(View());
}

CharacterHandler::LeftPlayer CharacterHandler::LeftPlayer::Of(const Player& player) {
    return {.actor = player.Actor(),
            .isLocal = player.IsLocal(),
            .hadPauseScreenOpen = NetworkingPlayer::GetPlayerIsOpenPauseScreen(player),
            .isPartyMember = OwnParty::IsMember(player.UserId())};
}

Sequence CharacterHandler::LeftRoom(LeftPlayer player) {
    IGameMode* mode = RunningMode();
    if (!mode || mode->DetectedEndGameCase.Value())
        co_return;
    // IsKeptByBot uses the record without a test, and a player can leave before the character's
    // first frame has made one.
    co_await While([this] { return !m_characterData; });
    // When the leaving player is the local one, his own character ends the game on this client and
    // the rest of the sequence is skipped.
    if (player.isLocal && IsLocalUser()) {
        OnLeftRoomEvent(*this);
        Runner().TryForceExitFromCurrentGame(false, false);
        co_return;
    }
    // The player is gone by now; the creator of the view is whoever spawned the character.
    if (player.actor != View().CreatorActor())
        co_return;
    if (IsKeptByBot(player)) {
        // Building mode is ended before the bot takes over, which brings a weapon back into its
        // hands through RestoreHeldItem.
        SetBuildingMode(false);
        SetBotMode(game::BotMode::Dynamic);
        co_return;
    }
    OnLeftRoomEvent(*this);
    // Every copy reports the departure, but one client destroys the networked object, and this
    // takes it away for the others as well.
    if (IsLocalActor())
        Net().Destroy(View());
}

bool CharacterHandler::IsKeptByBot(const LeftPlayer& player) const {
    const IGameMode* mode = RunningMode();
    if (!mode || !mode->replaceDisconnectedUsersByBots)
        return false;
    const bool isPlayersOwn = !m_characterData->isSpawnedAsBot;
    // A character that was spawned as a bot is kept in any case. A player's own character is kept
    // unless he left with the pause screen open or belongs to the local party: with the pause
    // screen closed and no party membership, it goes to a bot.
    return !(isPlayersOwn && (player.hadPauseScreenOpen || player.isPartyMember));
}

// Remote calls.

void CharacterHandler::SetBuildingModeRPC(bool enable) {
    SetBuildingMode(enable);
}

void CharacterHandler::SpawnPickupOfDroppedItemRPC(uint8_t droppedItemConfigIdByte, uint8_t overrideItemAmount,
                                                   uint8_t additionalItemCounter, int32_t anchorForward,
                                                   int64_t anchorPosition, Quaternion anchorRotation,
                                                   uint8_t dropMode) {
    // Only the master makes room objects.
    if (!Net().IsMasterClient())
        return;
    // The drop mode comes from a peer, so it is limited before the cast: 1 stays 1, while 7
    // becomes 2.
    DroppedPickup{.itemConfigIdByte = droppedItemConfigIdByte,
                  .itemCount = overrideItemAmount,
                  .additionalItemCount = additionalItemCounter,
                  .direction = anchorForward,
                  .origin = anchorPosition,
                  .rotation = anchorRotation,
                  .dropMode = static_cast<DropMode>(std::min<uint8_t>(dropMode, 2))}
        .Spawn();
}

void CharacterHandler::TryPushItemRPC(uint8_t itemConfigIdByte, uint8_t count, uint8_t additiveItemCount) {
    // A call can arrive before OnPostStart has bound the inventory, in which case it is dropped
    // and not kept for later.
    if (!IsStorageBound())
        return;
    ItemsStorage().TryPushItem(CharacterIdPacker().TryGetItemConfigFromIdByte(itemConfigIdByte), count,
                               additiveItemCount);
}

void CharacterHandler::TryReplaceItemRPC(uint8_t oldItemConfigIdByte, uint8_t newItemConfigIdByte, uint8_t count,
                                         uint8_t additiveItemCount) {
    if (!IsStorageBound())
        return;
    ItemsStorage().TryReplaceItem(CharacterIdPacker().TryGetItemConfigFromIdByte(oldItemConfigIdByte),
                                  CharacterIdPacker().TryGetItemConfigFromIdByte(newItemConfigIdByte), count,
                                  additiveItemCount);
}

void CharacterHandler::TryPopItemRPC(uint8_t itemConfigIdByte, uint8_t count) {
    if (!IsStorageBound())
        return;
    if (const ItemConfig* item = CharacterIdPacker().TryGetItemConfigFromIdByte(itemConfigIdByte))
        ItemsStorage().TryPopItem(item, count);
}

void CharacterHandler::OnDamageFallingSFXRPC() {
    const CharacterSoundsConfig* sounds = m_config->settings->characterSounds;
    if (!sounds)
        return;
    // The sound may be asked for before the character has a record, so it then plays with the
    // owner -1 and an unknown team.
    const SoundOrigin origin{.ownerId = m_characterData ? m_characterData->id : -1,
                             .sourceTeam = m_characterData ? m_team : game::Team::Unknown};
    ExtensionAudioSource::TryPlayRandomizeSFXEffect(sounds->damageFallingAudioClips, m_characterAudioSource2,
                                                    m_lastPlayedFallingClip, HeardSourcePriorityCategory::Danger,
                                                    origin);
}

// A record counts only if it belongs to the character on which the call arrived. A valid number of
// some other character gives null, so one view cannot announce another's death.
game::CharacterData* CharacterHandler::OwnRecordOfNumber(uint8_t number) const {
    game::CharacterData* record = RecordOfNumber(number);
    return record && record == m_characterData.Get() ? record : nullptr;
}

void CharacterHandler::OnDiedPlayerMessageRPC(uint8_t deathCharacterNumber, int64_t deathTimestamp,
                                              uint8_t damageDetectorTag) {
    // Only the controller of a character tells of its death, and on its own view; a death of a character that this
    // client does not know is not counted.
    if (game::CharacterData* died = OwnRecordOfNumber(deathCharacterNumber))
        Runner().OnDiedActor(died, deathTimestamp, static_cast<CharacterDamageTagDetector>(damageDetectorTag));
}

void CharacterHandler::OnKilledPlayerByPlayerMessageRPC(uint8_t killedCharacterNumber, uint8_t killerCharacterNumber,
                                                        int64_t killTimestamp, uint8_t damageDetectorTag,
                                                        uint8_t killerWeaponItemByteId) {
    game::CharacterData* killed = OwnRecordOfNumber(killedCharacterNumber);
    if (!killed)
        return;
    const auto tag = static_cast<CharacterDamageTagDetector>(damageDetectorTag);
    game::CharacterData* killer = RecordOfNumber(killerCharacterNumber);
    // A killer that this client does not know does not cancel the death: it is counted as one
    // without a killer.
    if (!killer)
        return Runner().OnDiedActor(killed, killTimestamp, tag);
    const ItemConfig* item = TryGetOptionalItem(killerWeaponItemByteId);
    // A byte that names no item, or an item that is not a weapon, is passed on as no weapon, and
    // the kill still counts.
    Runner().OnKilledActorByActor(killed, killer, killTimestamp, tag, item ? item->As<WeaponConfig>() : nullptr);
}

void CharacterHandler::OnStartUsingKitRPC(uint8_t kitItemCondigIdByte) {
    // The controlling client has already started the kit itself, so using it again here would
    // spend a second one.
    if (IsLocalActor())
        return;
    const ItemConfig* kit = CharacterIdPacker().TryGetItemConfigFromIdByte(kitItemCondigIdByte);
    if (ItemDataInStorage* held = kit ? ItemsStorage().TryGetItemDataInStorage(kit) : nullptr; held && m_kitsManager)
        m_kitsManager->TryUseKit(held);
}

void CharacterHandler::TrySetActiveSlotOfIndexRPC(uint8_t indexSlot) {
    // The slot is a signed number in one byte: 2 stays 2, and 255 becomes -1. Without the cast to
    // int8_t, a negative slot would arrive as a large index.
    InventorySlots().TrySetActiveSlotOfIndex(static_cast<int8_t>(indexSlot));
}

void CharacterHandler::SetActivePrevSlotRPC() {
    InventorySlots().SetActivePrevSlot();
}

void CharacterHandler::SetActiveNextSlotRPC() {
    InventorySlots().SetActiveNextSlot();
}

void CharacterHandler::AddArmorRPC(float armor) {
    m_stats->TryAddArmor(armor, true, true);
}

void CharacterHandler::AddHealthRPC(float health) {
    m_stats->TryAddHealth(health, true, true);
}

// The end.

void CharacterHandler::CollectCarriedItemModels(std::vector<std::pair<std::string_view, const GameObject*>>& models) {
    // Adds to the list without clearing it, and skips empty cache entries. The type_identity
    // argument does nothing but carry the cache's type, so one lambda serves all three kinds of
    // cache.
    const auto collect = [&]<typename Cache>(std::type_identity<Cache>, auto templateName) {
        for (Cache* cache : Object().FindAllInDescendants<Cache>(Inactive::Include))
            for (const auto& model : cache->ObjectsCache())
                if (model)
                    models.emplace_back(templateName(model->Config()), &model->Object());
    };
    // The return type is spelled out as a reference because a lambda would otherwise return a
    // copy, and the string view in the list would point into a string that is already gone. The
    // views last as long as the configs do.
    collect(std::type_identity<WeaponsCache>{},
            [](const WeaponConfig& config) -> const std::string& { return config.equipPrefabName; });
    collect(std::type_identity<KitsCache>{},
            [](const KitConfig& config) -> const std::string& { return config.equipPrefabName; });
    collect(std::type_identity<SkydiveGadgetsCache>{},
            [](const SkydiveGadgetConfig& config) -> const std::string& { return config.gameplayPrefabName; });
}

void CharacterHandler::Teleport(Vector3 position, Quaternion rotation) {
    Object().SetPose(position, rotation);
    // Has to follow the new pose: movement keeps transforms of its own, which would otherwise
    // still belong to the old place.
    m_movement->ResetTransforms();
}

void CharacterHandler::OnDisable() {
    // The sound is looped, so it would play on after the local user's character has gone.
    if (m_isStarted && IsLocalUser())
        Game::CoreHandle().AudioManager().StopSoundLooped(Audio::Sounds::BlueAreaOutsideAmbient);
}

void CharacterHandler::OnDestroy() {
    m_inventory->ClearPools();
    // Set before the event, so its listeners already find the character marked as destroyed.
    m_isDestroyed = true;
    OnDestroyEvent(*this);
    if (Game::HasCoreHandle())
        Gameplay().UnRegisterCharacterHandler(*this);
    if (m_botAI) {
        // At shutdown the core or its game processor may be gone before the character is, so both
        // are asked for before the AI is taken off the update list.
        if (Game::HasCoreHandle() && Game::CoreHandle().Has<IGameProcessor>())
            Runner().AIUpdate().UnregisterBot(m_botAI.get());
        if (m_inputManager)
            m_inputManager->OnPreInputUpdated_1.Remove(this, &CharacterHandler::OnPreInputUpdated);
        // Comes after the AI has left the update list and the input event, so nothing steps it
        // once it has been torn down.
        m_botAI->OnDestroy();
    }
    if (m_bodyEffects) {
        m_bodyEffects->StopEffects();
        m_bodyEffects->RemoveInstancedMaterials();
    }
    if (m_characterData)
        m_characterData->ClearOwnerReferences();
}

} // namespace game
