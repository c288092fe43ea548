#pragma once

#include <poll.h>
#include <span>
#include <vector>

namespace tools {

class LoadClient;

/// Which of a worker's clients have datagrams waiting, so that a worker reads only those. It asks without waiting,
/// which leaves nothing on the sockets for an arrival to call: a worker that slept on its sockets, or had them
/// watched, would have the server's send wake it or note the arrival for it, work that on a network the clients' own
/// machines do.
class Arrivals {
public:
    /// False when the client's socket is not known; such a client is served only in the worker's full passes.
    bool Watch(LoadClient& client);
    /// The clients with something to read now.
    std::span<LoadClient* const> Ready();

private:
    std::vector<pollfd> m_sockets;
    std::vector<LoadClient*> m_clients;
    std::vector<LoadClient*> m_ready;
};

} // namespace tools
