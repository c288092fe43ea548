/*
 * Kicks the camera when a weapon asks and eases it back: ApplyRecoil adds to a target rotation,
 * and OnLateUpdate lets that target fall towards zero while the camera follows it.
 */
#include "game/character/combat/weapons/weapon_recoil.h"

#include "game/character/combat/holder.h"

namespace game {

void WeaponRecoil::Bind(ICharacterHandler& character) {
    m_character = &character;
}

void WeaponRecoil::ApplyRecoil() {
    if (m_character && m_config)
        m_targetRotation += {m_config->recoilX, Rng().Range(-m_config->recoilY, m_config->recoilY),
                             Rng().Range(-m_config->recoilZ, m_config->recoilZ)};
}

void WeaponRecoil::OnLateUpdate() {
    if (!m_character)
        return;
    const ICharacterCamera& camera = m_character->CharacterCamera();
    const float followSpeed = m_config ? m_config->offsetSpeed : 1;
    // At a stabilization speed of 5 and a 0.02 s frame, a tenth is lost: 10 degrees become 9.
    m_targetRotation = Lerp(m_targetRotation, {}, camera.Config().stabilizationSpeed * Time::Delta());
    m_currentRotation = Slerp(m_currentRotation, m_targetRotation, followSpeed * Time::FixedDelta());
    camera.RecoilHandle().SetLocalRotation(m_handleRotation.Of(m_currentRotation));
}

} // namespace game
