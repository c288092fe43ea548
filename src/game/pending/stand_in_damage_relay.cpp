/*
 * Sends a hit to all clients and, on arrival, checks who sent it before applying it to the
 * victim's stats. Pointers do not travel: the shooter goes as an id and the weapon as a byte, and
 * both are looked up again by the receiver.
 */
#include "game/pending/stand_in_damage_relay.h"

#include "game/character/core/api/character_handler.h"
#include "game/character/core/item_bytes.h"
#include "game/data/api/weapon_config.h"
#include "game/match/shortcuts.h"

namespace game {
namespace {

constexpr int32_t k_noSource = -1;

} // namespace

void StandInDamageRelay::Send(float damage, const CharacterData* source, CharacterDamageTagDetector bodyPart,
                              const WeaponConfig* weapon) const {
    m_damage.ToAll(damage, source ? int32_t{source->id} : k_noSource, static_cast<uint8_t>(bodyPart),
                   IdByteOrNone(weapon));
}

void StandInDamageRelay::OnDamageRPC(float damage, int32_t sourceId, uint8_t bodyPart, uint8_t weaponByte,
                                     const CallInfo& info) {
    // Damage with a shooter counts only from the shooter's client, and without one only from the victim's.
    CharacterData* source = sourceId == k_noSource ? nullptr : Gameplay().TryGetCharacterData(sourceId);
    // An id that matches no character leaves this null, and the hit is dropped below.
    const NetworkView* sendersView = sourceId == k_noSource ? &View() : source ? source->networkView.Get() : nullptr;
    // The body part arrives as a plain byte, so its range is checked before it is cast back to the
    // enum.
    if (!sendersView || sendersView->Owner() != &info.sender ||
        bodyPart > static_cast<uint8_t>(CharacterDamageTagDetector::PlayerBodyFoot))
        return;
    const ItemConfig* weapon = TryGetOptionalItem(weaponByte);
    // The weapon may be null here, either because none was sent or because the item is not a
    // weapon.
    Object().Require<ICharacterHandler>().Stats().TryApplyDamage(
        damage, source ? source->characterHandler.Get() : nullptr, static_cast<CharacterDamageTagDetector>(bodyPart),
        weapon ? weapon->As<WeaponConfig>() : nullptr, DamageSourceType::Default);
}

} // namespace game
