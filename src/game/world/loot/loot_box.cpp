/*
 * Carries a loot box from its first hit to the items it throws out. Damage is sent as a remote
 * call and taken off m_health only when that call runs, so each client goes through
 * TrySubtractHealth and Open on its own copy. Open starts the lid animation, whose end sets
 * m_openingCompleted; LateStep waits for that flag, and then the master rolls three list indices
 * and sends them round. SpawnRandomItemsRPC sets m_itemsRolled on each client that gets the order,
 * but creates pickups only on the master. Opening by hand takes the same road with one very large
 * hit, after marking the local copy opened ahead of time.
 */
#include "game/world/loot/loot_box.h"

#include "game/app/api/config.h"
#include "game/character/combat/api/local_camera.h"
#include "game/character/core/api/character_handler.h"
#include "game/core/network/encoders.h"
#include "game/core/network/id_packer_config.h"
#include "game/core/network/string_stable_hash.h"
#include "game/core/pools/pooled_buffers.h"
#include "game/data/api/game_actions.h"
#include "game/data/api/item_configs.h"
#include "game/data/api/weapon_config.h"
#include "game/data/api/weapon_parts.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/ui/hud/api/world_health_bars.h"
#include "game/world/api/hit_effects.h"
#include "game/world/api/item_pickup.h"
#include "game/world/environment/health_bar_hit.h"
#include "game/world/environment/hit_message.h"
#include "game/world/loot/loaded_rounds.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

constexpr std::string_view k_useOverlay = "_UseOverlay";
// Volume lost per second: from 1 the ambient sound takes two seconds to fall silent.
constexpr float k_ambientFadeSpeed = 0.5f;

const IdPackerConfig& Packer() {
    return *Game::Config().idPackerConfig;
}

// An empty list gives k_noItem, which travels in the same byte as a real index.
template <typename Config>
uint8_t RandomIndex(const std::vector<const Config*>& list) {
    return list.empty() ? LootBox::k_noItem : static_cast<uint8_t>(Rng().Range(0, static_cast<int>(list.size())));
}

// Any index past the end gives null, so k_noItem needs no test of its own: 255 lies outside a list
// of up to 255 entries.
template <typename Config>
const Config* At(const std::vector<const Config*>& list, uint8_t index) {
    return index < list.size() ? list[index] : nullptr;
}

} // namespace

void LootBox::Describe(Fields& fields) {
    fields.Optional("weaponsItems", m_weaponsItems);
    fields.Optional("ammoItems", m_ammoItems);
    fields.Optional("kitsItems", m_kitsItems);
    fields.Required("topRenderer", m_topRenderer);
    fields.Optional("lidRenderer", m_lidRenderer);
    fields.Required("forceDirections", m_forceDirections);
    // SpawnItem takes a remainder by the size of this list, which must therefore not be zero.
    fields.Check(!m_forceDirections.empty(), "a loot box needs a point to launch its items from");
    fields.Optional("ambientSound", m_ambientSound);
    fields.Optional("openingSound", m_openingSound);
    fields.Optional("glowVfx", m_glowVfx);
    fields.Optional("glowVfxMesh", m_glowVfxMesh);
    fields.Optional("interactionTrigger", m_interactionTrigger);
    fields.Required("interactionAnchor", m_interactionAnchor);
    fields.Required("pointDestinationForAi", m_pointDestinationForAi);
    fields.Optional("showHitmarkOnDamage", m_showHitmarkOnDamage);
    fields.Optional("initialHealth", m_initialHealth, k_positive);
    fields.Optional("durationOpen", m_durationOpen, k_notNegative);
    fields.Optional("angleOpenTopBox", m_angleOpenTopBox);
    fields.Optional("interactabledWithActorsLayers", m_interactabledWithActorsLayers);
    fields.Optional("healthBarPosOffetByYAxis", m_healthBarPosOffetByYAxis);
    fields.Optional("autoOpenDuration", m_autoOpenDuration, k_notNegative);
    fields.Optional("objectData", m_objectData);
}

void LootBox::OnCreate() {
    if (Game::HasCoreHandle())
        m_id = Game::CoreHandle().PooledBuffers().RequestSimpleDamageReceiverId();
    m_collider = Object().Find<Collider>();
    // Kept for OpenLootBoxByActor, which has no real impact and must name the collider's tag
    // itself.
    if (m_collider)
        m_colliderTagHash = StringStableHash::ComputeStableHash(m_collider->Object().Tag());
    // Each box switches its own sheen off; the top and the lid shine as one.
    Material& own = m_topRenderer->OwnMaterial();
    // Sharing the material lets Open switch the overlay off on both renderers with a single write.
    if (m_lidRenderer && m_lidRenderer != m_topRenderer)
        m_lidRenderer->SetMaterial(&own);
    if (m_interactionTrigger) {
        m_interactionTrigger->OnTriggerEnterEvent.Add(this, &LootBox::OnTriggerEnter);
        m_interactionTrigger->OnTriggerExitEvent.Add(this, &LootBox::OnTriggerExit);
    }
}

