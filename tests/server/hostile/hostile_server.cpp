#include "server/hostile/hostile_server.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <thread>

#include <arpa/inet.h>
#include <enet/enet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include "platform/base/crypto.h"
#include "platform/base/yaml.h"
#include "protocol/admission.h"
#include "protocol/bundle.h"
#include "protocol/cloud/credential.h"
#include "protocol/cloud/http.h"
#include "protocol/link.h"

namespace server::hostile {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

int ConnectFrom(const std::string& from, uint16_t port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{.sin_family = AF_INET};
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in remote{.sin_family = AF_INET, .sin_port = htons(port)};
    inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        connect(socket, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        close(socket);
        return -1;
    }
    return socket;
}

/// Whether the text holds a whole answer: its headers and as much body as they announce.
bool IsWhole(const std::string& text, HttpAnswer& answer) {
    const size_t end = text.find("\r\n\r\n");
    if (end == std::string::npos)
        return false;
    size_t length = 0;
    const std::string headers = text.substr(0, end);
    if (const size_t at = headers.find("Content-Length: "); at != std::string::npos)
        length = std::stoul(headers.substr(at + 16));
    if (text.size() < end + 4 + length)
        return false;
    answer.status = std::stoi(text.substr(text.find(' ') + 1, 3));
    answer.body = text.substr(end + 4, length);
    return true;
}

ENetAddress AddressOf(const std::string& host, uint16_t port) {
    ENetAddress address{.port = port};
    enet_address_set_host_ip(&address, host.c_str());
    return address;
}

/// Asks the server for the ticket that its connects need, as the game's link does: 0 when none came.
uint32_t AskForTicket(ENetHost& host, const ENetAddress& server) {
    const auto ask = protocol::TicketAsk();
    std::array<uint8_t, protocol::k_ticketAskBytes> answer{};
    const auto end = Clock::now() + 5s;
    while (Clock::now() < end) {
        ENetBuffer out{.data = const_cast<uint8_t*>(ask.data()), .dataLength = ask.size()};
        enet_socket_send(host.socket, &server, &out, 1);
        enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
        if (enet_socket_wait(host.socket, &condition, protocol::k_ticketAskIntervalMs) != 0 ||
            !(condition & ENET_SOCKET_WAIT_RECEIVE))
            continue;
        ENetBuffer in{.data = answer.data(), .dataLength = answer.size()};
        ENetAddress from{};
        const int length = enet_socket_receive(host.socket, &from, &in, 1);
        if (length <= 0)
            continue;
        if (const auto ticket = protocol::ReadTicket(protocol::ByteView(answer).first(static_cast<size_t>(length))))
            return *ticket;
    }
    return 0;
}

} // namespace

RawHttp::RawHttp(const std::string& from, uint16_t port) : m_socket(ConnectFrom(from, port)) {}

RawHttp::RawHttp(RawHttp&& other) noexcept : m_socket(std::exchange(other.m_socket, -1)) {}

RawHttp::~RawHttp() {
    if (m_socket >= 0)
        close(m_socket);
}

