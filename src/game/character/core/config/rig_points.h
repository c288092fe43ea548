#pragma once

#include "game/core/prelude.h"

namespace game {

/// The places on a body where effects are attached. The names are data: animation events carry them.
enum class PointType : uint8_t { Head, LHand, RHand, LFoot, RFoot, UpHead, MiddleFoot };
ENUM_NAMES(PointType, Head, LHand, RHand, LFoot, RFoot, UpHead, MiddleFoot);

struct RigPoint {
    PointType point = PointType::Head;
    Ref<Transform> pivot;

    void Describe(Fields& fields);
};

/// Names a body's points, on a character and on the lobby's previews. Each point type is authored at most once.
class RigPoints final : public Component {
public:
    /// Null for any other text than a point type's exact name.
    Transform* TryGetPivot(std::string_view nameType) const;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    std::vector<RigPoint> m_points;
    std::map<std::string, RigPoint, std::less<>> m_pointsByName;
};

} // namespace game
