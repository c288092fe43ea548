/*
 * Runs an item lying in the level from its arrival until it is taken or fades away, and keeps the
 * pools its models come from. Setup picks the item's look and settings, then hangs a model under
 * the pickup. Trigger contacts only report the pickup to the character's loot detector; the
 * confirm and replace methods do the taking. Each successful way ends in Finish, which marks the
 * pickup taken and asks for its removal. The sign of m_dropDelay tells whether a drop may be
 * taken, and OnDisable resets the object for its next use.
 */
#include "game/world/loot/item_pickup.h"
#include "game/world/loot/loaded_rounds.h"

#include "game/app/api/config.h"
#include "game/app/api/sfx_manager.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_inventory.h"
#include "game/character/core/api/character_inventory_slots.h"
#include "game/character/core/api/character_stats.h"
#include "game/core/network/encoders.h"
#include "game/core/network/id_packer_config.h"
#include "game/core/singleton.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/game_actions.h"
#include "game/data/api/item_configs.h"
#include "game/data/api/items_storage.h"
#include "game/data/api/weapon_config.h"
#include "game/data/api/weapon_parts.h"
#include "game/match/api/weapons_ammunition_config.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/world/api/loot_spawner_listener.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"

namespace game {
namespace {

constexpr float k_growDelay = 0.05f;
constexpr float k_growDuration = 0.9f;
constexpr float k_shrinkDuration = 0.5f;
constexpr float k_sideImpulse = 0.35f;
constexpr float k_launchImpulse = 4;

const IdPackerConfig& Packer() {
    return *Game::Config().idPackerConfig;
}

/// A weapon is shown and taken in the look that the character's player chose for it.
const ItemConfig* SkinFor(const ItemConfig* item, const CharacterData* owner) {
    const auto* weapon = item ? item->As<WeaponConfig>() : nullptr;
    // A null item, an item that is no weapon and a missing owner all pass through unchanged, so
    // null comes back as null.
    if (!weapon || !owner)
        return item;
    return &Game::Config().entityLibary->GetCurrentWeaponSkinItemByOwner(*owner, *weapon);
}

// Finds what the latest active firearm slot holds. The index is checked at both ends, so -1, or 3
// with three slots, gives null just as an empty slot does.
ItemDataInStorage* LatestFirearmSlotItem(ICharacterHandler& character) {
    ICharacterInventorySlots& slots = character.InventorySlots();
    const int index = slots.IndexOfLatestRaycastWeaponActiveSlot();
    const auto& items = slots.SlotsItems();
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)].Get()
                                                                : nullptr;
}

} // namespace

void NetworkItemPickup::Describe(Fields& fields) {
    fields.Required("rb", m_rb);
    fields.Required("sphereCollider", m_sphereCollider);
    fields.Optional("instantiatedPickupItemConfig", m_instantiatedPickupItemConfig);
    fields.Optional("isPreSpawned", m_isPreSpawned);
    fields.Optional("whoCanPickupLayer", m_whoCanPickupLayer);
}

// For a drop, m_dropDelay is above zero while it may not be taken and zero or below while it may;
// LiveAsDropped moves it. A pickup in the default mode ignores it.
bool NetworkItemPickup::AvailableForPickup() const {
    return m_dropMode == DropMode::Default || m_dropDelay <= 0;
}

// An amount of 0 in the instantiation data means no override, so the count falls back on the
// item's settings, or on 0 while there are none.
int NetworkItemPickup::OverrideItemCount() const {
    if (m_overrideCount)
        return m_overrideAmount;
    return m_settings ? m_settings->pickupAmount : 0;
}

void NetworkItemPickup::OnCreate() {
    m_sphereCollider->OnTriggerEnterEvent.Add(this, &NetworkItemPickup::OnTriggerEnter);
    m_sphereCollider->OnTriggerExitEvent.Add(this, &NetworkItemPickup::OnTriggerExit);
}

// Covers pickups placed in the level in advance. m_isInitialized keeps this from starting a second
// wait when OnNetworkInstantiate has already begun the setup.
void NetworkItemPickup::OnStart() {
    if (m_isPreSpawned && !m_isInitialized && Game::HasCoreHandle()) {
        m_isInitialized = true;
        Start(WaitForLocalPlayer());
    }
}

