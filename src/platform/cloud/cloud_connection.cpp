/*
 * Carries the requests of all cloud clients over one transport and completes their tasks when
 * `Poll` runs in the network phase. `Get` and `Post` go out at once, each in an `Exchange` that is
 * reused after its answer. `PostInOrder` queues instead: the front of the queue is the one on its
 * way, and its answer sends the next. While offline, requests go to a second transport that fails
 * them, so callers get their answer by the same path.
 */
#include "platform/cloud/cloud_connection.h"

#include <utility>

#include <fmt/format.h>

#include "platform/device/folders.h"
#include "platform/device/system_info.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

using protocol::HttpMethod;
using protocol::HttpRequest;

constexpr size_t k_deviceSecretLength = 48;
constexpr std::string_view k_accountToken = "accountToken";

HttpResponse AnswerOffline(const HttpRequest& /*request*/) {
    return {.body = "the game is offline"};
}

} // namespace

// The members build on each other: the secrets file first, the credential read from it, then the
// header made from the credential. Their declarations in the class must keep that order.
CloudConnection::CloudConnection()
    : m_secrets(Service<Folders>().Data() / "credentials.json"),
      m_credential{
          .deviceId = platform::DeviceId(),
          .deviceSecret = m_secrets.FindOrMake("deviceSecret", k_deviceSecretLength),
          .accountToken = m_secrets.Find(k_accountToken),
      },
      m_credentialHeader(m_credential.ToHeader()),
      m_nowhere(MakeMemoryTransport(AnswerOffline)) {
    World::Get().On(Phase::Network).Add(this, &CloudConnection::Poll);
}

void CloudConnection::Open(std::unique_ptr<HttpTransport> transport, std::string apiKey) {
    if (m_server)
        throw std::logic_error("the cloud connection is open already");
    m_server = std::move(transport);
    m_apiKey = std::move(apiKey);
    m_isOnline = true;
}

void CloudConnection::GoOffline() {
    // Answers that are ready are taken while the connection still counts as online, so they can
    // still report it as connected.
    Poll();
    m_isOnline = false;
    SetConnected(false);
}

Task<HttpResponse> CloudConnection::Get(std::string_view target, std::string_view authorization) {
    return Send(HttpMethod::Get, target, {}, authorization);
}

Task<HttpResponse> CloudConnection::Post(std::string_view target, std::string_view body,
                                         std::string_view authorization) {
    return Send(HttpMethod::Post, target, body, authorization);
}

Task<HttpResponse> CloudConnection::PostInOrder(std::string_view endpoint, const Node& body) {
    // The queue gets a copy of this source, and both copies refer to the same task.
    TaskSource<HttpResponse> answer;
    m_inOrder.push_back({{HttpMethod::Post, std::string(endpoint), WriteJson(body), {}, m_credentialHeader}, answer});
    // A size of 1 means that nothing was on its way. Otherwise `FinishFirstInOrder` sends this one
    // when its turn comes.
    if (m_inOrder.size() == 1)
        DispatchFirstInOrder();
    return answer.GetTask();
}

void CloudConnection::SetAccountToken(std::string token) {
    m_secrets.Set(k_accountToken, token);
    m_credential.accountToken = std::move(token);
    // The header is rebuilt with the token, or later requests would go on carrying the old one.
    m_credentialHeader = m_credential.ToHeader();
}

std::string CloudConnection::RoomProof(std::string_view userId) const {
    // The secret enters the proof as a hash, not as it stands.
    return protocol::MakeRoomProof(m_credential.deviceId, protocol::HashSecret(m_credential.deviceSecret), userId);
}

void CloudConnection::Poll() {
    // Both are polled whatever the state: the server may still answer requests made before going
    // offline, and `m_nowhere` has failures to deliver.
    if (m_server)
        m_server->Poll();
    m_nowhere->Poll();
}

// A completion must set the connected state before the awaiter of its answer resumes.
void CloudConnection::Dispatch(const HttpRequest& request, HttpTransport::Completion completion) {
    (m_isOnline ? *m_server : *m_nowhere).Send(request, std::move(completion));
}

Task<HttpResponse> CloudConnection::Send(HttpMethod method, std::string_view target, std::string_view body,
                                         std::string_view authorization) {
    Exchange& exchange = TakeExchange();
    HttpRequest& request = exchange.request;
    request.method = method;
    request.target.assign(target);
    request.body.assign(body);
    request.authorization.assign(authorization);
    request.credential.assign(m_credentialHeader);
    // A reused exchange still holds the answered state of its last request, so it is renewed
    // before a task is taken from it.
    exchange.answer.Renew();
    Task<HttpResponse> answer = exchange.answer.GetTask();
    // Two pointers fit in the completion itself.
    Dispatch(request, [this, &exchange](HttpResponse response) { Answer(exchange, std::move(response)); });
    return answer;
}

CloudConnection::Exchange& CloudConnection::TakeExchange() {
    // Exchanges are held by pointer, so their addresses stay valid for the completions while the
    // vector grows.
    if (m_idleExchanges.empty())
        return *m_exchanges.emplace_back(std::make_unique<Exchange>());
    Exchange* exchange = m_idleExchanges.back();
    m_idleExchanges.pop_back();
    return *exchange;
}

void CloudConnection::Answer(Exchange& exchange, HttpResponse response) {
    // An answer that arrives after `GoOffline` must not turn the state back to connected, hence
    // the test of `m_isOnline`.
    SetConnected(m_isOnline && response.Answered());
    // Its awaiter may send the next request at once, and takes it again. Its task is still held here, so that one
    // gets a state of its own.
    m_idleExchanges.push_back(&exchange);
    exchange.answer.Complete(std::move(response));
}

void CloudConnection::DispatchFirstInOrder() {
    Dispatch(m_inOrder.front().request, std::bind_front(&CloudConnection::FinishFirstInOrder, this));
}

void CloudConnection::FinishFirstInOrder(HttpResponse response) {
    SetConnected(m_isOnline && response.Answered());
    if (!response.Answered()) {
        // The queue is emptied before any task completes, so a post made by an awaiter starts a
        // new queue instead of altering the one being walked. With three queued, all three receive
        // the same response.
        for (Exchange& queued : std::exchange(m_inOrder, {}))
            queued.answer.Complete(response);
        return;
    }
    // Taken out first, because removing the entry destroys its exchange.
    TaskSource<HttpResponse> answer = m_inOrder.front().answer;
    m_inOrder.pop_front();
    // The next request leaves before the answer is handed over. The other way round, an awaiter
    // that posts into an empty queue would have its request sent by `PostInOrder` and again here.
    if (!m_inOrder.empty())
        DispatchFirstInOrder();
    answer.Complete(std::move(response));
}

void CloudConnection::SetConnected(bool connected) {
    // The new state is stored before the event is raised, and setting the same state again raises
    // nothing.
    if (std::exchange(m_isConnected, connected) != connected)
        OnConnectedChangedEvent(connected);
}

std::string BodyOf(HttpResponse response) {
    // The server's own text becomes the message. With an empty body it is the status, such as
    // "status 404".
    if (!response.Succeeded())
        throw CloudError(response.body.empty() ? fmt::format("status {}", static_cast<int>(response.status))
                                               : response.body);
    return std::move(response.body);
}

Node JsonOf(HttpResponse response) {
    std::optional<Node> json = TryParseJson(BodyOf(std::move(response)));
    if (!json)
        throw CloudError("the server's answer is not JSON");
    return std::move(*json);
}

} // namespace platform
