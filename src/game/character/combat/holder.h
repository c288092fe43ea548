#pragma once

// What the combat components ask of the character that they belong to.

#include "game/app/api/settings.h"
#include "game/character/combat/api/character_aiming.h"
#include "game/character/combat/api/character_camera.h"
#include "game/character/combat/api/kits_manager.h"
#include "game/character/combat/api/weapon_manager.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_inventory_slots.h"
#include "game/character/motion/api/character_animator.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/character/motion/api/character_movement.h"
#include "game/character/motion/api/character_skydiving.h"
#include "game/data/api/items_storage.h"
#include "game/data/api/weapon_config.h"
#include "platform/math/geometry.h"
#include "platform/physics/physics.h"

namespace game {

struct IdPackerConfig;

const IdPackerConfig& IdPacker();
const Settings& PlayerSettings();

/// Clips go on playing while their character lies dead, or while the client leaves its room; their events do not count.
bool HeedsAnimationEvents(ICharacterHandler* character);
/// Whether the local camera follows this character.
bool IsWatched(const ICharacterHandler& character);
bool HoldsSniperScope(ICharacterHandler& character);
/// Whether the running mode lets one damage the other.
bool MayDamage(const ICharacterHandler& attacker, const ICharacterHandler& victim);

void LeaveBuildingMode(ICharacterHandler& character);
/// Leaves building mode, and puts the weapon away.
void EmptyHands(ICharacterHandler& character);
/// Hangs an object on the bone that carries what the character holds.
void AttachToHand(GameObject& object, ICharacterHandler& character);

/// The nearest of the hits that the filter keeps. Hits at distance 0 began inside the cast, and never count.
template <typename Keep>
const RaycastHit* NearestHit(std::span<const RaycastHit> hits, Keep keep) {
    const RaycastHit* nearest = nullptr;
    for (const RaycastHit& hit : hits)
        if (hit.distance > 0 && (!nearest || hit.distance < nearest->distance) && keep(hit))
            nearest = &hit;
    return nearest;
}

/// Has a listener hear the events of the base clips and of the override clips.
template <typename Listener>
void ListenToAnimationEvents(ICharacterHandler& character, Listener* listener,
                             void (Listener::*handler)(AnimationEvents)) {
    character.BaseAnimationEventsReceiver().AnimEvent.Add(listener, handler);
    character.OverrideAnimationEventsReceiver().AnimEvent.Add(listener, handler);
}

} // namespace game