bool RawHttp::Write(std::string_view bytes) {
    return m_socket >= 0 && send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

HttpAnswer RawHttp::Read(Seconds patience) {
    HttpAnswer answer;
    std::string text;
    const auto end = Clock::now() + patience;
    char buffer[16 * 1024];
    while (m_socket >= 0 && !IsWhole(text, answer) && Clock::now() < end) {
        pollfd wait{.fd = m_socket, .events = POLLIN};
        if (poll(&wait, 1, 50) <= 0)
            continue;
        const ssize_t count = recv(m_socket, buffer, sizeof buffer, 0);
        if (count <= 0)
            break;
        text.append(buffer, static_cast<size_t>(count));
    }
    return answer;
}

bool RawHttp::IsClosedWithin(Seconds patience) {
    const auto end = Clock::now() + patience;
    char buffer[1024];
    while (m_socket >= 0 && Clock::now() < end) {
        pollfd wait{.fd = m_socket, .events = POLLIN};
        if (poll(&wait, 1, 50) > 0 && recv(m_socket, buffer, sizeof buffer, 0) <= 0)
            return true;
    }
    return m_socket < 0;
}

std::string HttpRequestText(std::string_view method, std::string_view endpoint, std::string_view body,
                            const std::vector<std::string>& headers) {
    std::string text = fmt::format("{} /{} HTTP/1.1\r\nHost: 127.0.0.1\r\n", method, endpoint);
    for (const std::string& header : headers)
        text += header + "\r\n";
    if (method == "POST")
        text += fmt::format("Content-Type: application/json\r\nContent-Length: {}\r\n", body.size());
    return text + "\r\n" + std::string(body);
}

RoomPeer::RoomPeer(const std::string& from, uint16_t port, int connections, std::optional<uint32_t> ticket)
    : m_isOpen(static_cast<size_t>(connections), false), m_isWelcomed(static_cast<size_t>(connections), false) {
    enet_initialize();
    const ENetAddress local = AddressOf(from, 0);
    m_host = enet_host_create(&local, static_cast<size_t>(connections), protocol::k_channelCount, 0, 0);
    if (!m_host)
        throw std::runtime_error("cannot open a socket on " + from);
    m_host->maximumPacketSize = protocol::k_maxNoticeBytes;
    const ENetAddress server = AddressOf("127.0.0.1", port);
    m_ticket = ticket ? *ticket : AskForTicket(*m_host, server);
    for (int index = 0; index < connections; ++index)
        m_peers.push_back(enet_host_connect(m_host, &server, protocol::k_channelCount, m_ticket));
}

RoomPeer::~RoomPeer() {
    for (ENetPeer* peer : m_peers)
        enet_peer_disconnect_now(peer, 0);
    enet_host_destroy(m_host);
}

void RoomPeer::Send(const protocol::Request& request, int connection) {
    ServeUntil(5s, [&] { return m_isOpen[static_cast<size_t>(connection)]; });
    protocol::Bytes bytes;
    protocol::Encode(request, bytes);
    const bool isPose = std::holds_alternative<protocol::request::Poses>(request);
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), isPose ? 0 : ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(m_peers[static_cast<size_t>(connection)], isPose ? 1 : 0, packet) != 0)
        enet_packet_destroy(packet);
    enet_host_flush(m_host);
}

void RoomPeer::SendUnfinished(size_t bytes, int connection) {
    ServeUntil(5s, [&] { return m_isOpen[static_cast<size_t>(connection)]; });
    ENetPeer* peer = m_peers[static_cast<size_t>(connection)];
    const std::vector<uint8_t> filler(bytes, 0x5a);
    if (enet_peer_send(peer, 0, enet_packet_create(filler.data(), bytes, ENET_PACKET_FLAG_RELIABLE)) != 0)
        return;
    // The last fragment is the last command queued; without it the server can only wait.
    auto* last = reinterpret_cast<ENetOutgoingCommand*>(enet_list_back(&peer->outgoingCommands));
    enet_list_remove(&last->outgoingCommandList);
    if (--last->packet->referenceCount == 0)
        enet_packet_destroy(last->packet);
    enet_free(last);
}

void RoomPeer::Serve(Seconds duration) {
    ServeUntil(duration, [] { return false; });
}

int RoomPeer::OpenConnections() const {
    return static_cast<int>(std::ranges::count(m_isOpen, true));
}

void RoomPeer::ServeUntil(Seconds patience, const std::function<bool()>& isDone) {
    const auto end = Clock::now() + patience;
    ENetEvent event;
    while (!isDone() && Clock::now() < end) {
        for (ENetPeer* peer : m_peers)
            protocol::BoundResendWait(*peer);
        for (int pending = enet_host_service(m_host, &event, 5); pending > 0;
             pending = enet_host_check_events(m_host, &event)) {
            const auto index = static_cast<size_t>(std::ranges::find(m_peers, event.peer) - m_peers.begin());
            if (event.type == ENET_EVENT_TYPE_CONNECT)
                m_isOpen[index] = true;
            else if (event.type == ENET_EVENT_TYPE_DISCONNECT)
                m_isOpen[index] = false;
            else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                Keep(static_cast<int>(index), {event.packet->data, event.packet->dataLength});
                enet_packet_destroy(event.packet);
            }
        }
    }
}

void RoomPeer::Keep(int connection, protocol::ByteView packet) {
    if (!protocol::IsBundle(packet)) {
        m_notices.emplace_back(connection, protocol::Bytes(packet.begin(), packet.end()));
        return;
    }
    protocol::BundleReader bundle;
    bundle.Take(packet);
    for (protocol::Bytes notice; bundle.Next(notice);)
        m_notices.emplace_back(connection, std::move(notice));
}

