#pragma once

// Stands in for what the bots' sight hands to their combat managers, until the sight is built: the records of what a
// scan saw, and the look control. None of it sees anything, so a bot that relies on it never aims.

#include "game/core/prelude.h"

namespace game {

/// One point of a seen object, as measured from a bot's eye.
struct DetectedVisiblePart {
    Ref<Transform> point;
    /// Degrees off the eye's forward.
    float angle = std::numeric_limits<float>::max();
    float sqrDistance = std::numeric_limits<float>::max();
    bool isVisible = false;

    bool IsValid() const { return point && isVisible; }
    static bool IsValid(const DetectedVisiblePart* part) { return part && part->IsValid(); }
};

/// What one scan saw of one object.
class VisualDetectedEntity : public Tracked {
public:
    bool IsValid() const { return false; }
    static bool IsValid(const VisualDetectedEntity* record) { return record && record->IsValid(); }
    DetectedVisiblePart* GetBestVisiblePart() const { return nullptr; }
};

/// Where a bot looks.
class SightManager {
public:
    void SetDefaultMode(bool) {}
    void SetTransformMode(Transform&, bool, bool, bool) {}
    bool LookIsAlignedToTarget() const { return false; }
};

} // namespace game
