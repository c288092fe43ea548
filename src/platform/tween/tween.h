#pragma once

#include "platform/math/color.h"
#include "platform/scene/coroutines/waits.h"
#include "platform/scene/transform.h"
#include "platform/tween/motion.h"

namespace platform {

/// A handle to a running tween; every operation is harmless on an empty or finished one. A tween plays by itself from
/// the next tween pass, reads its start value after its delay, goes on while its target is inactive and ends when that
/// is destroyed. Awaiting it waits for its end, natural or not.
class Tween {
public:
    Tween() = default;
    explicit Tween(Motion& motion) : m_motion(&motion) {}

    Tween SetEase(Ease ease) const { return Set(&Motion::ease, ease); }
    Tween SetEase(Curve curve) const { return Set(&Motion::curve, std::move(curve)); }
    Tween SetDelay(float seconds) const { return Set(&Motion::delay, seconds); }
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const {
        return Set(&Motion::loops, count).Set(&Motion::loopType, type);
    }
    Tween SetUnscaled(bool isUnscaled = true) const { return Set(&Motion::isUnscaled, isUnscaled); }
    /// The duration then means units a second. Not for a tween in a sequence.
    Tween SetSpeedBased(bool isSpeedBased = true) const { return Set(&Motion::isSpeedBased, isSpeedBased); }
    Tween SetPaused(bool isPaused) const { return Set(&Motion::isPaused, isPaused); }

    // Each takes an owner and a method or a lambda, as `Event::Add` does.
    Tween OnStart(auto* owner, auto handler) const { return Listen(&Motion::OnStartEvent, owner, handler); }
    Tween OnUpdate(auto* owner, auto handler) const { return Listen(&Motion::OnUpdateEvent, owner, handler); }
    Tween OnComplete(auto* owner, auto handler) const { return Listen(&Motion::OnCompleteEvent, owner, handler); }
    /// Runs inside the kill, and after natural completion too.
    Tween OnKill(auto* owner, auto handler) const { return Listen(&Motion::OnKillEvent, owner, handler); }

    bool IsActive() const { return m_motion && !m_motion->IsKilled(); }
    /// With `complete` it first jumps to its end.
    void Kill(bool complete = false) const;

    auto operator co_await() const {
        return Until([tween = *this] { return !tween.IsActive(); });
    }

protected:
    friend class TweenSequence;

    Ref<Motion> m_motion;

private:
    template <typename Member, typename Value>
    Tween Set(Member Motion::* member, Value value) const {
        if (Motion* motion = m_motion)
            motion->*member = std::move(value);
        return *this;
    }

    Tween Listen(Event<> Motion::* event, auto* owner, auto handler) const {
        if (Motion* motion = m_motion)
            (motion->*event).Add(owner, std::move(handler));
        return *this;
    }
};

/// Plays tweens on one time line, and is a tween itself. The tweens in it belong to it: only it is found by target.
class TweenSequence : public Tween {
public:
    TweenSequence() = default;
    static TweenSequence Create(const Tracked& target);

    /// After everything so far.
    TweenSequence Append(Tween tween) const;
    /// Together with the last one appended.
    TweenSequence Join(Tween tween) const;
    TweenSequence Insert(float time, Tween tween) const;
    TweenSequence AppendInterval(float seconds) const { return Append(Interval(seconds)); }
    TweenSequence AppendCallback(auto* owner, auto handler) const {
        return Append(Interval(0).OnComplete(owner, handler));
    }
    TweenSequence InsertCallback(float time, auto* owner, auto handler) const {
        return Insert(time, Interval(0).OnComplete(owner, handler));
    }

private:
    static Tween Interval(float seconds);
};

/// Answers how many there were.
int KillTweens(const Tracked& target, bool complete = false);
bool IsTweening(const Tracked& target);

Tween StartMotion(Life target, float duration, std::unique_ptr<Motion> motion);

/// The general form: `read()` gives the start value and `show(start, progress)` shows a moment; `measure(start)` is the
/// distance for a speed-based tween.
template <typename Read, typename Show, typename Measure>
Tween TweenWith(const Tracked& target, float duration, Read read, Show show, Measure measure) {
    struct Custom final : Motion {
        Custom(Read read, Show show, Measure measure) : read(read), show(show), measure(measure) {}
        float Begin() override { return measure(start = read()); }
        void Apply(float progress) override { show(start, progress); }

        Read read;
        Show show;
        Measure measure;
        std::decay_t<std::invoke_result_t<Read&>> start{};
    };
    return StartMotion(target.GetLife(), duration, std::make_unique<Custom>(read, show, measure));
}

/// Moves a float, a vector or a colour to `end`. The accessors may capture the target by reference.
template <typename T, typename Get, typename Set>
Tween TweenValue(const Tracked& target, Get get, Set set, T end, float duration) {
    const auto show = [=](T start, float progress) mutable {
        set(progress == 1 ? end : start + (end - start) * progress);
    };
    const auto measure = [=](T start) {
        if constexpr (AnyVector<T>)
            return Distance(start, end);
        else if constexpr (std::floating_point<T>)
            return std::abs(end - start);
        else
            return 1.0f;
    };
    return TweenWith(target, duration, get, show, measure);
}

/// Does nothing for a while; give it an `OnComplete`.
Tween TweenDelay(const Tracked& target, float seconds);

Tween TweenPosition(Transform& transform, Vector3 end, float duration);
Tween TweenLocalPosition(Transform& transform, Vector3 end, float duration);
Tween TweenScale(Transform& transform, Vector3 end, float duration);
Tween TweenScale(Transform& transform, float end, float duration);

enum class RotateMode {
    /// Each Euler angle goes the shorter way.
    Fast,
    /// The angles go to the numbers given, so 720 is two turns.
    FastBeyond360,
    /// The angles are added about the world's axes, or about the object's own.
    WorldAxisAdd,
    LocalAxisAdd
};
ENUM_NAMES(RotateMode, Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd);

Tween TweenRotation(Transform& transform, Vector3 degrees, float duration, RotateMode mode = RotateMode::Fast);
Tween TweenLocalRotation(Transform& transform, Vector3 degrees, float duration, RotateMode mode = RotateMode::Fast);
Tween TweenLocalRotationTo(Transform& transform, Quaternion end, float duration);

/// Moves to a point of the world in hops.
Tween TweenJump(Transform& transform, Vector3 end, float height, int hops, float duration);

/// Swings out by `punch` and settles where it began. `vibrato` is swings a second; `elasticity`, from 0 to 1, is how
/// far it swings back past the start.
struct Punch {
    Vector3 punch;
    float duration = 0.3f;
    int vibrato = 10;
    float elasticity = 1;

    /// The offset at a progress from 0 to 1.
    Vector3 At(float progress) const;
};

/// Trembles by up to `strength` on each axis, fading out. `vibrato` is shakes a second.
struct Shake {
    Vector3 strength;
    float duration = 0.3f;
    int vibrato = 10;

    Vector3 At(float progress) const;
};

Tween TweenPunchPosition(Transform& transform, Punch punch);
Tween TweenPunchRotation(Transform& transform, Punch punch);
Tween TweenPunchScale(Transform& transform, Punch punch);
Tween TweenShakePosition(Transform& transform, Shake shake);
Tween TweenShakeRotation(Transform& transform, Shake shake);
Tween TweenShakeScale(Transform& transform, Shake shake);

} // namespace platform