void NetworkItemPickup::OnNetworkInstantiate(const CallInfo&) {
    if (!Game::HasCoreHandle())
        return;
    m_isInitialized = true;
    // The model is given up as soon as the level starts to unload. OnDisable removes this handler
    // under the same check, so the two must change together.
    if (Game::CoreHandle().Has<IGameProcessor>())
        Runner().OnGameModeLevelUnloadStartEvent.Add(this, &NetworkItemPickup::ReleaseVisual);
    // The copies follow the master's body; only the master's falls and bounces.
    m_rb->SetKinematic(!Net().IsMasterClient());
    // Instantiation data wins over the config set on the object. With neither there is nothing to
    // show, and the pickup switches itself off.
    if (const NetworkTable* data = View().InstantiationTable())
        return InitializeFrom(*data);
    if (m_instantiatedPickupItemConfig)
        return static_cast<void>(Start(WaitForLocalPlayer()));
    LogError("[ITEM_PICKUP_START]:: neither instantiation data nor instantiatedPickupItemConfig is set");
    Object().SetActive(false);
}

void NetworkItemPickup::InitializeFrom(const NetworkTable& data) {
    using namespace HashtableKeys;
    const std::optional<int32_t> direction = data.Get<int32_t>(k_ItemPickup_ForceDir);
    if (const std::optional<int32_t> spawner = data.Get<int32_t>(k_ItemPickup_LootSpawnerId)) {
        m_lootSpawnerId = *spawner;
        Gameplay().LootSpawnerListener().RegisterItemPickup(m_lootSpawnerId, *this);
    }
    const uint8_t itemByte = data.Get<uint8_t>(k_ItemPickup_ItemConfigIdByte).value_or(0);
    m_dropMode = static_cast<DropMode>(data.Get<uint8_t>(k_ItemPickup_DropMode).value_or(0));
    m_overrideAmount = data.Get<uint8_t>(k_ItemPickup_OverrideItemAmount).value_or(0);
    m_overrideCount = m_overrideAmount != 0;
    m_additiveItemCount = data.Get<uint8_t>(k_ItemPickup_AdditiveItemCount).value_or(0);
    // Only a drop gets a timed life; a pickup in the default mode has no timer.
    if (m_dropMode != DropMode::Default)
        Start(LiveAsDropped());

    const game::ItemConfig* item = Packer().TryGetItemConfigFromIdByte(itemByte);
    if (!item) {
        LogError("[ITEM_PICKUP_START]:: ItemConfig not unpacked from itemConfigIdByte[{}]", itemByte);
        return Object().SetActive(false);
    }
    if (!TakeItem(item, {.settings = "[ITEM_PICKUP_START]:: ", .visual = "[ITEM_PICKUP_START]:: "}))
        return;
    if (direction)
        Launch(ExtensionVector3::DecodeDirection(*direction),
               ExtensionVector3::DecodePosition(data.Get<int64_t>(k_ItemPickup_ForceOrigin).value_or(0)),
               data.Get<Quaternion>(k_ItemPickup_OriginRot).value_or(Quaternion::Identity()));
}

// Picks the look by the local user, so clients may show different skins of the same weapon. The
// item must not be null. m_itemConfig is set first because the settings and the model are both
// found through it. False means the item has no pickup settings and the object was switched off; a
// missing model still counts as success.
bool NetworkItemPickup::TakeItem(const game::ItemConfig* item, LogPrefixes prefixes) {
    m_itemConfig = SkinFor(item, Gameplay().LocalUserCharacterData());
    m_settings = m_itemConfig->TryGetPickabilitySettings();
    if (!m_settings) {
        LogError("{}ItemConfig#[{}] is not contains pickabilitySettings", prefixes.settings, m_itemConfig->entityId);
        Object().SetActive(false);
        return false;
    }
    TakeVisual(prefixes.visual);
    return true;
}

