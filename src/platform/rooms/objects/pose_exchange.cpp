#include "platform/rooms/objects/pose_exchange.h"

#include "platform/rooms/network.h"
#include "platform/rooms/transform_sync.h"

namespace platform {
namespace {

/// With one more sample, a batch still fits one datagram; a larger one would be split, and resent if a piece were lost.
constexpr size_t k_fullBatchBytes = 1100;
/// Added to the playback delay, for packets and frames that come late.
constexpr int k_jitterAllowanceMs = 35;

int ToMs(double seconds) {
    return static_cast<int>(seconds * 1000);
}

} // namespace

bool PoseExchange::Beat::IsDue(double now) {
    if (now < next)
        return false;
    next = std::max(next + interval, now);
    return true;
}

void PoseExchange::SetRates(int samplesPerSecond, int packetsPerSecond) {
    m_sampling.interval = 1.0 / std::max(samplesPerSecond, 1);
    m_sending.interval = 1.0 / std::max(packetsPerSecond, 1);
}

void PoseExchange::Receive(const protocol::notice::Poses& poses) {
    const int intervalMs = ToMs(m_sampling.interval);
    const int delayMs = intervalMs + ToMs(m_sending.interval) + k_jitterAllowanceMs;

    for (protocol::Reader reader(poses.message.samples); reader.HasMore();) {
        const NetworkView* view = m_network.FindView(reader.Next<ViewId>());
        PoseSample sample;
        sample.Read(reader);
        if (reader.Failed() || !view || view->Owner()->Actor() != poses.sender)
            continue;
        if (auto* sync = view->Object().Find<TransformSync>())
            sync->Receive(sample, poses.sender, intervalMs, delayMs);
    }
}

void PoseExchange::MoveCopies() {
    for (TransformSync* sync : m_syncs)
        sync->Follow(Time::UnscaledDelta() * 1000);
}

void PoseExchange::SendDue() {
    if (m_sampling.IsDue(Time::PreciseUnscaledNow()))
        Sample();
    if (m_sending.IsDue(Time::PreciseUnscaledNow()))
        SendBatch();
}

void PoseExchange::Sample() {
    // The frame's own time, by which the objects have moved, and not the moment at which the frame got here.
    const auto time = static_cast<uint32_t>(static_cast<int64_t>(Time::PreciseUnscaledNow() * 1000));
    for (TransformSync* sync : m_syncs) {
        const auto sample = sync->m_view->IsMine() ? sync->TakeSample(time) : std::nullopt;
        if (!sample)
            continue;
        protocol::Writer writer(m_batch);
        writer.Write(sync->m_view->Id());
        sample->Write(writer);
        if (m_batch.size() >= k_fullBatchBytes)
            SendBatch();
    }
}

void PoseExchange::SendBatch() {
    if (!m_batch.empty())
        m_network.Send(protocol::request::Poses{m_batch});
    m_batch.clear();
}

} // namespace platform
