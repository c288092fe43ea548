#include <utility>
#include <vector>

#include "platform/cloud/transport/http_transport.h"

namespace platform {
namespace {

/// A request sent by a completion is answered in the same poll, so that a long chain of reads takes few frames. The
/// limit keeps an endless chain from stopping the game; it is a count, not a time, so that runs repeat exactly.
constexpr int k_roundTripsPerPoll = 32;

class MemoryTransport final : public HttpTransport {
public:
    explicit MemoryTransport(protocol::HttpHandler server) : m_server(std::move(server)) {}

    void Send(const protocol::HttpRequest& request, Completion completion) override {
        m_waiting.emplace_back(&request, std::move(completion));
    }

    void Poll() override {
        for (int trip = 0; trip < k_roundTripsPerPoll && !m_waiting.empty(); ++trip) {
            // The two lists trade their storage from poll to poll. A completion may poll again, and then finds the
            // requests sent since, in a list of its own.
            auto serving = std::exchange(m_waiting, std::move(m_spare));
            for (const auto& [request, completion] : serving)
                completion(m_server(*request));
            serving.clear();
            m_spare = std::move(serving);
        }
    }

private:
    protocol::HttpHandler m_server;
    std::vector<std::pair<const protocol::HttpRequest*, Completion>> m_waiting;
    std::vector<std::pair<const protocol::HttpRequest*, Completion>> m_spare;
};

} // namespace

std::unique_ptr<HttpTransport> MakeMemoryTransport(protocol::HttpHandler server) {
    return std::make_unique<MemoryTransport>(std::move(server));
}

} // namespace platform