// Takes the model from the pool named after the item's configName if there is one, otherwise loads
// and instantiates the prefab. When the pool exists but gives nothing, no prefab is loaded and the
// pickup has no model.
void NetworkItemPickup::TakeVisual(std::string_view context) {
    ReleaseVisual();
    const std::string& poolName = m_itemConfig->configName;
    Ref<IPickupsVisualPool> pools = IPickupsVisualPool::Instance();
    auto* visuals = dynamic_cast<PickupsVisualPool*>(pools.Get());
    if (visuals && visuals->IsAlreadyExistsPool(poolName)) {
        m_visual = visuals->TryGetObjectFromPoolsByName(poolName, &Object());
        if (GameObject* visual = m_visual)
            visual->SetLocalPose(Vector3::Zero(), Quaternion::Identity(), Vector3::One());
        return;
    }
    const std::string& name = m_settings->pickupVisualPrefabName;
    if (name.empty()) {
        LogError("{}pickupItemVisualPrefabName is null", context);
        LogWarning("{}the pickup of {} stays without a model", context, m_itemConfig->entityId);
        return;
    }
    LogWarning("{}not found pool in PickupsVisualPool for itemPickup[{}], the resource will be loaded and instantiated",
               context, poolName);
    const Template* model = LoadAsset<Template>(name);
    if (!model) {
        LogWarning("{}failed to load from resources gameObject[{}]", context, name);
        return;
    }
    m_visual = &Instantiate(*model, {.parent = &Object()});
    m_visual->SetLocalPose(Vector3::Zero(), Quaternion::Identity(), Vector3::One());
    // Marks the model as made here, so that ReleaseVisual destroys it and does not hand it to a
    // pool.
    m_visualIsOwn = true;
}

void NetworkItemPickup::ReleaseVisual() {
    // Taking the reference out first makes a repeated call do nothing, which matters because level
    // unload, OnPreDisable and OnDisable can all reach this for one model.
    GameObject* visual = std::exchange(m_visual, nullptr).Get();
    if (!visual)
        return;
    if (std::exchange(m_visualIsOwn, false)) {
        visual->Destroy();
        return;
    }
    Ref<IPickupsVisualPool> pools = IPickupsVisualPool::Instance();
    if (auto* visuals = dynamic_cast<PickupsVisualPool*>(pools.Get()); visuals && m_itemConfig)
        visuals->TryPushGameObjectToPoolByName(m_itemConfig->configName, visual);
}

// Places the item at the origin with no motion left over and at zero scale, then grows it to full
// size over 0.05 + 0.9 = 0.95 with the delay. The random push is small beside the main one:
// direction (0, 1, 0) with side (1, 0, 0) gives the impulse (0.35, 4, 0).
void NetworkItemPickup::Launch(Vector3 direction, Vector3 origin, Quaternion rotation) {
    const Vector3 side = OnUnitSphere(Rng());
    m_rb->SetAngularVelocity(Vector3::Zero());
    m_rb->SetVelocity(Vector3::Zero());
    Object().SetPose(origin, rotation);
    Object().SetLocalScale(Vector3::Zero());
    TweenScale(Object(), Vector3::One(), k_growDuration).SetDelay(k_growDelay);
    if (!m_rb->IsKinematic())
        m_rb->AddImpulse(side * k_sideImpulse + direction * k_launchImpulse);
}

// One counter serves three phases. m_dropDelay runs down from the configured wait to zero, is set
// to minus the lifetime and runs up past zero, and is then held at the wait again while the item
// shrinks. With a wait of 2 and a lifetime of 30 it goes from 2 to 0, from -30 to 0, then stays at
// 2, so the drop can be taken only in the middle phase.
Sequence NetworkItemPickup::LiveAsDropped() {
    // How long a drop waits before it may be taken, and then lies there, is the game's configuration.
    const IConfig& config = Game::Config();
    for (m_dropDelay = config.interactDelayCharDrop; m_dropDelay > 0; m_dropDelay -= Time::UnscaledDelta())
        co_await NextFrame();
    // With no running mode, or in training, the counter stays at zero or below, so the drop can be
    // taken with no time limit.
    const IGameMode* mode = RunningMode();
    if (!mode || mode->IsTraining())
        co_return;
    m_dropDelay = -(m_dropMode == DropMode::DeathMatch ? config.liveDurDeathmatchDrop : config.liveDurManualDrop);
    for (; m_dropDelay <= 0; m_dropDelay += Time::UnscaledDelta())
        co_await NextFrame();
    // Not to be taken while it shrinks away.
    m_dropDelay = config.interactDelayCharDrop;
    co_await TweenScale(Object(), Vector3::Zero(), k_shrinkDuration).SetUnscaled();
    GameObjectRemovalMediator::TryDestroyGameObjectOfNetworkViewId(&View());
}

