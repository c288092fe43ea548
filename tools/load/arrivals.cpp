#include "tools/load/arrivals.h"

#include "tools/load/load_client.h"

namespace tools {

bool Arrivals::Watch(LoadClient& client) {
    if (client.Socket() < 0)
        return false;
    m_sockets.push_back({.fd = client.Socket(), .events = POLLIN, .revents = 0});
    m_clients.push_back(&client);
    return true;
}

std::span<LoadClient* const> Arrivals::Ready() {
    m_ready.clear();
    if (poll(m_sockets.data(), m_sockets.size(), 0) <= 0)
        return m_ready;
    for (size_t index = 0; index < m_sockets.size(); ++index) {
        if (m_sockets[index].revents != 0)
            m_ready.push_back(m_clients[index]);
    }
    return m_ready;
}

} // namespace tools