std::optional<Seconds> RoomPeer::EnterRoom(const std::string& room, int connection) {
    namespace request = protocol::request;
    const auto start = Clock::now();
    if (!m_isWelcomed[static_cast<size_t>(connection)]) {
        Send(request::Hello{.gameVersion = "hostile-test"}, connection);
        if (!Await<protocol::notice::Welcome>(10s, connection))
            return std::nullopt;
    }
    Send(request::EnterRegion{"eu"}, connection);
    if (!Await<protocol::notice::RegionEntered>(10s, connection))
        return std::nullopt;
    Send(request::JoinRandomRoom{.filter = {.properties = {{"name", room}}},
                                 .orCreate = true,
                                 .options = {.properties = {{"name", room}}, .lobbyKeys = {"name"}},
                                 .profile = {.nickname = "player"}},
         connection);
    const auto entered = Await<protocol::notice::RoomJoined>(10s, connection);
    if (!entered)
        return std::nullopt;
    joined = *entered;
    return Clock::now() - start;
}

double Timings::Median() const {
    if (seconds.empty())
        return 0;
    std::vector<double> sorted = seconds;
    std::ranges::sort(sorted);
    return sorted[sorted.size() / 2];
}

double Timings::Max() const {
    return seconds.empty() ? 0 : std::ranges::max(seconds);
}

void HostileServer::SetUp() {
    const fs::path clientFile = m_folder.Path() / "client.yaml";
    m_server.emplace(
        std::vector<std::string>{Program("stormvale-server"), "--data-dir", m_folder.Path(), "--port", "0"});
    for (int waited = 0; waited < 3000 && !exists(clientFile); ++waited)
        std::this_thread::sleep_for(10ms);
    const platform::Node client = platform::LoadYaml(clientFile);
    const std::string rooms = client["roomsAddress"].AsText();
    m_port = static_cast<uint16_t>(std::stoi(rooms.substr(rooms.rfind(':') + 1)));
    m_apiKey = client["apiKey"].AsText();
}

std::string HostileServer::Program(std::string_view name) {
    return platform::ProgramFolder().parent_path() / "bin" / name;
}

double HostileServer::MemoryMiB() const {
    std::ifstream status(fmt::format("/proc/{}/status", m_server->Id()));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

void HostileServer::Note(const std::string& what, double value, std::string_view unit) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::cout << fmt::format("[figure] {}.{}: {} {:.3f} {}\n", test->test_suite_name(), test->name(), what, value,
                             unit);
}

HttpAnswer HostileServer::Call(const std::string& from, std::string_view method, std::string_view endpoint,
                               std::string_view body, const std::vector<std::string>& headers, Seconds patience) {
    RawHttp connection(from, m_port);
    if (!connection.Write(HttpRequestText(method, endpoint, body, headers)))
        return {};
    return connection.Read(patience);
}

Timings HostileServer::HonestCalls(int rounds) {
    const std::vector<std::string> credential{std::string(protocol::k_credentialHeader) + ": " +
                                              CredentialOf("honest-device")};
    Timings timings;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        const bool served =
            Call(k_honestAddress, "POST", "getServerTime", "{}").status == 200 &&
            Call(k_honestAddress, "POST", "database/write",
                 R"({"path":["AccountsIds","honest-device"],"value":"honest"})", credential)
                    .status == 200 &&
            Call(k_honestAddress, "POST", "database/read", R"({"path":["UsersProfiles","honest","Coins"]})", credential)
                    .status == 200;
        timings.failures += !served;
        timings.seconds.push_back(Seconds(Clock::now() - start).count());
    }
    return timings;
}

std::optional<Seconds> HostileServer::HonestRoomVisit(const std::string& room) {
    namespace request = protocol::request;
    const auto start = Clock::now();
    RoomPeer honest(k_honestAddress, m_port);
    if (!honest.EnterRoom(room))
        return std::nullopt;
    honest.Send(request::Ping{42});
    const auto pong = honest.Await<protocol::notice::Pong>();
    if (!pong || pong->clientTime != 42)
        return std::nullopt;
    return Clock::now() - start;
}

std::string CredentialOf(const std::string& device) {
    return protocol::Credential{device, device + std::string(32, 's')}.ToHeader();
}

} // namespace server::hostile
