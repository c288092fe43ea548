/*
 * Turns a weapon's hit into the compact values of one network message and back into a hit on the
 * receiving side. The two directions mirror each other: position, direction and tag each have a
 * matching pair of conversions, so a change to one side needs its counterpart.
 */
#include "game/world/environment/hit_message.h"

#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/character/core/api/character_handler.h"
#include "game/core/network/encoders.h"
#include "game/core/network/id_packer_config.h"

namespace game {
namespace {

const IdPackerConfig& Packer() {
    return *Game::Config().idPackerConfig;
}

} // namespace

std::optional<HitMessage> HitMessageToSend(const WeaponHit& hit) {
    const ICharacterHandler* shooter = hit.source ? hit.source->characterHandler.Get() : nullptr;
    if (!shooter || !shooter->IsLocalActor())
        return std::nullopt;
    // The point is clamped before it is packed, to stay within what the encoder can hold. A tag
    // without an id byte travels as 0, and the actor number is narrowed to one byte.
    return HitMessage{.damage = hit.damage,
                      .actorNumber = static_cast<uint8_t>(hit.source->id),
                      .impactPoint = ExtensionVector3::EncodePosition(ExtensionVector3::ClampToEncodable(hit.point)),
                      .impactNormal = ExtensionVector3::EncodeDirection(hit.normal),
                      .colliderTagIdByte = Packer().TryGetIdByteTagFromStableHash(hit.colliderTagHashCode).value_or(0)};
}

WeaponHit HitFromMessage(CharacterData& source, float damage, int64_t impactPoint, int32_t impactNormal,
                         uint8_t colliderTagIdByte) {
    return {.damage = damage,
            .source = &source,
            .point = ExtensionVector3::DecodePosition(impactPoint),
            .normal = ExtensionVector3::DecodeDirection(impactNormal),
            .colliderTagHashCode = Packer().TryGetTagStableHashFromIdByte(colliderTagIdByte).value_or(0)};
}

} // namespace game
