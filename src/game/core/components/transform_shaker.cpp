/*
 * Keeps at most one shake process per id and adds the offsets of the active ones to the rest pose
 * taken in OnCreate. Processes are registered first, then played and stopped by id. PlayShake
 * wakes FrameStep through m_silentMode, and FrameStep goes quiet again by itself.
 */
#include "game/core/components/transform_shaker.h"

namespace game {

TransformShakerProcess& TransformShaker::RegisterShaker(const ShakeEffectOfDamageSettings& settings) {
    return RegisterShaker(TransformShakerProcess(k_shakeNoise, settings));
}

// A second registration under the same id changes nothing: the caller gets the first process, with
// its old settings.
TransformShakerProcess& TransformShaker::RegisterShaker(const TransformShakerProcess& shaker) {
    std::optional<TransformShakerProcess>& slot = Slot(shaker.Id());
    if (slot)
        LogWarning("TransformShaker::RegisterShaker: already registered with id[{}]", EnumName(shaker.Id()));
    else
        slot = shaker;
    return *slot;
}

void TransformShaker::PlayShake(ShakerId id) {
    if (TransformShakerProcess* shaker = FindOrWarn(id, "PlayShake")) {
        shaker->Play();
        m_silentMode = false;
    }
}

void TransformShaker::StopShake(ShakerId id) {
    if (TransformShakerProcess* shaker = FindOrWarn(id, "StopShake"); shaker && shaker->IsActive())
        shaker->Stop();
}

TransformShakerProcess* TransformShaker::FindOrWarn(ShakerId id, std::string_view operation) {
    if (!Slot(id))
        LogWarning("TransformShaker::{}: not exists registered shaker with id[{}]", operation, EnumName(id));
    return Slot(id) ? &*Slot(id) : nullptr;
}

void TransformShaker::OnCreate() {
    m_initialPositionOffset = Object().LocalPosition();
    m_initialRotationOffset = Object().LocalEulerAngles();
}

void TransformShaker::FrameStep() {
    // Assumes silence until an active process below clears the flag. If the last shake ends in
    // frame 10, the flag is still clear, so frame 11 writes the plain rest pose and frame 12
    // returns here.
    if (std::exchange(m_silentMode, true))
        return;
    Vector3 position = m_initialPositionOffset;
    Vector3 angles = m_initialRotationOffset;
    for (std::optional<TransformShakerProcess>& shaker : m_shakers) {
        if (!shaker || !shaker->IsActive())
            continue;
        const Vector3 offset = shaker->UpdateShake(Time::Delta());
        position += Scale(offset, shaker->PosInfl());
        angles += Scale(offset, shaker->RotInfl());
        m_silentMode = false;
    }
    Object().SetLocalPosition(position);
    Object().SetLocalEulerAngles(angles);
}

} // namespace game
