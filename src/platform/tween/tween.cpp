/*
 * Implements the tween handles and the time line behind a sequence. StartMotion gives a motion to
 * the Motions service, which plays it; adding the tween to a sequence takes it out again and makes
 * it an entry of a TimeLine. That is itself a motion, so the service advances it like the others,
 * and it seeks its entries to their own local times.
 */
#include "platform/tween/tween.h"

#include "platform/scene/world.h"

namespace platform {
namespace {

// Shows nothing; only its length and its events matter.
class Pause final : public Motion {
    float Begin() override { return 0; }
    void Apply(float) override {}
};

class TimeLine final : public Motion {
public:
    TimeLine() { ease = Ease::Linear; }

    float LastAppendTime() const { return m_lastAppendTime; }

    // The old duration is where the new entry starts, so it is noted before Insert extends it.
    // Join uses it later.
    void Append(std::unique_ptr<Motion> motion) { Insert(m_lastAppendTime = duration, std::move(motion)); }

    void Insert(float time, std::unique_ptr<Motion> motion) {
        if (!motion)
            return;
        // The length is read just once, here, so a tween's delay, loops and duration have to be
        // set before it is added.
        duration = std::max(duration, time + motion->Length());
        // Entries stay sorted by time, and those at the same time keep the order in which they
        // were added.
        m_entries.insert(std::ranges::upper_bound(m_entries, time, {}, &Entry::time), {time, std::move(motion)});
    }

    // The base class goes first, since completing shows the entries at their ends, which killed
    // ones would ignore.
    void Kill(bool complete) override {
        Motion::Kill(complete);
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            m_entries[i].motion->Kill(false);
    }

private:
    struct Entry {
        float time;
        std::unique_ptr<Motion> motion;
    };

    float Begin() override { return 0; }

    // Infinity takes every finite entry past its end, whatever rounding did to the summed lengths.
    void Apply(float progress) override { Show(progress == 1 ? k_infinity : progress * duration); }

    // Finishes what is left of the loop, so that its callbacks run, then goes back before the
    // start, which returns the entries to their start values and lets them complete again.
    void Rewind() override {
        Show(k_infinity);
        Show(-1);
    }

    // Going back, the earliest entry must have the last word on a value that several of them write.
    void Show(float time) {
        const bool isBackwards = time < std::exchange(m_shownTime, time);
        for (std::size_t i = 0; i < m_entries.size() && !IsKilled(); ++i) {
            const Entry& entry = m_entries[isBackwards ? m_entries.size() - 1 - i : i];
            const float local = time - entry.time;
            // Going forward, an entry whose time has not come is skipped. In a second loop it has
            // already begun, and would write its start value over that of an earlier entry. An
            // endless entry has no end to show at infinity, so it stops at the line's duration.
            if (isBackwards || local >= 0)
                entry.motion->Seek(entry.motion->loops == k_loopForever ? std::min(local, duration) : local);
        }
    }

    std::vector<Entry> m_entries;
    float m_lastAppendTime = 0;
    float m_shownTime = 0;
};

} // namespace

void Tween::Kill(bool complete) const {
    if (m_motion)
        m_motion->Kill(complete);
}

TweenSequence TweenSequence::Create(const Tracked& target) {
    TweenSequence sequence;
    sequence.m_motion = StartMotion(target.GetLife(), 0, std::make_unique<TimeLine>()).m_motion;
    return sequence;
}

TweenSequence TweenSequence::Append(Tween tween) const {
    // Create put a TimeLine here, which the cast relies on. Take gives null for a tween that
    // already sits in a sequence, and Insert ignores it.
    if (auto* line = static_cast<TimeLine*>(m_motion.Get()))
        line->Append(Service<Motions>().Take(tween.m_motion));
    return *this;
}

TweenSequence TweenSequence::Join(Tween tween) const {
    const auto* line = static_cast<TimeLine*>(m_motion.Get());
    return Insert(line ? line->LastAppendTime() : 0, tween);
}

TweenSequence TweenSequence::Insert(float time, Tween tween) const {
    if (auto* line = static_cast<TimeLine*>(m_motion.Get()))
        line->Insert(time, Service<Motions>().Take(tween.m_motion));
    return *this;
}

Tween TweenSequence::Interval(float seconds) {
    return StartMotion({}, seconds, std::make_unique<Pause>());
}

int KillTweens(const Tracked& target, bool complete) {
    return Service<Motions>().Kill(target.GetLife(), complete);
}

bool IsTweening(const Tracked& target) {
    return Service<Motions>().HasAny(target.GetLife());
}

Tween StartMotion(Life target, float duration, std::unique_ptr<Motion> motion) {
    motion->target = target;
    // A negative duration counts as 0, which completes the first time it is shown.
    motion->duration = std::max(0.0f, duration);
    return Tween(Service<Motions>().Add(std::move(motion)));
}

Tween TweenDelay(const Tracked& target, float seconds) {
    return StartMotion(target.GetLife(), seconds, std::make_unique<Pause>());
}

} // namespace platform
