/*
 * Draws random points on a line through the object, for bots to be placed on and to walk to.
 */
#include "game/match/practice/static_bot_strafe_area.h"

namespace game {

void StaticBotStrafeArea::Describe(Fields& fields) {
    fields.Optional("strafeRange", m_strafeRange);
    fields.Optional("minDistRandom", m_minDistRandom);
}

Vector3 StaticBotStrafeArea::GetRandomPos() const {
    // The line is centred on the object: a range of 5 gives offsets from -2.5 to 2.5.
    return Object().Position() + Object().Right() * Rng().Range(-m_strafeRange / 2, m_strafeRange / 2);
}

Vector3 StaticBotStrafeArea::GetNextRandomPosInsideRange(Vector3 current) const {
    // The limit ends the search where the line is too short for the minimum distance. The eighth
    // point is then returned, however near it is.
    constexpr int k_maxDraws = 8;
    Vector3 next = GetRandomPos();
    for (int draws = 1; draws < k_maxDraws && Distance(next, current) < m_minDistRandom; ++draws)
        next = GetRandomPos();
    return next;
}

} // namespace game
