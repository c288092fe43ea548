#pragma once

#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "platform/base/crypto.h"
#include "platform/base/node.h"
#include "platform/cloud/transport/http_transport.h"
#include "protocol/cloud/credential.h"
#include "protocol/cloud/names.h"

namespace server {

using platform::Node;
using protocol::HttpMethod;
using protocol::HttpResponse;
using protocol::HttpStatus;

using Values = std::initializer_list<Node::Member>;

/// A device that speaks to the server directly, so that it can also send what the game's own clients never would.
class TestClient {
public:
    protocol::Credential credential;
    std::string profileId;
    std::string apiKey;

    TestClient(std::unique_ptr<platform::HttpTransport> transport, const std::string& name, std::string key)
        : credential{name + "-device", name + std::string(32, 's')},
          profileId(name),
          apiKey(std::move(key)),
          m_transport(std::move(transport)) {}

    HttpResponse Send(HttpMethod method, std::string_view target, std::string body = {},
                      std::string authorization = {}) {
        const std::string header = credential.deviceId.empty() ? "" : credential.ToHeader();
        const protocol::HttpRequest request{method, std::string(target), std::move(body), std::move(authorization),
                                            header};
        std::optional<HttpResponse> response;
        m_transport->Send(request, [&](HttpResponse answer) { response = std::move(answer); });
        for (m_transport->Poll(); !response; m_transport->Poll())
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        return *response;
    }

    HttpResponse Get(std::string_view target) { return Send(HttpMethod::Get, target); }
    HttpResponse Post(std::string_view endpoint, Values body) {
        return Send(HttpMethod::Post, endpoint, WriteJson(Node::MakeMap(body)));
    }

    /// Signs the body's values in their order, unless it is given another text to sign.
    HttpResponse PostSigned(std::string_view endpoint, Values body, std::optional<std::string> signedText = {}) {
        std::string inOrder;
        for (const auto& [name, value] : body)
            inOrder += value.IsText() ? value.AsText() : value.IsNull() ? "" : WriteJson(value);
        return Send(HttpMethod::Post, endpoint, WriteJson(Node::MakeMap(body)), Bearer(signedText.value_or(inOrder)));
    }

    HttpResponse GetSigned(const std::string& endpoint, const std::string& userId) {
        return Send(HttpMethod::Get, endpoint + "?userId=" + protocol::PercentEncode(userId), {}, Bearer(userId));
    }

    HttpResponse Read(Node::Array path) { return Post(protocol::endpoints::k_read, {{"path", Node::MakeArray(path)}}); }
    HttpResponse Write(Node::Array path, Node value) {
        return Post(protocol::endpoints::k_write, {{"path", Node::MakeArray(path)}, {"value", value}});
    }

    HttpResponse Link(const std::string& ownerId, Node profile) { return Write({"AccountsIds", ownerId}, profile); }
    HttpResponse Get(const std::string& profile, const std::string& variable) {
        return Read({"UsersProfiles", profile, variable});
    }
    HttpResponse Set(const std::string& variable, Node value) {
        return Write({"UsersProfiles", profileId, variable}, value);
    }

    /// The data of the push messages that have come since the last call.
    std::vector<Node> TakeMessages() {
        const Node reply =
            platform::ParseJson(Post(protocol::endpoints::k_push, {{"lastReceived", m_lastReceived}}).body);
        std::vector<Node> messages;
        for (const Node& message : reply.Items()) {
            m_lastReceived = message["id"].AsInteger();
            messages.push_back(message["data"]);
        }
        return messages;
    }

private:
    std::string Bearer(std::string_view text) const {
        return "Bearer " + platform::ToBase64(platform::Hmac(platform::Digest::Sha256, apiKey, text));
    }

    std::unique_ptr<platform::HttpTransport> m_transport;
    int64_t m_lastReceived = 0;
};

inline testing::AssertionResult Served(const HttpResponse& response) {
    return testing::AssertionResult(response.Succeeded()) << static_cast<int>(response.status) << " " << response.body;
}

/// A refusal has the right status and says why.
inline testing::AssertionResult Refused(const HttpResponse& response, HttpStatus status = HttpStatus::Forbidden) {
    return testing::AssertionResult(response.status == status && !response.body.empty())
           << static_cast<int>(response.status) << " " << response.body;
}

inline Node JsonOf(const HttpResponse& response) {
    EXPECT_TRUE(Served(response));
    return platform::ParseJson(response.body);
}

} // namespace server