void LootBox::OnEnable() {
    m_enabled = true;
}

void LootBox::OnStart() {
    const NetworkTable* data = View().InstantiationTable();
    // Only an explicit false makes the box not achievable. No table, an empty one or one without
    // the key all count as true.
    m_isAchievable =
        !data || data->IsEmpty() || data->Get<bool>(HashtableKeys::k_LootBox_IsSpawnedAsAchievable).value_or(true);
    m_health = static_cast<float>(m_initialHealth);
    m_topRenderer->Object().SetLocalRotation({});
    if (m_ambientSound) {
        m_ambientSound->volume = 1;
        m_ambientSound->Play();
    }
    // A box that is not achievable never enters the list, yet MarkOpened and OnDestroy unregister
    // without asking, so UnregisterLootBox has to cope with a box it does not hold.
    if (Game::HasCoreHandle() && m_isAchievable)
        Gameplay().RegisterLootBox(this);
}

void LootBox::OnDestroy() {
    ReleaseHealthBar();
    if (Game::HasCoreHandle())
        Gameplay().UnregisterLootBox(this);
    m_enabled = false;
}

void LootBox::OnPreDisable(bool isUnloadScene) {
    OnPreDisableEvent(isUnloadScene);
}

// Zero stands for "nowhere on screen": no camera, or a lid that is not being drawn. The height
// offset is added in world space before projecting, so it shrinks on screen with distance.
Vector3 LootBox::ScreenPosition() const {
    const ILocalCamera* camera = ILocalCamera::Current();
    const Renderer* lid = m_lidRenderer ? m_lidRenderer.Get() : m_topRenderer.Get();
    if (!camera || !lid || !lid->IsVisible())
        return Vector3::Zero();
    return camera->Camera().WorldToScreenPoint(lid->WorldBounds().center + Vector3::Up() * m_healthBarPosOffetByYAxis);
}

bool LootBox::IsVisibleAnyCamera() const {
    const Renderer* lid = m_lidRenderer ? m_lidRenderer.Get() : m_topRenderer.Get();
    return lid && lid->IsVisible();
}

// Null for anything but a character this client drives. The layer test comes first and spares
// other colliders the search through their ancestors.
ICharacterHandler* LootBox::LocalUserOf(const Collider& other) const {
    if (!m_interactabledWithActorsLayers.Contains(other.Object().Layer()))
        return nullptr;
    ICharacterHandler* character = other.Object().FindInAncestors<ICharacterHandler>();
    return character && character->IsLocalUser() ? character : nullptr;
}

void LootBox::OnTriggerEnter(Collider& other) {
    if (m_isOpened || !Game::HasCoreHandle())
        return;
    ICharacterHandler* character = LocalUserOf(other);
    // The value is written only when it changes, so entering with a second collider of the same
    // character does not set it again.
    if (character && !character->IsDestroyed() && !character->Stats().IsDead() &&
        Gameplay().NearestNotOpenedLootBox.Value() != this)
        Gameplay().NearestNotOpenedLootBox.SetValue(this);
}

// Clears the value only while it still names this box. If the player walked from box A into the
// trigger of box B before leaving A, the value is B by then and must stay. Death is not tested
// here, so a dead character's exit clears it too.
void LootBox::OnTriggerExit(Collider& other) {
    if (Game::HasCoreHandle() && LocalUserOf(other) && Gameplay().NearestNotOpenedLootBox.Value() == this)
        Gameplay().NearestNotOpenedLootBox.SetValue(nullptr);
}

// Only sends: m_health stays as it is until TryApplyDamageRPC runs.
bool LootBox::TryApplyDamage(float damage, DamageSourceType) {
    return SendDamage(m_damage, m_health, damage);
}

bool LootBox::TryApplyDamage(const WeaponHit& hit) {
    return SendWeaponHit(m_damageFromSource, m_health, hit);
}

// Anyone may send this call, so the damage must be valid and the sender must control the character
// it names. Otherwise the hit is dropped.
void LootBox::TryApplyDamageFromSourceRPC(float damage, uint8_t actorNumber, int64_t impactPoint, int32_t impactNormal,
                                          uint8_t colliderTagIdByte, const CallInfo& info) {
    if (!Game::HasCoreHandle() || !IsValidDamage(damage))
        return;
    CharacterData* source = Gameplay().TryGetCharacterData(actorNumber);
    if (!source || !SenderControls(*source, info.sender))
        return;
    ICharacterHandler* actor = source->characterHandler.Get();
    // The player's data is there but the character is not: the damage still counts, through a
    // direct local call, with nobody credited for the opening.
    if (!actor)
        return TryApplyDamageRPC(damage);

    const WeaponHit hit = HitFromMessage(*source, damage, impactPoint, impactNormal, colliderTagIdByte);
    // Opening by hand sends 10000, which is not below 9999, so it shows no impact on the box.
    if (damage < k_openByHandDamage - 1)
        PlayHitEffect(hit, m_collider.Get());
    // Cut to what is left, so the damage shown and reported never exceeds the box's health: a hit
    // of 100 on 30 remaining counts as 30.
    SubtractShowingBar(actor, std::min(damage, m_health), hit.point);
}

