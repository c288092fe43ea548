#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/node.h"
#include "protocol/cloud/http.h"
#include "server/database/identities.h"

namespace server {

/// The values of a request: the members of a POST's JSON body, or the query of a GET. A value of the wrong kind or size
/// refuses the request.
class Request {
public:
    /// Who sent it; nobody, on a public endpoint.
    Caller caller;
    /// On an endpoint that takes a password: what it was stretched with, and the result.
    Stretching stretching;
    std::string stretched;

    explicit Request(const protocol::HttpRequest& http);

    /// Empty when the value is absent or null.
    std::string Text(std::string_view name) const;
    /// A text that is a valid key.
    std::string Id(std::string_view name) const;
    int64_t Integer(std::string_view name) const;
    int32_t Integer32(std::string_view name) const;
    bool Flag(std::string_view name) const;
    std::vector<std::string> Texts(std::string_view name) const;
    /// Any JSON, null included, as long as it is there.
    const platform::Node& Value(std::string_view name) const;

    /// A value as it is spelt in the text that the client signs.
    std::string SignedForm(std::string_view name) const;

private:
    std::string m_query;
    platform::Node m_body;
};

} // namespace server