// Sets up a pickup that came without instantiation data. It waits for the local character, its
// replicated weapons and a mode in the Processing state, since TakeItem chooses a weapon's skin by
// that character and without one would show the item's own look.
Sequence NetworkItemPickup::WaitForLocalPlayer() {
    co_await Until([] {
        const CharacterData* local = Gameplay().LocalUserCharacterData();
        const IGameMode* mode = RunningMode();
        return local && !local->startCharacterData.repliciedWeapons.empty() && mode &&
               mode->State() == EGameModeState::Processing;
    });
    // No table brought any counts here, so the loaded rounds come from the config and the amount
    // from the pickup settings.
    m_additiveItemCount = LoadedRoundsOf(*m_instantiatedPickupItemConfig);
    m_overrideCount = false;
    TakeItem(m_instantiatedPickupItemConfig, {.settings = "[ITEM_PICKUP_START:instantiatedPickupItemConfig]:: ",
                                              .visual = "[ITEM_PICKUP_START:instantiatedPickupItemConfig]: "});
}

// Looks up the collider's ancestors for a character that this client drives and that is not a
// static bot. Entering asks for a living one and leaving does not, so a character that died inside
// the trigger is still removed from the detector.
ICharacterHandler* NetworkItemPickup::LocalActorOf(const Collider& other, bool mustBeAlive) const {
    if (!m_whoCanPickupLayer.Contains(other.Object().Layer()))
        return nullptr;
    ICharacterHandler* character = other.Object().FindInAncestors<ICharacterHandler>();
    if (!character || character->BotMode() == BotMode::Static || !character->IsLocalActor())
        return nullptr;
    if (mustBeAlive && (character->IsDestroyed() || character->Stats().IsDead()))
        return nullptr;
    return character;
}

bool NetworkItemPickup::MayTake(ICharacterHandler& character) {
    return !character.IsDestroyed() && character.BotMode() != BotMode::Static && character.IsLocalActor() &&
           !character.Stats().IsDead();
}

void NetworkItemPickup::OnTriggerEnter(Collider& other) {
    // Nothing is reported before setup has chosen an item, nor after the item was taken while its
    // removal is still under way.
    if (!m_itemConfig || m_isPickedUp)
        return;
    if (ICharacterHandler* character = LocalActorOf(other, true); character && character->LootDetector())
        character->LootDetector()->TryPushDetectedItemPickup(*this);
}

void NetworkItemPickup::OnTriggerExit(Collider& other) {
    if (!m_itemConfig)
        return;
    if (ICharacterHandler* character = LocalActorOf(other, false); character && character->LootDetector())
        character->LootDetector()->TryPopDetectedItemPickup(*this);
}

// Finishes the pickup only if the storage took something; after a refusal it stays for another
// try. Categories not named here are not taken.
void NetworkItemPickup::ConfirmOnTriggerEnterEvent(ICharacterHandler& character) {
    if (m_isPickedUp || !m_itemConfig || !MayTake(character))
        return;
    ItemsStorage& storage = character.ItemsStorage();
    switch (m_itemConfig->entityCategory) {
    case EEntityCategory::Ammo:
    case EEntityCategory::ArmorKit:
    case EEntityCategory::MedKit:
        if (storage.TryPushItem(m_itemConfig, OverrideItemCount(), m_additiveItemCount))
            Finish(character);
        return;
    case EEntityCategory::Weapon:
        if (TakeWeapon(character))
            Finish(character);
        return;
    case EEntityCategory::UniversalAmmoBox: {
        const auto* box = m_itemConfig->As<UniversalBoxAmmoConfig>();
        bool anyTaken = false;
        // The loop runs over a copy, so a push that changes the slots cannot upset it. Each
        // firearm gets its own amount: two sharing one ammo at 30 and 12 rounds push it twice. The
        // |= still makes the later pushes after one has succeeded, and a single success uses up
        // the whole box.
        for (const Ref<ItemDataInStorage>& slot : std::vector(character.InventorySlots().SlotsItems())) {
            const auto* firearm = slot ? slot->itemConfig->As<RaycastWeaponConfig>() : nullptr;
            if (!firearm || !firearm->reloadConfig || !firearm->reloadConfig->ammo || !box || !box->ammunitionConfig)
                continue;
            if (const int amount = box->ammunitionConfig->GetAmmoCountForWeapon(firearm); amount > 0)
                anyTaken |= storage.TryPushItem(firearm->reloadConfig->ammo, amount, m_additiveItemCount);
        }
        if (anyTaken)
            Finish(character);
        return;
    }
    default: return;
    }
}

