/*
 * Indexes the authored points by the text of their type's name, so that a pivot can be found from
 * a string.
 */
#include "game/character/core/config/rig_points.h"

namespace game {
namespace {

// insert reports false for a type already in the set: Head, LHand, Head fails at the third point.
// An empty list passes.
bool EachTypeOnce(const std::vector<RigPoint>& points) {
    std::set<PointType> types;
    return std::ranges::all_of(points, [&](const RigPoint& point) { return types.insert(point.point).second; });
}

} // namespace

void RigPoint::Describe(Fields& fields) {
    fields.Required("point", point);
    fields.Required("pivot", pivot);
}

void RigPoints::Describe(Fields& fields) {
    fields.Required("points", m_points);
    fields.Check(EachTypeOnce(m_points), "expected each point type at most once");
}

void RigPoints::OnCreate() {
    // emplace keeps the first entry under a name and ignores a later one.
    for (const RigPoint& point : m_points)
        m_pointsByName.emplace(std::string(EnumName(point.point)), point);
}

// Also null when the point is listed but its pivot is empty.
Transform* RigPoints::TryGetPivot(std::string_view nameType) const {
    const auto found = m_pointsByName.find(nameType);
    return found == m_pointsByName.end() ? nullptr : found->second.pivot.Get();
}

} // namespace game
