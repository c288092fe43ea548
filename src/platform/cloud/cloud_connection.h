#pragma once

#include <deque>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/node.h"
#include "platform/base/secret_file.h"
#include "platform/cloud/transport/http_transport.h"
#include "platform/scene/coroutines/task.h"
#include "protocol/cloud/credential.h"

namespace platform {

using protocol::HttpResponse;

/// A cloud operation failed: the server refused it or could not be reached. The message says which.
class CloudError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The line to the server that all cloud clients share, and this device's proof of who it is. Answers arrive at the
/// start of a frame, never inside the call that asks.
class CloudConnection : public Tracked {
public:
    Event<bool> OnConnectedChangedEvent;

    CloudConnection();

    void Open(std::unique_ptr<HttpTransport> transport, std::string apiKey);
    /// Takes the answers that are ready; whatever is sent afterwards fails.
    void GoOffline();

    /// Whether the latest request was answered. It is up to date before that request's awaiter resumes.
    bool IsConnected() const { return m_isConnected; }
    const std::string& ApiKey() const { return m_apiKey; }

    Task<HttpResponse> Get(std::string_view target, std::string_view authorization = {});
    Task<HttpResponse> Post(std::string_view target, std::string_view body, std::string_view authorization = {});
    /// Posts one at a time, in the order of the calls. When one goes unanswered, those behind it fail with it rather
    /// than each waiting out a time-out of its own.
    Task<HttpResponse> PostInOrder(std::string_view endpoint, const Node& body);

    const std::string& DeviceId() const { return m_credential.deviceId; }
    bool HasAccountToken() const { return !m_credential.accountToken.empty(); }
    /// Kept across runs; empty signs out. Requests already made keep the token that they were made with.
    void SetAccountToken(std::string token);
    /// What the room client shows to play as that user.
    std::string RoomProof(std::string_view userId) const;

private:
    /// A request on its way and the task that awaits its answer. One sent out of order serves a later request once
    /// answered, with the storage of its texts and its task's state, so that a poll made again and again allocates
    /// nothing.
    struct Exchange {
        protocol::HttpRequest request;
        TaskSource<HttpResponse> answer;
    };

    void Poll();
    void Dispatch(const protocol::HttpRequest& request, HttpTransport::Completion completion);
    Task<HttpResponse> Send(protocol::HttpMethod method, std::string_view target, std::string_view body,
                            std::string_view authorization);
    Exchange& TakeExchange();
    void Answer(Exchange& exchange, HttpResponse response);
    void DispatchFirstInOrder();
    void FinishFirstInOrder(HttpResponse response);
    void SetConnected(bool connected);

    SecretFile m_secrets;
    protocol::Credential m_credential;
    /// The credential as every request carries it, made once for each account token.
    std::string m_credentialHeader;
    std::string m_apiKey;
    /// Declared ahead of the transports, which may still hold requests as they go.
    std::vector<std::unique_ptr<Exchange>> m_exchanges;
    std::vector<Exchange*> m_idleExchanges;
    std::unique_ptr<HttpTransport> m_server;
    /// Takes the requests while there is no server, and fails them.
    std::unique_ptr<HttpTransport> m_nowhere;
    std::deque<Exchange> m_inOrder;
    bool m_isOnline = false;
    bool m_isConnected = false;
};

/// The body of a successful response. Throws `CloudError` for any other.
std::string BodyOf(HttpResponse response);
/// The same, read as JSON.
Node JsonOf(HttpResponse response);

} // namespace platform
