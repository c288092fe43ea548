#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/files.h"
#include "protocol/notices.h"
#include "support/process.h"

struct _ENetHost;
struct _ENetPeer;

/// A real server, from a fresh data folder, and clients that reach it from addresses of their own on loopback: the
/// hostile one from 127.0.0.1 and its helpers, the honest one from 127.0.0.2.
namespace server::hostile {

using namespace std::chrono_literals;
namespace request = protocol::request;
namespace notice = protocol::notice;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

inline constexpr const char* k_hostileAddress = "127.0.0.1";
inline constexpr const char* k_honestAddress = "127.0.0.2";

struct HttpAnswer {
    /// 0 when the connection was refused, closed or silent.
    int status = 0;
    std::string body;
};

/// An HTTP connection from a chosen address, written by hand so that it can also misbehave.
class RawHttp {
public:
    RawHttp(const std::string& from, uint16_t port);
    RawHttp(RawHttp&& other) noexcept;
    RawHttp& operator=(RawHttp&&) = delete;
    ~RawHttp();

    bool IsOpen() const { return m_socket >= 0; }
    /// False once the server has closed it.
    bool Write(std::string_view bytes);
    /// Waits at most `patience` for a whole answer.
    HttpAnswer Read(Seconds patience = Seconds(30));
    /// Whether the server has closed the connection, waiting at most `patience`.
    bool IsClosedWithin(Seconds patience);

private:
    int m_socket = -1;
};

/// One request with the headers that the game sends.
std::string HttpRequestText(std::string_view method, std::string_view endpoint, std::string_view body,
                            const std::vector<std::string>& headers = {});

/// A client of the rooms, by the same protocol as the game, from an address of its own. Its connections share one
/// socket, and hand back one ticket: by default the one that it asks the server for, as the game does; a sender whose
/// source address is forged cannot hear the server, and can only make one up or bring one made for another address.
class RoomPeer {
public:
    RoomPeer(const std::string& from, uint16_t port, int connections = 1, std::optional<uint32_t> ticket = {});
    RoomPeer(const RoomPeer&) = delete;
    RoomPeer& operator=(const RoomPeer&) = delete;
    ~RoomPeer();

    void Send(const protocol::Request& request, int connection = 0);
    /// Serves the link until a notice of that kind comes, at most `patience`; what else comes is kept.
    template <class Notice>
    std::optional<Notice> Await(Seconds patience = Seconds(10), int connection = 0) {
        std::optional<Notice> found;
        ServeUntil(patience, [&] {
            for (auto each = m_notices.begin(); each != m_notices.end(); ++each) {
                if (each->first != connection)
                    continue;
                protocol::Notice notice;
                if (protocol::Decode(each->second, notice) && std::holds_alternative<Notice>(notice)) {
                    found = std::get<Notice>(notice);
                    if (std::holds_alternative<protocol::notice::Welcome>(notice))
                        m_isWelcomed[static_cast<size_t>(connection)] = true;
                    m_kept.push_back(std::move(each->second));
                    m_notices.erase(each);
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    /// How many notices of that kind have come and are not yet taken.
    template <class Notice>
    int CountHeard() const {
        return static_cast<int>(std::ranges::count_if(m_notices, [](const auto& each) {
            protocol::Notice notice;
            return protocol::Decode(each.second, notice) && std::holds_alternative<Notice>(notice);
        }));
    }
    /// Sends a reliable packet of that size in fragments, all but the last.
    void SendUnfinished(size_t bytes, int connection = 0);
    /// Serves for that long, keeping what comes.
    void Serve(Seconds duration);
    int OpenConnections() const;
    bool IsOpen(int connection) const { return m_isOpen[static_cast<size_t>(connection)]; }
    _ENetPeer* Link(int connection) const { return m_peers[connection]; }
    _ENetHost* Host() const { return m_host; }
    uint32_t HandedTicket() const { return m_ticket; }

    /// Hello as a guest, the first region and a room of that name, joined or created: the time it took, or nothing.
    std::optional<Seconds> EnterRoom(const std::string& room, int connection = 0);
    /// The room as it was when the last `EnterRoom` got in.
    protocol::notice::RoomJoined joined;

private:
    void ServeUntil(Seconds patience, const std::function<bool()>& isDone);
    /// Keeps a notice that came, or each notice of a bundle.
    void Keep(int connection, protocol::ByteView packet);

    _ENetHost* m_host = nullptr;
    uint32_t m_ticket = 0;
    std::vector<_ENetPeer*> m_peers;
    std::vector<bool> m_isOpen;
    std::vector<bool> m_isWelcomed;
    std::vector<std::pair<int, protocol::Bytes>> m_notices;
    /// Notices already taken, so that views into them stay valid.
    std::vector<protocol::Bytes> m_kept;
};

/// What the honest player's calls took, each from a connection of its own.
struct Timings {
    std::vector<double> seconds;
    int failures = 0;

    double Median() const;
    double Max() const;
};

class HostileServer : public testing::Test {
protected:
    void SetUp() override;

    static std::string Program(std::string_view name);
    uint16_t Port() const { return m_port; }
    const std::string& ApiKey() const { return m_apiKey; }
    /// The server's resident memory.
    double MemoryMiB() const;
    /// Prints a figure for the record, beside the test's name.
    static void Note(const std::string& what, double value, std::string_view unit);

    /// One call from `from`: status and body. A status of 0 means that it was not answered.
    HttpAnswer Call(const std::string& from, std::string_view method, std::string_view endpoint,
                    std::string_view body = {}, const std::vector<std::string>& headers = {},
                    Seconds patience = Seconds(30));
    /// The honest player's everyday calls, `rounds` times: the server's time, and its own profile written and read.
    Timings HonestCalls(int rounds);
    /// Joins a room from the honest address and plays in it: the time that it took, or nothing.
    std::optional<Seconds> HonestRoomVisit(const std::string& room);

    platform::TemporaryFolder m_folder;
    std::optional<platform::Process> m_server;
    uint16_t m_port = 0;
    std::string m_apiKey;
};

/// The credential header of a device that the test makes up.
std::string CredentialOf(const std::string& device);

} // namespace server::hostile