void LootBox::TryApplyDamageRPC(float damage) {
    if (IsValidDamage(damage))
        SubtractShowingBar(nullptr, std::min(damage, m_health), Vector3::Zero());
}

// The game:: prefix is needed: without it the name would find this member and not the free
// function that handles the bar.
void LootBox::SubtractShowingBar(ICharacterHandler* source, float damage, Vector3 hitPoint) {
    // A hit that opens the box needs no bar.
    game::SubtractShowingBar(*this, m_healthBar, damage, true,
                             [&] { return TrySubtractHealth(source, damage, hitPoint); });
}

// False when the box was already empty. That early return also makes the opening happen once,
// since health can reach zero only once and later hits stop here.
bool LootBox::TrySubtractHealth(ICharacterHandler* source, float damage, Vector3 hitPoint) {
    m_latestHitPos = hitPoint;
    if (m_health <= 0) {
        m_latestDamage = 0;
        return false;
    }
    m_latestDamage = damage;
    // The code runs on each client that gets the hit, so actions are sent only by the one that
    // drives the source.
    const bool byLocalUser = source && source->IsLocalUser();
    if (byLocalUser)
        GameActionDamageDealtData::SendApplied(source->CharacterData(), &m_objectData, damage);

    const float health = std::max(0.0f, m_health - damage);
    m_health = health;
    if (health > 0)
        return true;
    // Unlike the action below, the counter goes up on each client that resolved the source.
    if (source && source->CharacterData())
        source->CharacterData()->CounterLootBoxOpen.SetValue(source->CharacterData()->CounterLootBoxOpen.Value() + 1);
    if (byLocalUser)
        GameActionGameObjectData::Create(source->CharacterData(), EGameActionGameObject::Open, &m_objectData).Send();
    Open(source);
    return true;
}

// Runs twice on the client that opens by hand, first from OpenLootBoxByActor and again from Open,
// so each step here must bear repeating.
void LootBox::MarkOpened() {
    m_isOpened = true;
    OnOpenEvent();
    if (m_interactionTrigger)
        m_interactionTrigger->SetEnabled(false);
    if (Game::HasCoreHandle())
        Gameplay().UnregisterLootBox(this);
}

// The opener may still be standing inside the trigger, so the box takes itself off as nearest
// without waiting for an exit.
void LootBox::ClearNearestFor(const ICharacterHandler* actor) {
    if (Game::HasCoreHandle() && actor && actor->IsLocalUser() && Gameplay().NearestNotOpenedLootBox.Value() == this)
        Gameplay().NearestNotOpenedLootBox.SetValue(nullptr);
}

void LootBox::Open(ICharacterHandler* source) {
    MarkOpened();
    ClearNearestFor(source);
    ReleaseHealthBar();

    // More than a visual: the end of this sequence sets m_openingCompleted, without which the
    // master never rolls the items.
    Start(AnimateLid());
    if (m_ambientSound)
        Start(FadeAmbient());
    if (m_openingSound)
        m_openingSound->Play();
    if (m_glowVfx)
        m_glowVfx->Object().ForEachInDescendants<ParticleSystem>([](ParticleSystem& glow) { glow.StopEmitting(); });
    if (m_glowVfxMesh)
        m_glowVfxMesh->SetEnabled(false);
    m_topRenderer->OwnMaterial().SetFloat(k_useOverlay, 0);
}

// Marks the box at once, so the player gets an answer before the damage has gone round and a
// second press does nothing. The lid, the sound and the items wait for Open, which follows when
// the damage is applied.
void LootBox::OpenLootBoxByActor(ICharacterHandler& actor) {
    if (m_isOpened)
        return;
    MarkOpened();
    ClearNearestFor(&actor);
    if (CharacterData* data = actor.CharacterData())
        TryApplyDamage(
            WeaponHit{.damage = k_openByHandDamage, .source = data, .colliderTagHashCode = m_colliderTagHash});
}

// Called on opening and again on destruction; clearing the reference makes the second call
// harmless.
void LootBox::ReleaseHealthBar() {
    if (WorldHealthBar* bar = m_healthBar)
        bar->Release();
    m_healthBar = nullptr;
}

