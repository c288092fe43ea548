/*
 * Drives the model of a kit held in the hand: its sound starts when the hand takes it, and its
 * liquid effect follows the animation events. OnLateUpdate steps the effect, so without that call
 * each frame the liquid is not simulated from here.
 */
#include "game/character/combat/items/kit_item.h"

#include "game/character/motion/api/animation_events.h"
#include "platform/audio/audio_source.h"
#include "platform/render/effects/particle_system.h"

namespace game {

void KitItem::Describe(Fields& fields) {
    fields.Required("config", m_config);
    fields.Required("psLiquidEmitter", m_liquidEmitter);
    fields.Required("audioSource", m_audioSource);
}

void KitItem::OnStart() {
    m_liquidEmitter->StopEmitting();
}

// The emitter is tested here, unlike in OnStart, so disabling also works when it is absent.
void KitItem::OnDisable() {
    HeldItem::OnDisable();
    if (m_liquidEmitter)
        m_liquidEmitter->StopEmitting();
}

void KitItem::OnTakenInHand() {
    m_audioSource->Play();
}

void KitItem::OnLateUpdate() {
    m_liquidEmitter->Simulate(Time::Delta());
}

void KitItem::HandleAnimEvent(AnimationEvents event) {
    if (event == AnimationEvents::play_liquid_emitter)
        m_liquidEmitter->Play();
    else if (event == AnimationEvents::stop_liquid_emitter)
        m_liquidEmitter->StopEmitting();
}

} // namespace game
