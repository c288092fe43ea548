#pragma once

#include "game/character/core/api/character_enums.h"
#include "game/world/api/damage_receiver.h"
#include "platform/rooms/remote_call.h"

namespace game {

struct CharacterData;
struct WeaponConfig;

/// Carries a hit to every client, until the body's damage receivers do: each applies it to its copy of the victim.
class StandInDamageRelay final : public NetworkComponent {
public:
    /// From the shooter's client; from the victim's owner for damage without a shooter.
    void Send(float damage, const CharacterData* source, CharacterDamageTagDetector bodyPart,
              const WeaponConfig* weapon) const;

private:
    void OnDamageRPC(float damage, int32_t sourceId, uint8_t bodyPart, uint8_t weaponByte, const CallInfo& info);
    RemoteCall<&StandInDamageRelay::OnDamageRPC> m_damage{this, "StandInDamageRPC", From::Anyone};
};

} // namespace game
