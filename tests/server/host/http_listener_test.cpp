#include "server/host/http_listener.h"

#include <latch>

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

TEST(HttpListener, ARequestThatIsNeverAnsweredTimesOut) {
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