// Tries in turn to push the whole weapon, to take only its loaded rounds when the same weapon is
// held, and to offer a swap. The first two return true and use up the pickup: a held weapon found
// with 12 loaded rounds yields 12 of its ammo. An offer returns false and waits for
// OnApplyReplaceItem.
bool NetworkItemPickup::TakeWeapon(ICharacterHandler& character) {
    ItemsStorage& storage = character.ItemsStorage();
    const game::ItemConfig* weapon = SkinFor(m_itemConfig, character.CharacterData());
    if (storage.IsPossiblePushItem(weapon, OverrideItemCount()))
        return storage.TryPushItem(weapon, OverrideItemCount(), m_additiveItemCount);

    const bool held = storage.ExistItemInStorage(weapon);
    // A swap is offered only when the slots are full or the weapon is already held, not while a
    // new weapon could still go into a free slot.
    if (!held && character.InventorySlots().ExistEmptySlot())
        return false;
    // One already in hand gives up only the rounds it was loaded with.
    const auto* firearm = weapon->As<RaycastWeaponConfig>();
    if (held && m_additiveItemCount > 0 && firearm && firearm->reloadConfig && firearm->reloadConfig->ammo &&
        storage.TryPushItem(firearm->reloadConfig->ammo, m_additiveItemCount, 0))
        return true;
    OfferReplacement(character);
    return false;
}

// Proposes swapping the firearm in the latest active slot for this pickup, and does nothing
// without such a firearm. An offer already standing for this pickup is left alone, so repeated
// calls do not set it again; one from another pickup is overwritten.
void NetworkItemPickup::OfferReplacement(ICharacterHandler& character) {
    const ItemDataInStorage* inHand = LatestFirearmSlotItem(character);
    if (!inHand)
        return;
    ItemsStorage& storage = character.ItemsStorage();
    const auto& offer = storage.SubstitutiveItemPickupData.Value();
    if (offer && offer->itemPickup == this)
        return;
    const game::ItemConfig* weapon = SkinFor(m_itemConfig, character.CharacterData());
    const StorageFit fit = storage.IsPossibleReplaceItem(inHand->itemConfig, weapon, OverrideItemCount());
    storage.SubstitutiveItemPickupData.Set(
        SubstitutiveItemPickupData{.itemPickup = this,
                                   .allowedReplace = fit.isPossible || fit.isAlreadyExists,
                                   .isAlreadyExists = fit.isAlreadyExists});
}

// Withdraws the offer only if it is this pickup's own, since another pickup may have replaced it
// meanwhile. Only weapons make offers, so other categories return early.
void NetworkItemPickup::ConfirmOnTriggerExitEvent(ICharacterHandler& character) {
    if (character.IsDestroyed() || character.BotMode() == BotMode::Static || !character.IsLocalActor() ||
        character.Stats().IsDead() || !m_itemConfig || m_itemConfig->entityCategory != EEntityCategory::Weapon)
        return;
    ItemsStorage& storage = character.ItemsStorage();
    const auto& offer = storage.SubstitutiveItemPickupData.Value();
    if (offer && offer->itemPickup == this)
        storage.SubstitutiveItemPickupData.Set(std::nullopt);
}

