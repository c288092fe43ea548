#pragma once

#include "protocol/notices.h"

namespace platform {

class Network;
class TransformSync;

/// Samples this client's moving objects and sends them in batches, and moves the copies of everybody else's.
class PoseExchange {
public:
    explicit PoseExchange(Network& network) : m_network(network) {}

    /// The same on every client, since they also say how late poses are played.
    void SetRates(int samplesPerSecond, int packetsPerSecond);

private:
    friend class Network;
    friend class TransformSync;

    /// Says when the next of a steady series of moments has come.
    struct Beat {
        double interval;
        double next = 0;

        bool IsDue(double now);
    };

    void Add(TransformSync& sync) { m_syncs.push_back(&sync); }
    void Remove(TransformSync& sync) { std::erase(m_syncs, &sync); }

    void Receive(const protocol::notice::Poses& poses);
    void MoveCopies();
    void SendDue();
    void Sample();
    void SendBatch();

    Network& m_network;
    std::vector<TransformSync*> m_syncs;
    Beat m_sampling{1.0 / 30};
    Beat m_sending{1.0 / 20};
    protocol::Bytes m_batch;
};

} // namespace platform
