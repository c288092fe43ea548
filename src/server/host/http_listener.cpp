#include "server/host/http_listener.h"

#include <charconv>

#include <fmt/format.h>

#include "protocol/cloud/names.h"
#include "server/host/internal/bounded_server.h"

namespace server {
namespace {

using protocol::HttpStatus;

/// Compressed bodies and lists of ranges would let a small request cost any amount of memory, and no client of ours
/// uses them. A body announced too large is refused before it is read, rather than read to its end or to a silence.
httplib::Server::HandlerResponse RefuseAmplifiers(const httplib::Request& request, httplib::Response& response) {
    const std::string announced = request.get_header_value("Content-Length");
    uint64_t length = 0;
    std::from_chars(announced.data(), announced.data() + announced.size(), length);
    if (length > protocol::k_maxHttpRequestBytes || announced.size() > std::to_string(UINT64_MAX).size()) {
        response.status = static_cast<int>(HttpStatus::TooLarge);
        response.set_content("the request is too large", "text/plain");
        response.set_header("Connection", "close");
        return httplib::Server::HandlerResponse::Handled;
    }
    if (!request.has_header("Content-Encoding") && !request.has_header("Range"))
        return httplib::Server::HandlerResponse::Unhandled;
    response.status = static_cast<int>(HttpStatus::BadRequest);
    return httplib::Server::HandlerResponse::Handled;
}

void ExplainOversizedBody(const httplib::Request& /*request*/, httplib::Response& response) {
    if (response.status == static_cast<int>(HttpStatus::TooLarge) && response.body.empty())
        response.set_content("the request is too large", "text/plain");
}

/// Without the library's default of sharing the port, under which a second server would silently take half the clients.
void AllowQuickRestart(socket_t socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

void Serve(const HttpListener::Handler& handler, const httplib::Request& request, httplib::Response& response) {
    const protocol::HttpResponse answer = handler(
        {
            .method = request.method == "POST" ? protocol::HttpMethod::Post : protocol::HttpMethod::Get,
            .target = request.target.substr(1),
            .body = request.body,
            .authorization = request.get_header_value(protocol::k_authorizationHeader),
            .credential = request.get_header_value(protocol::k_credentialHeader),
        },
        request.remote_addr);
    response.status = static_cast<int>(answer.status);
    const bool isPicture = protocol::EndpointOf(request.target).substr(1) == protocol::endpoints::k_picture;
    const char* replyType = isPicture ? "application/octet-stream" : "application/json";
    response.set_content(answer.body, answer.Succeeded() ? replyType : "text/plain");
}

uint16_t Bind(httplib::Server& server, const ListenOptions& options) {
    socket_t listening = INVALID_SOCKET;
    server.set_socket_options([&listening](socket_t socket) {
        AllowQuickRestart(socket);
        listening = socket;
    });
    int port = options.port;
    if (port == 0)
        port = server.bind_to_any_port(options.address);
    else if (!server.bind_to_port(options.address, port))
        port = -1;
    server.set_socket_options(nullptr);
    if (port < 0)
        throw std::runtime_error(fmt::format("cannot listen on {}, TCP port {}", options.address, options.port));
    listen(listening, SOMAXCONN); // The library's backlog of five drops clients that arrive together.
    return static_cast<uint16_t>(port);
}

} // namespace

HttpListener::HttpListener(const ListenOptions& options, Handler handler)
    : m_server(std::make_unique<BoundedServer>(options)) {
    m_server->set_tcp_nodelay(true);
    m_server->set_payload_max_length(protocol::k_maxHttpRequestBytes);
    m_server->set_pre_routing_handler(RefuseAmplifiers);
    m_server->set_error_handler(httplib::Server::Handler(ExplainOversizedBody));

    // The pattern is bounded because the standard matcher recurses once for each character.
    const std::string anyEndpoint = "/.{0,64}";
    const httplib::Server::Handler serve = std::bind_front(Serve, std::move(handler));
    m_server->Get(anyEndpoint, serve).Post(anyEndpoint, serve);

    m_port = Bind(*m_server, options);
    m_thread = std::jthread([this] { m_server->listen_after_bind(); });
    while (!m_server->is_running()) // A stop before this point would be missed.
        std::this_thread::yield();
}

HttpListener::~HttpListener() {
    m_server->stop();
}

} // namespace server