Sequence LootBox::AnimateLid() {
    Transform& top = m_topRenderer->Object();
    top.SetLocalRotation({});
    // With a duration of 0 the loop is skipped, so nothing is divided by zero and the lid jumps to
    // its final angle. With 0.25 seconds, -110 degrees and frames of 0.1 seconds it passes -44 and
    // -88, then reaches -110.
    for (float t = 0; t < m_durationOpen;) {
        t = std::min(t + Time::Delta(), m_durationOpen);
        top.SetLocalEulerAngles(Vector3::Right() * (m_angleOpenTopBox * std::clamp(t / m_durationOpen, 0.0f, 1.0f)));
        co_await NextFrame();
    }
    top.SetLocalEulerAngles(Vector3::Right() * m_angleOpenTopBox);
    m_openingCompleted = true;
}

Sequence LootBox::FadeAmbient() {
    for (float volume = 1; volume > 0;) {
        volume = std::clamp(volume - Time::Delta() * k_ambientFadeSpeed, 0.0f, 1.0f);
        m_ambientSound->volume = volume;
        co_await NextFrame();
    }
    m_ambientSound->Stop();
}

void LootBox::LateStep() {
    TryRollItems();
}

// Tried each frame and tested against the current master, so if the master leaves before sending
// its order, the client that takes over rolls instead.
void LootBox::TryRollItems() {
    if (m_itemsRolled || !m_openingCompleted || !Net().IsMasterClient() || IsLeavingOrDisconnect())
        return;
    const uint8_t weapon = RandomIndex(m_weaponsItems);
    uint8_t ammo = k_noItem;
    if (!m_ammoItems.empty()) {
        // The ammunition of the weapon that came out, when the box holds it.
        const WeaponConfig* chosen = At(m_weaponsItems, weapon);
        const auto* firearm = chosen ? chosen->As<RaycastWeaponConfig>() : nullptr;
        // Stays null for a weapon that is not a firearm or names no ammunition; the kind is then
        // picked at random.
        const AmmoConfig* own = firearm && firearm->reloadConfig ? firearm->reloadConfig->ammo : nullptr;
        const auto found = std::ranges::find(m_ammoItems, own);
        ammo = own && found != m_ammoItems.end() ? static_cast<uint8_t>(found - m_ammoItems.begin())
                                                 : RandomIndex(m_ammoItems);
    }
    const uint8_t kit = RandomIndex(m_kitsItems);
    // Nothing to throw out: no order is sent and m_itemsRolled stays false.
    if (weapon == k_noItem && ammo == k_noItem && kit == k_noItem)
        return;
    m_spawnItems.ToAll(weapon, ammo, kit);
}

void LootBox::SpawnRandomItemsRPC(uint8_t weaponItemId, uint8_t ammoItemId, uint8_t kitItemId) {
    // The master's one order; a second, or one from a master that took over, finds the items out already.
    if (std::exchange(m_itemsRolled, true) || !Net().IsMasterClient())
        return;
    const std::array<const ItemConfig*, 3> items{At(m_weaponsItems, weaponItemId), At(m_ammoItems, ammoItemId),
                                                 At(m_kitsItems, kitItemId)};
    // The position in the array is also the launch point: 0 for the weapon, 1 for ammunition, 2
    // for the kit. Null entries are skipped without shifting the rest.
    for (int launchPoint = 0; launchPoint < static_cast<int>(items.size()); ++launchPoint)
        if (const ItemConfig* item = items[launchPoint])
            SpawnItem(*item, launchPoint);
}

void LootBox::SpawnItem(const ItemConfig& item, int launchPoint) const {
    // Wraps round when there are fewer points than items: with two points the kit leaves from the
    // weapon's.
    const Transform* origin = m_forceDirections[launchPoint % m_forceDirections.size()].Get();
    if (!origin)
        return;
    using namespace HashtableKeys;
    // The additive count is the loaded clip, limited to 255 to fit its byte; it is 0 for
    // ammunition and kits.
    InstantiateItemPickup(
        origin->Position(),
        {{k_ItemPickup_ForceDir, ExtensionVector3::EncodeDirection(origin->Forward())},
         {k_ItemPickup_ForceOrigin,
          ExtensionVector3::EncodePosition(ExtensionVector3::ClampToEncodable(origin->Position()))},
         {k_ItemPickup_OriginRot, Object().Rotation()},
         {k_ItemPickup_ItemConfigIdByte, Packer().TryGetIdByteFromItemConfig(&item).value_or(0)},
         {k_ItemPickup_OverrideItemAmount, uint8_t{0}},
         {k_ItemPickup_AdditiveItemCount, static_cast<uint8_t>(std::clamp(LoadedRoundsOf(item), 0, 255))},
         {k_ItemPickup_DropMode, uint8_t{0}}});
}

} // namespace game
