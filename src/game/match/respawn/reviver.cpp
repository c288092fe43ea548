/*
 * Holds what the revivers share: whether to be active at all, one respawn sequence per character,
 * and the refill of a revived character's storage. OnEnable checks the mode and then lets the
 * subclass subscribe to its own events, which lead back to BeginRespawn.
 */
#include "game/match/respawn/reviver.h"

#include "game/character/core/api/character_handler.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/items_storage.h"
#include "game/match/shortcuts.h"

namespace game {
namespace {

constexpr float k_botNewWeaponChance = 0.65f;

void RedrawBotWeapon(CharacterData& record) {
    // A draw of 0.7 keeps the present weapon and one of 0.4 replaces it. A bot with no start items
    // gets a draw in either case.
    if (Rng().Value() > k_botNewWeaponChance && !record.additiveStartItems.empty())
        return;
    // The whole list is replaced, so a bot has one such weapon at a time. If none is found, the
    // list stays as it was.
    if (const WeaponConfig* weapon = Game::Config().entityLibary->TryGetRandomWeapon(EWeaponCategory::Melee))
        record.additiveStartItems = {{weapon, 1}};
}

} // namespace

void Reviver::OnEnable() {
    IGameMode* mode = RunningMode();
    // Leaves before subscribing, so a reviver of the wrong kind never hears of a death.
    if (!mode || !Serves(*mode) || mode->DetectedEndGameCase.Value())
        return Object().SetActive(false);
    mode->DetectedEndGameCase.OnChangedEvent.Add(this, [this] { Object().SetActive(false); });
    Gameplay().OnBotModeChangedEvent.Add(this, &Reviver::OnBotModeChanged);
    Subscribe(*mode);
}

void Reviver::OnBotModeChanged(CharacterData& record, BotMode mode) {
    if (mode == BotMode::Dynamic && record.characterHandler)
        OnReplacedByBot(record);
}

bool Reviver::IsRespawning(const CharacterData& record) const {
    const auto process = m_respawnProcesses.find(record.id);
    // An id without an entry has never respawned here, and counts as not running.
    return process != m_respawnProcesses.end() && process->second.IsRunning();
}

void Reviver::BeginRespawn(CharacterData& record) {
    if (!IsActiveAndEnabled())
        return;
    SequenceHandle& process = m_respawnProcesses[record.id];
    // The old sequence is stopped first, or two would move and revive the same character.
    process.Stop();
    process = Start(RespawnCharacterProcess(&record));
}

bool Reviver::IsDrivenHere(const CharacterData& record) {
    return record.characterHandler && record.characterHandler->IsLocalActor();
}

void Reviver::RefillStorage(CharacterData& record) {
    // Among the characters driven here, those that are not the local user's are bots and may
    // change weapons.
    if (!record.isLocalUser)
        RedrawBotWeapon(record);
    ItemsStorage& storage = record.characterHandler->ItemsStorage();
    // The old items are cleared first, so a new weapon replaces the last one instead of joining
    // it.
    storage.ClearAdditiveStartItems();
    storage.AddAdditiveStartItems(record.additiveStartItems);
    storage.AddAmmunitionForAdditiveStartItems(record.additiveStartItems);
    storage.PushStartItems();
}

} // namespace game