// Checks everything again, because since the offer the character may have died, the pickup may
// have been taken or the slot may have changed. If the storage refuses, both the offer and the
// pickup stay.
void NetworkItemPickup::OnApplyReplaceItem(ICharacterHandler& character) {
    if (m_isPickedUp || !m_itemConfig || !MayTake(character))
        return;
    const ItemDataInStorage* inHand = LatestFirearmSlotItem(character);
    if (!inHand)
        return;
    ItemsStorage& storage = character.ItemsStorage();
    const int amount = m_overrideCount ? m_overrideAmount : m_settings ? m_settings->pickupAmount : 1;
    if (!storage.TryReplaceItem(inHand->itemConfig, SkinFor(m_itemConfig, character.CharacterData()), amount,
                                m_additiveItemCount))
        return;
    storage.SubstitutiveItemPickupData.Set(std::nullopt);
    // The Pickup action is reported once, by the finish that every way of taking shares.
    Finish(character);
}

void NetworkItemPickup::Finish(ICharacterHandler& character) {
    if (!character.IsLocalActor() || !m_settings)
        return;
    // Set before the removal is requested, so that further confirm calls do nothing until the
    // object is gone.
    m_isPickedUp = true;
    if (character.IsLocalUser())
        GameActionGameObjectData::Create(character.CharacterData(), EGameActionGameObject::Pickup,
                                         &m_settings->gameObjectData)
            .Send();
    GameObjectRemovalMediator::TryDestroyGameObjectOfNetworkViewId(&View());
}

// The model is given back even on unload. The sound is skipped on unload and for a drop with
// m_dropDelay above zero, which keeps a drop that shrank away at the end of its life from sounding
// as if someone took it.
void NetworkItemPickup::OnPreDisable(bool isUnloadActive) {
    if (!Game::HasCoreHandle())
        return;
    ReleaseVisual();
    if (isUnloadActive || !m_settings || (m_dropMode != DropMode::Default && m_dropDelay > 0))
        return;
    if (SFXManager* sounds = SFXManager::Instance())
        sounds->PlaySoundEffect(m_settings->pickupSound, Object().Position(),
                                {.volume = 1, .minDistance = 1, .maxDistance = 15, .randomizePitchAndSpread = false},
                                {.ownerId = -1, .sourceTeam = Team::Unknown});
    Gameplay().LootSpawnerListener().UnregisterItemPickup(*this);
}

void NetworkItemPickup::OnDisable() {
    // Back in the pool it must be as new: untaken, from no pad, and without the model of its last item.
    m_dropMode = DropMode::Default;
    m_dropDelay = 0;
    m_isPickedUp = false;
    m_lootSpawnerId = -1;
    m_isInitialized = false;
    // A scale tween left running would go on resizing the object after its next use has begun.
    KillTweens(Object());
    if (Game::HasCoreHandle()) {
        ReleaseVisual();
        if (Game::CoreHandle().Has<IGameProcessor>())
            Runner().OnGameModeLevelUnloadStartEvent.Remove(this, &NetworkItemPickup::ReleaseVisual);
        // An offer naming this pickup must not outlive it, or the local character could still
        // accept a swap for a disabled object.
        if (CharacterData* local = Gameplay().LocalUserCharacterData())
            if (ICharacterHandler* character = local->characterHandler.Get(); character && !character->IsDestroyed()) {
                ItemsStorage& storage = character->ItemsStorage();
                if (const auto& offer = storage.SubstitutiveItemPickupData.Value(); offer && offer->itemPickup == this)
                    storage.SubstitutiveItemPickupData.Set(std::nullopt);
            }
    }
    // Cleared only after ReleaseVisual, which needs configName to find the pool the model goes
    // back to.
    m_itemConfig = nullptr;
    m_settings = nullptr;
    ItemPickup::OnDisable();
}

void ItemPickupRoot::TryDestroyGameObjectOfNetworkViewIdRPC(ViewId viewId) {
    // A request names a view; this one answers only for its own.
    if (viewId == View().Id())
        GameObjectRemovalMediator::DestroyIfRemovable(viewId);
}

void PickupsVisualPool::Describe(Fields& fields) {
    fields.Optional("ammoRoot", m_ammoRoot);
    fields.Optional("kitsRoot", m_kitsRoot);
    fields.Optional("weaponsRoot", m_weaponsRoot);
    fields.Optional("pickupVisualPools", m_pickupVisualPools);
}

