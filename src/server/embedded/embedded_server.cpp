/*
 * Answers a client's requests inside the calling process by passing them to the backend, with
 * switches that let a caller act out an unreachable server or a failing database operation.
 */
#include "server/embedded/embedded_server.h"

#include "protocol/cloud/names.h"

namespace server {

EmbeddedServer::EmbeddedServer(const BackendSettings& settings, const platform::Clock& clock, RoomServerSettings rooms)
    : m_backend(settings, clock),
      m_rooms(clock, std::bind_front(&server::Database::AdmitsToRooms, &m_backend.Database()), std::move(rooms),
              std::bind_front(&server::Database::AreFriends, &m_backend.Database())) {}

protocol::HttpResponse EmbeddedServer::Handle(const protocol::HttpRequest& request) {
    if (!m_reachable)
        return {.body = "the server cannot be reached"};
    // A failed operation never reaches the backend, so it changes nothing. With 5 reads counted,
    // FailRead(2) sets failing to 7: read 6 passes and read 7 fails.
    if ((request.target == protocol::endpoints::k_read && m_reads.CountAndFail()) ||
        (request.target == protocol::endpoints::k_write && m_writes.CountAndFail()))
        return {protocol::HttpStatus::ServerError, "the operation was made to fail"};
    return m_backend.Handle(request, "this process");
}

void EmbeddedServer::SetReachable(bool reachable) {
    m_reachable = reachable;
    m_roomFront.SetReachable(reachable);
}

} // namespace server
