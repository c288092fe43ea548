/*
 * Gives a bot its sight: registry lists of markers go in, and pooled records of what can be seen
 * come out. SightSensor builds its sensors in SetOwner, which must run before a scan, and hands
 * them the settings, filters and lists that make them differ. A sensor's Scan orders its list,
 * drops candidates by cheap tests first, and leaves the linecast and the reach check to TryDetect.
 * The item sensors work on one shared list that is sorted in place, so one sort can serve the
 * sensors scanned right after it. Records return to their pool at the next scan.
 */
#include "game/ai/perception/sight_sensor.h"

#include <algorithm>
#include <cmath>

#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/character/combat/api/weapon_manager.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_inventory.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/character/motion/api/character_skydiving.h"
#include "game/data/api/item_config.h"
#include "game/data/api/items_storage.h"
#include "game/match/shortcuts.h"
#include "game/world/api/item_pickup.h"
#include "game/world/loot/loot_box.h"
#include "game/world/zone/blue_zone_area.h"
#include "platform/physics/physics.h"

namespace game {
namespace {

constexpr float k_maxFloat = std::numeric_limits<float>::max();
// Given to the reach checker for items alone; enemies and boxes set no custom distance.
constexpr float k_itemReachDistance = 0.46f;
constexpr float k_reachRecheckDelay = 1.0f;
/// A pickup stops drawing a bot once it holds this many of what the pickup gives.
constexpr int k_ammoPickupsWorthHolding = 5;
/// A box is seen by the spot in front of it where it is opened. A bot that walked up to a box it heard stands on
/// that spot, which then lies at its feet, outside any view cone: so near the feet a box is seen whichever way the
/// bot faces.
constexpr float k_boxNearFieldRadius = 2.0f;
/// Far beyond the rounding of a point's place before the eye.
constexpr float k_roundingMargin = 0.01f;

/// The angle in degrees between a direction and forward; a zero direction lies on it.
float AngleToForward(Vector3 direction) {
    // Callers pass a direction flattened onto one plane, which can vanish: a target straight above
    // the eye has x and z of zero, so its horizontal angle counts as 0 and the vertical one, 90
    // degrees, decides.
    const Vector3 unit = direction.Normalized();
    return unit == Vector3() ? 0 : Angle(unit, Vector3::Forward());
}

const ItemConfig* ItemOf(const VisualDetectableEntity& entity) {
    // Null for a marker of another type, for a marker without a pickup and for a pickup without a
    // config; the item filters refuse all three alike.
    const auto* marker = dynamic_cast<const ItemDetectableEntity*>(&entity);
    const ItemPickup* pickup = marker ? marker->ItemPickup() : nullptr;
    return pickup ? pickup->ItemConfig() : nullptr;
}

} // namespace

// A point and a record.

void DetectedVisiblePart::MeasureDistance(const Transform& anchor) {
    // A part that is not visible keeps the largest float as its distance, so it can never pass for
    // the nearest.
    if (IsValid())
        sqrDistance = (point->Position() - anchor.Position()).SqrLength();
}

void DetectedVisiblePart::CalculateVisibilityInfo(const Transform& anchor) {
    if (!IsValid())
        return;
    const Vector3 toPoint = point->Position() - anchor.Position();
    sqrDistance = toPoint.SqrLength();
    // Either vector can be zero, when the point lies on the anchor or the forward has no length;
    // the angle is then set to 0 instead of being taken from a vector without direction.
    const Vector3 forward = anchor.Forward().Normalized();
    const Vector3 direction = toPoint.Normalized();
    angle = forward == Vector3() || direction == Vector3() ? 0 : Angle(forward, direction);
}

VisualDetectedEntity::VisualDetectedEntity()
    : m_pool({.createFunc = [] { return std::make_unique<DetectedVisiblePart>(); },
              .actionOnRelease = [](DetectedVisiblePart& part) { part.Reset(); },
              .defaultCapacity = k_partsCapacity}) {
    // Room for the marker's own point and nine parts before the vector has to grow.
    VisibleParts.reserve(k_partsCapacity);
    m_pool.Warmup(k_partsCapacity);
}

// The reference stays good when the vector grows, since the vector moves the owning pointers and
// not the parts they own.
DetectedVisiblePart& VisualDetectedEntity::AddPart(Transform& point) {
    VisibleParts.push_back(m_pool.Get());
    return VisibleParts.back()->Bind(point);
}

void VisualDetectedEntity::InitVisibleParts() {
    VisualDetectableEntity* marker = entity.Get();
    if (!marker)
        return;
    // The marker's own point must come first: TryDetect stops at the first point with a clear
    // line, so this one is preferred, and GetBestVisiblePart falls back on it when no point is
    // visible.
    AddPart(marker->GetTransform());
    if (!marker->EnablePartialDetection())
        return;
    // Empty slots in the marker's list are skipped, so every part of a record starts out bound to
    // a point and TryDetect can read its position without a test.
    for (const Ref<Transform>& part : marker->Parts())
        if (part)
            AddPart(*part);
}

void VisualDetectedEntity::CalculateVisibilityInfo(const Transform& anchor, const Transform&) {
    Revise();
    // Works on parts already marked visible, so it has to follow the linecasts. In a fresh record
    // the distance starts at the largest float, and the minimum over the visible parts is the
    // nearest one.
    for (const std::unique_ptr<DetectedVisiblePart>& part : VisibleParts) {
        part->CalculateVisibilityInfo(anchor);
        if (part->IsValid())
            sqrDistance = std::min(sqrDistance, part->sqrDistance);
    }
}

void VisualDetectedEntity::MeasureDistance(const Transform& anchor) {
    Revise();
    for (const std::unique_ptr<DetectedVisiblePart>& part : VisibleParts) {
        part->MeasureDistance(anchor);
        if (part->IsValid())
            sqrDistance = std::min(sqrDistance, part->sqrDistance);
    }
}

// One count for all records, so that a record made anew where another was cannot take up the other's revision.
void VisualDetectedEntity::Revise() {
    // The first number given out is 1, so revision 0 belongs to a record that was never measured,
    // reset or copied into.
    static std::uint64_t revisions = 0;
    m_revision = ++revisions;
}

DetectedVisiblePart* VisualDetectedEntity::GetBestVisiblePart() const {
    if (VisibleParts.empty())
        return nullptr;
    // The first part may be a hidden one. It then still has the largest float as its angle, so a
    // visible part with an angle of, say, 12 degrees replaces it; with nothing visible it stays
    // the answer.
    DetectedVisiblePart* best = VisibleParts.front().get();
    for (const std::unique_ptr<DetectedVisiblePart>& part : VisibleParts)
        if (part->isVisible && part->angle < best->angle)
            best = part.get();
    return best;
}

// Also run by the sensor's pool on release, so a record taken for the next find starts without an
// entity, parts or old distances.
void VisualDetectedEntity::Reset() {
    Revise();
    entity = nullptr;
    // True is the resting value because sensors without a reach checker never write it.
    isAchievable = true;
    isVisibleForEye = false;
    sqrDistance = k_maxFloat;
    timeDetected = 0;
    while (!VisibleParts.empty()) {
        // The part goes back to this record's own pool, which clears it; the emptied pointer left
        // in the vector is popped at once.
        m_pool.Release(std::move(VisibleParts.back()));
        VisibleParts.pop_back();
    }
}

// The source must be another record, since Reset runs first and would empty it. The copy gets a
// new revision of its own, so whoever wants to know whether the copy is still current has to keep
// the source's Revision() from the time of copying.
void VisualDetectedEntity::CopyFrom(const VisualDetectedEntity& other) {
    Reset();
    entity = other.entity;
    sqrDistance = other.sqrDistance;
    timeDetected = other.timeDetected;
    isAchievable = other.isAchievable;
    isVisibleForEye = other.isVisibleForEye;
    for (const std::unique_ptr<DetectedVisiblePart>& part : other.VisibleParts) {
        // Parts are copied into ones from this record's pool, so the copy outlives the release of
        // the source; the points inside still refer to the same transforms.
        VisibleParts.push_back(m_pool.Get());
        VisibleParts.back()->CopyFrom(*part);
    }
}

// One kind.

VisualEntitySensor::VisualEntitySensor(InitParams params, const SightSensorSettings& settings)
    : m_owner(params.owner),
      m_anchor(params.anchorTransform),
      m_metricsAnchor(params.metricsAnchorTransform),
      m_actorRoot(params.owner ? &params.owner->Root() : nullptr),
      m_entities(params.visualEntities),
      m_entitiesOwner(params.visualEntities ? SightEntitiesStorage::Active() : nullptr),
      m_maxDetectedEntities(params.maxDetectedEntities),
      m_additionalValidation(std::move(params.additionalValidation)),
      m_postDetectValidation(std::move(params.postDetectValidation)),
      m_customAccessorEntityTransform(std::move(params.customAccessorEntityTransform)),
      m_useComparer(params.useComparer),
      m_useAchievableChecker(params.useAchievableChecker),
      m_useAdditionalValidation(params.useAdditionalValidation),
      m_usePostDetectValidation(params.usePostDetectValidation),
      m_useCustomAccessorEntityTransform(params.useCustomAccessorEntityTransform),
      m_registerNoAchievableEntities(params.registerNoAchievableEntities),
      m_useCheckBlueZoneArea(params.useCheckBlueZoneArea),
      m_nearFieldRadius(params.nearFieldRadius),
      m_settings(settings),
      m_pool({.createFunc = [] { return std::make_unique<VisualDetectedEntity>(); },
              .actionOnRelease = [](VisualDetectedEntity& record) { record.Reset(); },
              .actionOnDestroy =
                  [](VisualDetectedEntity& record) {
                      // Reset must come first: it hands the parts back to the record's pool, which
                      // ClearPool then empties. The other way round the pool would be filled
                      // again.
                      record.Reset();
                      record.ClearPool();
                  },
              .defaultCapacity = params.maxDetectedEntities}) {
    // A negative limit would turn into a huge size in the cast, hence the floor of zero.
    m_detected.reserve(static_cast<std::size_t>(std::max(m_maxDetectedEntities, 0)));
    m_pool.Warmup(m_maxDetectedEntities);
    m_tempDistances.reserve(128);
    // Left null for kinds that need not be reached; Scan and TryDetect test this pointer and not
    // the flag.
    if (m_useAchievableChecker)
        m_achievableChecker = std::make_unique<AchievableChecker>(
            10, params.delayForEachAchievableCheck, params.useAchievableCheckerLockerByChangedOfScene,
            params.useCustomDistAchievableCheker, params.customDistAchievableCheker);
}

bool VisualEntitySensor::IsActive() const {
    const ICharacterHandler* owner = m_owner.Get();
    return owner && owner->IsLocalActor() && owner->IsDynamicBot();
}

void VisualEntitySensor::Scan(bool force, const VisualEntitySensor* sortedAlike) {
    // Cleared before any return, so that a sensor that did not sort in this call cannot offer its
    // keys to the next one.
    m_sortedInLastScan = false;
    // The order of the tests matters: the list belongs to the registry, so the registry must be
    // known to exist before the list is read, and IsActive proves the owner is there before its
    // skydiving and input are asked.
    if (!m_entities || !m_entitiesOwner || m_entities->empty() || !IsActive() ||
        !m_owner->Skydiving().SkydiveCompleted() || !m_owner->InputManager().InputAvailable() || !m_anchor ||
        !m_metricsAnchor)
        return;
    // The last finds go back to the pool before new ones are taken, so the same record objects
    // serve scan after scan.
    Reset();
    if (sortedAlike && SortsAlike(*sortedAlike)) {
        // The keys are copied along with the claim of being sorted: the range cut below needs
        // them, and the sensor after this one can in turn take them over from here.
        m_tempDistances = sortedAlike->m_tempDistances;
        m_sortedInLastScan = true;
    } else if (m_useComparer) {
        SortBySqrDist();
    }
    const std::optional<float> beyondRange = SqrKeyBeyondRange();
    // The scan ends once the limit is reached. In a sorted list the finds are thus the nearest
    // that pass; without a comparer the list's own order decides.
    for (std::size_t index = 0; index < m_entities->size() && std::ssize(m_detected) < m_maxDetectedEntities; ++index) {
        // Ending the loop instead of skipping one entry is right only because the keys ascend.
        if (beyondRange && m_tempDistances[index] > *beyondRange)
            break;
        VisualDetectableEntity* entity = (*m_entities)[index].Get();
        // Validity goes first, as the other two tests need an entity to work on.
        if (!VisualDetectableEntity::IsValid(entity) || !CheckAdditionalEntityValid(*entity) ||
            IsSurelyOutOfView(*entity))
            continue;
        // The target can differ from the marker's transform, as with boxes. Range, cone, zone and
        // reach are tested at the target, while the linecasts in TryDetect run to the marker's own
        // points.
        Transform& target = GetEntityTransform(*entity);
        if (m_useCheckBlueZoneArea && !BlueZoneArea::PointIsInside(target.Position()))
            continue;
        // Asked before the sight test, so that a target the checker is not ready for costs no
        // linecast. Sensors that also keep unreachable finds skip this gate, since the answer
        // would not remove the target anyway.
        if (m_achievableChecker && !force && !m_registerNoAchievableEntities &&
            !m_achievableChecker->IsReadyToNextCheck(target))
            continue;
        if (std::unique_ptr<VisualDetectedEntity> record = TryDetect(*entity, target, force))
            m_detected.push_back(std::move(record));
    }
}

bool VisualEntitySensor::IsInRangeAndCone(const Transform& target) const {
    const Vector3 position = target.Position();
    // Range is measured from the metrics anchor and holds for the near field too, which lifts the
    // cone alone.
    if (SqrDistance(position, m_metricsAnchor->Position()) > Square(m_settings.ViewDistance()))
        return false;
    // The near field is an upright cylinder around the feet: with a radius of 2, a target 1.5 away
    // on the ground and 1 higher is in view, one 2.5 higher is not. A radius of 0 lets nothing
    // through here, as both comparisons are strict.
    const Vector3 fromFeet = position - m_actorRoot->Position();
    if (Vector2{fromFeet.x, fromFeet.z}.SqrLength() < Square(m_nearFieldRadius) &&
        std::abs(fromFeet.y) < m_nearFieldRadius)
        return true;
    // In the eye's own space forward is the z axis, so the two angles can be read apart. With a
    // horizontal angle of 120, half of it is open to each side: a target at x 1, z 1 lies 45
    // degrees off and passes, one at x 2, z 1 lies about 63 off and fails.
    const Vector3 local = m_anchor->InverseTransformPoint(position).Normalized();
    const float horizontal = AngleToForward({local.x, 0, local.z});
    const float vertical = AngleToForward({0, local.y, local.z});
    return horizontal <= m_settings.HorizontalAngle() / 2 && vertical <= m_settings.VerticalAngle() / 2;
}

std::unique_ptr<VisualDetectedEntity> VisualEntitySensor::TryDetect(VisualDetectableEntity& entity, Transform& target,
                                                                    bool force) {
    // Tested before a record is taken from the pool, so a target out of view costs no record.
    if (!IsInRangeAndCone(target))
        return nullptr;
    std::unique_ptr<VisualDetectedEntity> record = m_pool.Get();
    record->entity = &entity;
    record->timeDetected = Time::UnscaledNow();
    // Needs the entity set above, since the points are read from its marker.
    record->InitVisibleParts();

    const LayerMask mask = dynamic_cast<BuildingModuleDetectableEntity*>(&entity)
                               ? m_settings.ToCheckBuildingModuleLayerMask()
                               : m_settings.EnvironmentLayerMask();
    const Vector3 eye = m_anchor->Position();
    for (const std::unique_ptr<DetectedVisiblePart>& part : record->VisibleParts) {
        if (!CheckLinecast(eye, part->point->Position(), mask)) {
            part->isVisible = true;
            record->isVisibleForEye = true;
            // One clear line is enough, so at most one part of a record is marked visible and the
            // points after it are not tried.
            break;
        }
    }
    const bool seen = record->entity && record->isVisibleForEye;
    bool passes = seen;
    if (passes && m_achievableChecker) {
        // Reach is worked out only for what was seen. An unreachable target is either kept with
        // isAchievable false or dropped, depending on the sensor.
        const bool reachable = m_achievableChecker->GetOrUpdateAchievable(m_actorRoot->Position(), target, force);
        if (reachable || m_registerNoAchievableEntities)
            record->isAchievable = reachable;
        else
            passes = false;
    }
    // Comes after the reach check because the enemy filter reads isAchievable.
    if (passes && !CheckPostDetectEntityValid(*record))
        passes = false;
    if (!passes) {
        m_pool.Release(std::move(record));
        return nullptr;
    }
    // Comes last: it skips parts that the linecasts have not marked visible, and a rejected record
    // need not be measured.
    record->CalculateVisibilityInfo(*m_actorRoot, *m_metricsAnchor);
    return record;
}

void VisualEntitySensor::Reset() {
    while (!m_detected.empty()) {
        m_pool.Release(std::move(m_detected.back()));
        m_detected.pop_back();
    }
}

void VisualEntitySensor::ClearBuffersAndPools() {
    // The finds are destroyed here and not handed back, and the pool is emptied after them. Reset
    // is the call for keeping the records for reuse.
    m_detected.clear();
    m_pool.Clear();
}

void VisualEntitySensor::SortBySqrDist() {
    // With fewer than two entries no keys are made and m_sortedInLastScan stays false, which also
    // turns off the range cut and the sharing of keys for this scan.
    if (m_entities->size() < 2)
        return;
    m_tempDistances.clear();
    const Vector3 root = m_actorRoot->Position();
    for (const Ref<VisualDetectableEntity>& entity : *m_entities)
        m_tempDistances.push_back(SqrDistanceToEntity(entity.Get(), root));
    // Reorders the registry's list itself, so other sensors over that list see the new order. The
    // order carries over to the next scan, and a list that is still nearly sorted takes few moves.
    InsertionSort(*m_entities, m_tempDistances);
    // A NaN key compares false with everything, so the sort may leave entries out of order around
    // it; such keys must neither end a scan early nor be passed on.
    m_sortedInLastScan = std::ranges::none_of(m_tempDistances, [](float key) { return std::isnan(key); });
}

// The keys depend on the list, the actor's root, the anchors, the view's settings and on whether a target stands
// elsewhere than its marker; a sorted list that nobody changed since is sorted already by the same keys.
bool VisualEntitySensor::SortsAlike(const VisualEntitySensor& other) const {
    // The settings are compared by value because each sensor holds its own copy. The count of keys
    // must match the list, since the scan reads both by the same index.
    return other.m_sortedInLastScan && m_useComparer && other.m_entities == m_entities &&
           other.m_tempDistances.size() == m_entities->size() && other.m_actorRoot.Get() == m_actorRoot.Get() &&
           other.m_anchor.Get() == m_anchor.Get() && other.m_metricsAnchor.Get() == m_metricsAnchor.Get() &&
           !other.m_useCustomAccessorEntityTransform && !m_useCustomAccessorEntityTransform &&
           other.m_nearFieldRadius == m_nearFieldRadius &&
           other.m_settings.ViewDistance() == m_settings.ViewDistance() &&
           other.m_settings.HorizontalAngle() == m_settings.HorizontalAngle() &&
           other.m_settings.VerticalAngle() == m_settings.VerticalAngle();
}

// A key is the squared distance of the target from the actor's root, or of its rough whereabouts for what lies surely
// out of view, which the scan passes over anyway. A target farther from the root than the view distance and the
// metrics anchor's own distance from the root lies out of range of the metrics anchor, and so does all that follows
// it in the sorted list. A target of a custom accessor need not stand where its key was taken.
std::optional<float> VisualEntitySensor::SqrKeyBeyondRange() const {
    if (!m_sortedInLastScan || m_useCustomAccessorEntityTransform || m_tempDistances.size() != m_entities->size())
        return std::nullopt;
    // With a view distance of 100 and a metrics anchor 1.5 from the root, the limit is 101.51
    // squared: a target 102 from the root is at least 100.5 from the metrics anchor, and so out of
    // range.
    const float anchorOffset = Distance(m_metricsAnchor->Position(), m_actorRoot->Position());
    return Square(m_settings.ViewDistance() + anchorOffset + k_roundingMargin);
}

// Posing a target moves no one's root: the root's position holds for the whole list.
float VisualEntitySensor::SqrDistanceToEntity(const VisualDetectableEntity* entity, Vector3 root) const {
    // Puts invalid entries at the end of the list, where the range cut stops before it reaches
    // them.
    if (!VisualDetectableEntity::IsValid(entity))
        return k_maxFloat;
    // The test is true only where rough whereabouts exist, so they can be read here without asking
    // again.
    if (IsSurelyOutOfView(*entity))
        return SqrDistance(entity->RoughWhereabouts()->centre, root);
    return SqrDistance(entity->GetTransform().Position(), root);
}

// Beyond the view distance by more than the ball's radius, the ball's every point is out of range. The cone opens less
// than a right angle to each side, so that it holds nothing behind the eye: a ball wholly behind it is out of view.
bool VisualEntitySensor::IsSurelyOutOfView(const VisualDetectableEntity& entity) const {
    // The ball bounds the marker, and a custom target may stand outside it.
    if (m_useCustomAccessorEntityTransform)
        return false;
    const std::optional<VisualDetectableEntity::Whereabouts> rough = entity.RoughWhereabouts();
    if (!rough)
        return false;
    // With a view distance of 100 and a radius of 2, a centre 103 away leaves even the nearest
    // point at 101, out of range; a centre 101 away proves nothing and goes on to the exact test.
    if (SqrDistance(rough->centre, m_metricsAnchor->Position()) > Square(m_settings.ViewDistance() + rough->radius))
        return true;
    // One angle below 180 is enough: a point behind the eye is more than 90 degrees off both
    // horizontally and vertically, so it fails whichever half angle is below 90. A near field can
    // take in targets behind the bot, which is why this shortcut needs a radius of 0.
    const bool coneIsNarrow = m_settings.HorizontalAngle() < 180 || m_settings.VerticalAngle() < 180;
    return coneIsNarrow && m_nearFieldRadius == 0 &&
           Dot(rough->centre - m_anchor->Position(), m_anchor->Forward()) < -(rough->radius + k_roundingMargin);
}

// True means that the line is blocked.
bool VisualEntitySensor::CheckLinecast(Vector3 start, Vector3 end, LayerMask mask, bool) {
    return Service<Physics>().Linecast(start, end, {mask, Triggers::Ignore}).has_value();
}

Transform& VisualEntitySensor::GetEntityTransform(VisualDetectableEntity& entity) const {
    // An accessor that gives null falls back to the marker's own transform.
    if (m_useCustomAccessorEntityTransform && m_customAccessorEntityTransform)
        if (Transform* custom = m_customAccessorEntityTransform(entity))
            return *custom;
    return entity.GetTransform();
}

bool VisualEntitySensor::CheckAdditionalEntityValid(VisualDetectableEntity& entity) const {
    // A filter counts only when both its flag and its function are set; otherwise everything
    // passes.
    return !m_useAdditionalValidation || !m_additionalValidation || m_additionalValidation(entity);
}

bool VisualEntitySensor::CheckPostDetectEntityValid(VisualDetectedEntity& record) const {
    return !m_usePostDetectValidation || !m_postDetectValidation || m_postDetectValidation(record);
}

// The eyes.

void SightSensor::Describe(Fields& fields) {
    // The cone and the linecasts start at the anchor, the range at the metrics anchor.
    fields.Required("anchor", anchor);
    fields.Required("metricsAnchor", metricsAnchor);
}

void SightSensor::OnCreate() {
    // Must be done before SetOwner, as each sensor copies the settings when it is built. Without a
    // config the default settings stay.
    if (Game::Config().aiSensorsConfig)
        m_settings = Game::Config().aiSensorsConfig->SightSensor();
}

void SightSensor::OnStart() {
    // Without the core m_gameplayData stays null, and the box filter then refuses every box.
    if (!Game::HasCoreHandle())
        return;
    m_gameplayData = &Gameplay();
    m_cgm = RunningMode();
}

VisualEntitySensor::InitParams SightSensor::BaseParams(int max, SightEntitiesStorage::List* list) {
    return {.owner = m_owner.Get(),
            .anchorTransform = anchor.Get(),
            .metricsAnchorTransform = metricsAnchor.Get(),
            .maxDetectedEntities = max,
            .visualEntities = list,
            .useComparer = true,
            .useCheckBlueZoneArea = true};
}

std::unique_ptr<VisualEntitySensor> SightSensor::MakeItemSensor(int max, VisualEntitySensor::EntityFilter filter) {
    VisualEntitySensor::InitParams params = BaseParams(max, SightEntitiesStorage::GetItemsList());
    // The flag is read before the filter is moved out on the next line, after which its state is
    // no longer known.
    params.useAdditionalValidation = static_cast<bool>(filter);
    params.additionalValidation = std::move(filter);
    params.useAchievableChecker = true;
    params.delayForEachAchievableCheck = k_reachRecheckDelay;
    params.useCustomDistAchievableCheker = true;
    params.customDistAchievableCheker = k_itemReachDistance;
    return std::make_unique<VisualEntitySensor>(std::move(params), m_settings);
}

void SightSensor::SetOwner(ICharacterHandler& owner) {
    m_owner = &owner;
    m_inventory = &owner.Inventory();
    m_weaponManager = &owner.WeaponManager();

    VisualEntitySensor::InitParams enemies =
        BaseParams(VisualEntitySensor::MAX_DETECTED_ENEMIES, SightEntitiesStorage::GetEnemiesList());
    enemies.useAdditionalValidation = true;
    // The filters capture this and live in sensors that this component owns, so they do not
    // outlast it.
    enemies.additionalValidation = [this](VisualDetectableEntity& entity) { return AdditionalValidationEnemy(entity); };
    enemies.usePostDetectValidation = true;
    enemies.postDetectValidation = [this](VisualDetectedEntity& record) { return PostDetectValidationEnemy(record); };
    enemies.useAchievableChecker = true;
    enemies.delayForEachAchievableCheck = k_reachRecheckDelay;
    // An enemy out of reach stays a find, marked by isAchievable; PostDetectValidationEnemy drops
    // it while the bot holds a melee weapon.
    enemies.registerNoAchievableEntities = true;
    m_enemiesSensor = std::make_unique<VisualEntitySensor>(std::move(enemies), m_settings);

    VisualEntitySensor::InitParams pieces =
        BaseParams(VisualEntitySensor::MAX_DETECTED_BUILDING_MODULES, SightEntitiesStorage::GetBuildingModulesList());
    // Without sorting, the finds are the first visible pieces in list order and not the nearest,
    // and no entry is cut off by its key.
    pieces.useComparer = false;
    pieces.useCheckBlueZoneArea = false;
    m_buildingModulesSensor = std::make_unique<VisualEntitySensor>(std::move(pieces), m_settings);

    VisualEntitySensor::InitParams boxes =
        BaseParams(VisualEntitySensor::MAX_DETECTED_LOOTBOXES, SightEntitiesStorage::GetLootBoxesList());
    boxes.useAdditionalValidation = true;
    boxes.additionalValidation = [this](VisualDetectableEntity& entity) { return AdditionalValidationLootBox(entity); };
    boxes.useCustomAccessorEntityTransform = true;
    // Makes the spot where the box is opened the target for range, cone, zone and reach.
    boxes.customAccessorEntityTransform = &SightSensor::CustomAccessorLootBoxTransform;
    boxes.useAchievableChecker = true;
    boxes.delayForEachAchievableCheck = k_reachRecheckDelay;
    boxes.nearFieldRadius = k_boxNearFieldRadius;
    m_lootBoxSensor = std::make_unique<VisualEntitySensor>(std::move(boxes), m_settings);

    m_weaponsSensor = MakeItemSensor(VisualEntitySensor::MAX_DETECTED_WEAPONS, nullptr);
    m_ammoSensor = MakeItemSensor(VisualEntitySensor::MAX_DETECTED_AMMO,
                                  [this](VisualDetectableEntity& entity) { return AdditionalValidationAmmo(entity); });
    m_medKitsSensor = MakeItemSensor(VisualEntitySensor::MAX_DETECTED_MED_KITS, [this](VisualDetectableEntity& entity) {
        return AdditionalValidationMedKit(entity);
    });
    m_armorKitsSensor =
        MakeItemSensor(VisualEntitySensor::MAX_DETECTED_ARMOR_KITS,
                       [this](VisualDetectableEntity& entity) { return AdditionalValidationArmorKit(entity); });
}

// The kinds of item share one list and its keys: those scanned one after another sort it once.
Sequence SightSensor::ScanRoutine(bool force) {
    // The sensors are used without a null test, so SetOwner must have run.
    m_enemiesSensor->Scan(force);
    m_buildingModulesSensor->Scan(force);
    co_await NextFrame();
    m_lootBoxSensor->Scan(force);
    m_weaponsSensor->Scan(force);
    co_await NextFrame();
    // The weapons sensor sorted the same list, but a frame earlier; its keys may be stale by now,
    // so the ammo sensor sorts anew.
    m_ammoSensor->Scan(force);
    m_medKitsSensor->Scan(force, m_ammoSensor.get());
    m_armorKitsSensor->Scan(force, m_medKitsSensor.get());
}

std::array<VisualEntitySensor*, 7> SightSensor::Sensors() const {
    // The four item sensors stand next to each other so that ScanNonRoutine can pass one sort
    // along the row.
    return {m_enemiesSensor.get(), m_buildingModulesSensor.get(), m_lootBoxSensor.get(),  m_weaponsSensor.get(),
            m_ammoSensor.get(),    m_medKitsSensor.get(),         m_armorKitsSensor.get()};
}

void SightSensor::ScanNonRoutine(bool force) {
    const VisualEntitySensor* previous = nullptr;
    for (VisualEntitySensor* sensor : Sensors()) {
        // The sensor before is offered whatever its kind; SortsAlike turns it down when the lists
        // differ, as between boxes and weapons. All run in one step, so one sort of the items can
        // serve all four.
        sensor->Scan(force, previous);
        previous = sensor;
    }
}

void SightSensor::OnReset() {
    // Unlike the scans, this and ClearSensors may run before SetOwner, when the pointers are still
    // null.
    for (VisualEntitySensor* sensor : Sensors())
        if (sensor)
            sensor->Reset();
}

void SightSensor::ClearSensors() {
    for (VisualEntitySensor* sensor : Sensors())
        if (sensor)
            sensor->ClearBuffersAndPools();
}

bool SightSensor::AdditionalValidationEnemy(VisualDetectableEntity& entity) const {
    const auto* enemy = dynamic_cast<EnemyDetectableEntity*>(&entity);
    ICharacterHandler* character = enemy ? enemy->CharacterHandler() : nullptr;
    // Falls back to asking for the mode at each check when OnStart found none. Without a mode
    // nobody counts as an enemy.
    IGameMode* mode = m_cgm ? m_cgm : RunningMode();
    return character && m_owner && character->Id() != m_owner->Id() && mode &&
           mode->IsAllowedDamage(m_owner->Team(), character->Team());
}

bool SightSensor::PostDetectValidationEnemy(VisualDetectedEntity& record) const {
    // A melee weapon needs an enemy that can be reached; with any other weapon, or with no weapon
    // manager, the find stands.
    return !m_weaponManager || !m_weaponManager->CurrentWeaponIsMelee() || record.isAchievable;
}

bool SightSensor::AdditionalValidationLootBox(VisualDetectableEntity& entity) const {
    const auto* marker = dynamic_cast<LootBoxDetectableEntity*>(&entity);
    LootBox* box = marker ? marker->LootBox() : nullptr;
    // A box that another has reserved is passed over, so bots do not all head for the same one.
    return box && m_owner && m_gameplayData && m_gameplayData->LootBoxIsNotReservedByOthers(box, *m_owner);
}

bool SightSensor::AdditionalValidationAmmo(VisualDetectableEntity& entity) const {
    const ItemConfig* item = ItemOf(entity);
    if (!item || item->entityCategory != EEntityCategory::Ammo || !m_owner)
        return false;
    const ItemCounter* held = m_owner->ItemsStorage().TryGetCounterOfItem(item);
    // Ammo of which the bot has no counter yet is always wanted.
    if (!held)
        return true;
    const ItemPickupSettings* pickup = item->TryGetPickabilitySettings();
    // With a pickup of 30 the limit is 5 times 30: a bot holding 149 still wants it, one holding
    // 150 does not. Without pickup settings the amount counts as 1 and the limit is 5.
    const int amount = pickup ? pickup->pickupAmount : 1;
    return held->Count.Value() < k_ammoPickupsWorthHolding * amount;
}

bool SightSensor::AdditionalValidationMedKit(VisualDetectableEntity& entity) const {
    const ItemConfig* item = ItemOf(entity);
    // Med kits draw the bot until its stock of them is full; without an inventory none do.
    return item && item->entityCategory == EEntityCategory::MedKit && m_inventory &&
           !m_inventory->ItemByCategoryAmountIsFull(EEntityCategory::MedKit);
}

bool SightSensor::AdditionalValidationArmorKit(VisualDetectableEntity& entity) const {
    const ItemConfig* item = ItemOf(entity);
    return item && item->entityCategory == EEntityCategory::ArmorKit && m_inventory &&
           !m_inventory->ItemByCategoryAmountIsFull(EEntityCategory::ArmorKit);
}

Transform* SightSensor::CustomAccessorLootBoxTransform(VisualDetectableEntity& entity) {
    const auto* marker = dynamic_cast<LootBoxDetectableEntity*>(&entity);
    LootBox* box = marker ? marker->LootBox() : nullptr;
    // Null sends GetEntityTransform back to the marker's own transform.
    return box ? &box->pointDestinationForAi() : nullptr;
}

} // namespace game
