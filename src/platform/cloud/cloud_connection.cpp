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
    Poll();
    m_isOnline = false;
    SetConnected(false);
}

Task<HttpResponse> CloudConnection::Get(std::string target, std::string authorization) {
    return Send({HttpMethod::Get, std::move(target), {}, std::move(authorization), m_credentialHeader});
}

Task<HttpResponse> CloudConnection::Post(std::string target, std::string body, std::string authorization) {
    return Send({HttpMethod::Post, std::move(target), std::move(body), std::move(authorization), m_credentialHeader});
}

Task<HttpResponse> CloudConnection::PostInOrder(std::string_view endpoint, const Node& body) {
    TaskSource<HttpResponse> answer;
    m_inOrder.push_back({{HttpMethod::Post, std::string(endpoint), WriteJson(body), {}, m_credentialHeader}, answer});
    if (m_inOrder.size() == 1)
        DispatchFirstInOrder();
    return answer.GetTask();
}

void CloudConnection::SetAccountToken(std::string token) {
    m_secrets.Set(k_accountToken, token);
    m_credential.accountToken = std::move(token);
    m_credentialHeader = m_credential.ToHeader();
}

std::string CloudConnection::RoomProof(std::string_view userId) const {
    return protocol::MakeRoomProof(m_credential.deviceId, protocol::HashSecret(m_credential.deviceSecret), userId);
}

void CloudConnection::Poll() {
    if (m_server)
        m_server->Poll();
    m_nowhere->Poll();
}

void CloudConnection::Dispatch(HttpRequest request, HttpTransport::Completion completion) {
    HttpTransport& transport = m_isOnline ? *m_server : *m_nowhere;
    transport.Send(std::move(request), [this, completion = std::move(completion)](HttpResponse response) {
        SetConnected(m_isOnline && response.Answered());
        completion(std::move(response));
    });
}

Task<HttpResponse> CloudConnection::Send(HttpRequest request) {
    TaskSource<HttpResponse> answer;
    Dispatch(std::move(request), [answer](HttpResponse response) { answer.Complete(std::move(response)); });
    return answer.GetTask();
}

void CloudConnection::DispatchFirstInOrder() {
    Dispatch(std::move(m_inOrder.front().request), std::bind_front(&CloudConnection::FinishFirstInOrder, this));
}

void CloudConnection::FinishFirstInOrder(HttpResponse response) {
    if (!response.Answered()) {
        for (Queued& queued : std::exchange(m_inOrder, {}))
            queued.answer.Complete(response);
        return;
    }
    TaskSource<HttpResponse> answer = m_inOrder.front().answer;
    m_inOrder.pop_front();
    if (!m_inOrder.empty())
        DispatchFirstInOrder();
    answer.Complete(std::move(response));
}

void CloudConnection::SetConnected(bool connected) {
    if (std::exchange(m_isConnected, connected) != connected)
        OnConnectedChangedEvent(connected);
}

std::string BodyOf(HttpResponse response) {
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
