#pragma once

#include "game/ai/api/ai_navigation.h"
#include "game/core/pools/pooled_buffers.h"
#include "game/core/prelude.h"
#include "platform/navigation/nav_path.h"

namespace game {

class ICharacterHandler;
class ICharacterMovement;

/// Whether the bot's look has come round to what it looks at; a follower may wait for it before it walks.
using LookAlignedQuery = std::function<bool()>;

/// Follows a path by turning it, corner by corner, into the move input a player would give. It notices when the bot
/// makes no headway and sends it backwards, and it walks the bot back onto the mesh when it stands on something else.
class AINavigation final : public IAINavigation, public Tracked {
public:
    AINavigation(ICharacterHandler& character, LookAlignedQuery lookIsAligned);
    ~AINavigation() override;
    AINavigation(const AINavigation&) = delete;
    AINavigation& operator=(const AINavigation&) = delete;

    bool IsFollowingPath() const override { return m_targetCorner != -1; }
    Vector3 NextPosition() const override { return m_nextPosition; }
    Vector3 Destination() const override { return m_destination; }
    Vector2 CalculatedInputMove() const override { return m_calculatedInputMove; }
    void OnDestroy() override;
    void OnTick(float deltaTime) override;
    bool SetDestination(Vector3 newDestination, float stopDist, bool waitSight) override;
    bool TryFindNearestPoint(Vector3 originPos, float searchRange, Vector3& outFoundPosition) override;
    void StopMovement() override;

    /// A point within `searchRange` of the origin, on the level, not snapped to the mesh.
    static Vector3 GetRandPos(Vector3 originPos, float searchRange);

    // What the follower walks.
    std::span<const Vector3> Corners() const {
        return m_corners ? m_corners->Array().first(static_cast<std::size_t>(m_cornerCount)) : std::span<Vector3>();
    }
    int TargetCorner() const { return m_targetCorner; }
    bool IsFixingStuckByHeight() const { return m_fixStuckByHeight; }

private:
    static constexpr float k_unset = std::numeric_limits<float>::max();

    bool PlanPath(Vector3 destination, std::optional<Vector3> originOverride = std::nullopt);
    void TakeCorners(std::span<const Vector3> corners, Vector3 destination);
    bool IsCutOffFromTheLevel(Vector3 position);
    bool IsWaitingForLook(float deltaTime);
    bool IsStuck(Vector3 position);
    bool TryFixStuck(Vector3 position);
    Vector3 TakeNextPosition(Vector3 position);
    Vector2 ToBodyInput(Vector3 direction) const;
    void OnInsideBlueAreaChanged(const bool& inside);
    void RebuildPath();

    Ref<ICharacterHandler> m_character;
    ICharacterMovement* m_movement;
    Transform* m_root;
    LookAlignedQuery m_lookIsAligned;

    bool m_waitForLook = false;
    float m_lookAlignmentTimer = 0;
    NavPath m_path;
    ArrayPool<Vector3>::Lease m_corners;
    int m_cornerCount = 0;
    int m_targetCorner = -1;
    float m_latestDistance = k_unset;
    float m_stoppingDistance = 0;
    double m_stuckCheckTime = -1;
    Vector3 m_stuckCheckPosition;
    bool m_fixStuckByHeight = false;
    bool m_isDestroyed = false;

    Vector3 m_nextPosition;
    Vector3 m_destination;
    Vector2 m_calculatedInputMove;
};

/// What the rest of a bot uses of its navigation.
class INavigationInterface {
public:
    virtual ~INavigationInterface() = default;

    virtual IAINavigation& AINavigation() = 0;
    virtual bool IsFollowingPath() const = 0;
    virtual void OnDestroy() = 0;
    virtual void SetMoveLocation(Vector3 destination, float stopDist, bool waitSight) = 0;
    virtual void SetRandomDesinationInRange(Vector3 pointOrigin, float searchRange, float stopDist, bool waitSight) = 0;
    /// The origin itself when no mesh point is found.
    virtual Vector3 FindNearestNavigableLocation(Vector3 originPos, float searchRange) = 0;
    virtual void StopMoving() = 0;
    virtual void OnTick(float deltaTime) = 0;
};

class NavigationInterface final : public INavigationInterface {
public:
    NavigationInterface(ICharacterHandler& character, LookAlignedQuery lookIsAligned)
        : m_navigation(character, std::move(lookIsAligned)) {}

    game::AINavigation& Follower() { return m_navigation; }

    IAINavigation& AINavigation() override { return m_navigation; }
    bool IsFollowingPath() const override { return m_navigation.IsFollowingPath(); }
    void OnDestroy() override { m_navigation.OnDestroy(); }
    void SetMoveLocation(Vector3 destination, float stopDist, bool waitSight) override {
        m_navigation.SetDestination(destination, stopDist, waitSight);
    }
    void SetRandomDesinationInRange(Vector3 pointOrigin, float searchRange, float stopDist, bool waitSight) override {
        SetMoveLocation(FindNearestNavigableLocation(pointOrigin, searchRange), stopDist, waitSight);
    }
    Vector3 FindNearestNavigableLocation(Vector3 originPos, float searchRange) override {
        Vector3 found;
        return m_navigation.TryFindNearestPoint(originPos, searchRange, found) ? found : originPos;
    }
    void StopMoving() override { m_navigation.StopMovement(); }
    void OnTick(float deltaTime) override { m_navigation.OnTick(deltaTime); }

private:
    game::AINavigation m_navigation;
};

} // namespace game
