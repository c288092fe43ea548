#include "server/host/http_listener.h"

#include <latch>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include "test_client.h"

namespace server {
namespace {

HttpResponse Greet(const protocol::HttpRequest& /*request*/, const std::string& /*peer*/) {
    return {HttpStatus::Ok, "{}"};
}

TestClient ClientOf(const HttpListener& listener, float timeoutSeconds = 15) {
    const std::string address = "http://127.0.0.1:" + std::to_string(listener.Port());
    return {platform::MakeNetworkTransport({address, {}, timeoutSeconds}), "ann", ""};
}

TEST(HttpListener, AConnectionBeyondTheLimitsIsTurnedAway) {
    for (const ListenOptions& options :
         {ListenOptions{.maxConnections = 1}, ListenOptions{.maxConnectionsPerAddress = 1}}) {
        const HttpListener listener(options, Greet);
        TestClient first = ClientOf(listener);
        ASSERT_TRUE(Served(first.Get("hello")));
        EXPECT_FALSE(ClientOf(listener).Get("hello").Answered());
        EXPECT_TRUE(Served(first.Get("hello"))) << "it keeps its one connection";
    }
}

TEST(HttpListener, EndlessHeadersAreCutOff) {
    const HttpListener listener({}, Greet);
    std::string headers = "x";
    while (headers.size() < 2 * protocol::k_maxHttpRequestBytes)
        headers += "\r\nFiller: " + std::string(1000, 'x');
    EXPECT_FALSE(Served(ClientOf(listener).Send(HttpMethod::Get, "hello", {}, headers)));
    EXPECT_TRUE(Served(ClientOf(listener).Get("hello")));
}

/// A connection written by hand, for requests that the game's transport would never send.
class RawConnection {
public:
    explicit RawConnection(uint16_t port) : m_socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        EXPECT_EQ(connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    ~RawConnection() { close(m_socket); }

    bool Write(std::string_view bytes) {
        return send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
    }

    /// What the listener sent until it closed the connection, and when it closed it; nothing within `patience`.
    std::optional<std::pair<std::string, double>> ClosedWithin(double patience, double tricklePeriod = 0) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        auto nextTrickle = start + std::chrono::duration<double>(tricklePeriod);
        std::string answer;
        while (Clock::now() - start < std::chrono::duration<double>(patience)) {
            if (tricklePeriod > 0 && Clock::now() >= nextTrickle) {
                Write("x");
                nextTrickle += std::chrono::duration<double>(tricklePeriod);
            }
            pollfd wait{.fd = m_socket, .events = POLLIN};
            char buffer[4096];
            if (poll(&wait, 1, 20) <= 0)
                continue;
            const ssize_t count = recv(m_socket, buffer, sizeof buffer, 0);
            if (count <= 0)
                return std::pair(answer, std::chrono::duration<double>(Clock::now() - start).count());
            answer.append(buffer, static_cast<size_t>(count));
        }
        return std::nullopt;
    }

    /// How long the first byte of an answer took to come.
    std::optional<double> AnsweredWithin(double patience) {
        pollfd wait{.fd = m_socket, .events = POLLIN};
        const auto start = std::chrono::steady_clock::now();
        if (poll(&wait, 1, static_cast<int>(patience * 1000)) <= 0)
            return std::nullopt;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    int m_socket;
};

TEST(HttpListener, ARequestThatIsNeverAnsweredTimesOut) {
    const HttpListener listener({}, Greet);
    // One falls silent within its headers; another trickles its body in, a byte each second, which keeps it from ever
    // being silent for long. Neither ever completes its request, and so is never answered.
    std::optional<std::pair<std::string, double>> silent, trickled;
    std::jthread silence([&] {
        RawConnection connection(listener.Port());
        connection.Write("POST /hello HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        silent = connection.ClosedWithin(30);
    });
    std::jthread trickle([&] {
        RawConnection connection(listener.Port());
        connection.Write("POST /hello HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000\r\n\r\n");
        trickled = connection.ClosedWithin(30, 1);
    });
    silence.join();
    trickle.join();
    ASSERT_TRUE(silent && trickled);
    EXPECT_GT(silent->second, 4.5);
    EXPECT_LT(silent->second, 8);
    EXPECT_GT(trickled->second, 19.5);
    EXPECT_LT(trickled->second, 23);
    EXPECT_TRUE(Served(ClientOf(listener).Get("hello")));
}

TEST(HttpListener, HeadersAndBodyKeepBudgetsOfTheirOwn) {
    const HttpListener listener({}, Greet);
    std::string manyHeaders = "POST /hello HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (int header = 0; header < 10'000; ++header)
        manyHeaders += "X-A: b\r\n";
    RawConnection many(listener.Port());
    many.Write(manyHeaders + "Content-Length: 2\r\n\r\n{}");
    const auto refused = many.ClosedWithin(10);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->first.starts_with("HTTP/1.1 200")) << refused->first;

    // A body as large as a request may be, behind headers that use most of theirs.
    RawConnection full(listener.Port());
    const std::string body = "[\"" + std::string(protocol::k_maxHttpRequestBytes - 4, 'x') + "\"]";
    full.Write(fmt::format("POST /hello HTTP/1.1\r\nHost: 127.0.0.1\r\nFiller: {}\r\nConnection: close\r\n"
                           "Content-Length: {}\r\n\r\n{}",
                           std::string(7000, 'f'), body.size(), body));
    const auto answered = full.ClosedWithin(10);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(answered->first.starts_with("HTTP/1.1 200")) << answered->first.substr(0, 100);
}

TEST(HttpListener, ABodyAnnouncedTooLargeIsRefusedAtOnce) {
    const HttpListener listener({}, Greet);
    RawConnection connection(listener.Port());
    connection.Write("POST /hello HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000000\r\n\r\n{");
    const auto answered = connection.AnsweredWithin(10);
    ASSERT_TRUE(answered);
    EXPECT_LT(*answered, 1);
    const auto refused = connection.ClosedWithin(10);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->first.starts_with("HTTP/1.1 413")) << refused->first;
}

TEST(HttpListener, TheClientGivesUpOnAnAnswerThatNeverComes) {
    std::latch timedOut(1);
    const HttpListener listener({}, [&](const auto& request, const auto& peer) {
        timedOut.wait();
        return Greet(request, peer);
    });
    EXPECT_FALSE(ClientOf(listener, 0.1f).Get("hello").Answered());
    timedOut.count_down();
}

TEST(HttpListener, APortIsNotShared) {
    const HttpListener listener({}, Greet);
    EXPECT_THROW(HttpListener({.port = listener.Port()}, Greet), std::runtime_error);
}

} // namespace
} // namespace server