// The first instance registers itself; a later one destroys itself before it builds any pools.
void PickupsVisualPool::OnCreate() {
    Ref<IPickupsVisualPool>& instance = Instance();
    if (instance)
        return Object().Destroy();
    instance = this;
    m_poolsByName.reserve(128);
    InitPools();
}

// The check keeps a rejected duplicate from clearing the instance still in use.
void PickupsVisualPool::OnDestroy() {
    if (Instance().Get() == this)
        Instance() = nullptr;
}

// The key is the name of the pool's object, which has to equal an item's configName for TakeVisual
// to find it. Of two pools with one name, the later wins.
void PickupsVisualPool::InitPools() {
    for (const Ref<GameObjectPool>& pool : m_pickupVisualPools)
        if (pool)
            m_poolsByName[pool->Object().Name()] = pool;
}

// Prepares a pool for each weapon skin the characters start with, so that their pickups need no
// loading later. Skins that have a pool are skipped: two players with the same skin share one, and
// a repeated call adds only what is new. The characters' start data must be filled in first.
void PickupsVisualPool::PrecacheWeaponsPools() {
    if (!Game::HasCoreHandle())
        return;
    const EntityLibaryConfig& library = *Game::Config().entityLibary;
    for (const CharacterData* character : Gameplay().CharactersData())
        for (const RepliciedWeaponData& weapon : character->startCharacterData.repliciedWeapons) {
            const ItemConfig* skin = library.TryGetItemConfigById(weapon.skinId, false);
            if (!skin || IsAlreadyExistsPool(skin->configName))
                continue;
            const ItemPickupSettings* settings = skin->TryGetPickabilitySettings();
            if (!settings || settings->pickupVisualPrefabName.empty())
                continue;
            const Template* model = LoadAsset<Template>(settings->pickupVisualPrefabName);
            if (!model) {
                LogWarning(
                    "[PickupsVisualPool::InitAndPrepareWeaponsPools]: failed to load from resources gameObject[{}]",
                    settings->pickupVisualPrefabName);
                continue;
            }
            GameObject& holder = GameObject::Create(skin->configName, m_weaponsRoot ? m_weaponsRoot.Get() : &Object());
            GameObjectPool& pool = holder.Add<GameObjectPool>();
            pool.PreInit(model, &holder, k_cachedWeaponVisuals);
            m_poolsByName[skin->configName] = &pool;
            // Listed as well as mapped, because Visuals reads the list and the lookups read the
            // map.
            m_pickupVisualPools.emplace_back(&pool);
        }
}

// Gives the template of each pool that has one, not the instances handed out.
std::vector<const GameObject*> PickupsVisualPool::Visuals() const {
    std::vector<const GameObject*> visuals;
    for (const Ref<GameObjectPool>& pool : m_pickupVisualPools)
        if (pool && pool->Template())
            visuals.push_back(pool->Template());
    return visuals;
}

bool PickupsVisualPool::IsAlreadyExistsPool(std::string_view name) const {
    return !name.empty() && m_poolsByName.contains(name);
}

// Returns null for an empty or unknown name, or when the pool gives nothing. The instance gets its
// parent before it is switched on, so it does not become active in its old place.
GameObject* PickupsVisualPool::TryGetObjectFromPoolsByName(std::string_view name, Transform* parent) {
    const auto found = name.empty() ? m_poolsByName.end() : m_poolsByName.find(name);
    if (found == m_poolsByName.end() || !found->second)
        return nullptr;
    GameObject* instance = found->second->Get();
    if (instance && parent)
        instance->SetParent(parent, Keep::LocalPose);
    if (instance)
        instance->SetActive(true);
    return instance;
}

// Returns false and leaves the object untouched if the name is empty, the object is null or no
// pool is found. Otherwise the object moves under the pool's root, if there is one, and is
// switched off.
bool PickupsVisualPool::TryPushGameObjectToPoolByName(std::string_view name, GameObject* object) {
    const auto found = name.empty() || !object ? m_poolsByName.end() : m_poolsByName.find(name);
    if (found == m_poolsByName.end() || !found->second)
        return false;
    if (Transform* root = found->second->Root())
        object->SetParent(root);
    object->SetActive(false);
    return true;
}

} // namespace game
