/*
 * Gives endpoints typed access to a request's values. The constructor fills one of two sources:
 * the target for a Get, the parsed body for any other method. Text looks in the body first and
 * then in the query, while the getters for numbers, flags, lists and raw JSON look only in the
 * body. Id and Integer32 narrow what Text and Integer accept.
 */
#include "server/api/request.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "protocol/cloud/names.h"
#include "server/database/refusal.h"

namespace server {
namespace {

using platform::Node;

constexpr int k_maxNesting = 32;
/// Reading a map takes time by the square of its size. Colons are a cheap upper bound for its members.
constexpr int k_maxMembers = 4096;
constexpr size_t k_maxTextBytes = 256;

Node ParseBody(const std::string& body) {
    // The size is tested first, so the count never scans an oversized body. Colons inside texts
    // count as well.
    Require(body.size() <= protocol::k_maxHttpRequestBytes && std::ranges::count(body, ':') <= k_maxMembers,
            HttpStatus::TooLarge, "the request is too large");
    try {
        // An empty body is a null node, not a parse error.
        return body.empty() ? Node() : platform::ParseJson(body, k_maxNesting);
    } catch (const platform::DataError& error) {
        throw Refusal(HttpStatus::BadRequest, error.what());
    }
}

void RequireValue(bool holds, std::string_view name, std::string_view expected) {
    if (!holds)
        throw Refusal(HttpStatus::BadRequest, fmt::format("{} must be {}", name, expected));
}

} // namespace

Request::Request(const protocol::HttpRequest& http) {
    if (http.method == protocol::HttpMethod::Get)
        m_query = http.target;
    else
        m_body = ParseBody(http.body);
}

std::string Request::Text(std::string_view name) const {
    const Node& value = m_body[name];
    RequireValue(value.IsText() || value.IsNull(), name, "a text");
    std::string text = value.IsText() ? value.AsText() : protocol::QueryValue(m_query, name).value_or("");
    // The limit is in bytes: 100 characters of three bytes each make 300 and are refused.
    RequireValue(text.size() <= k_maxTextBytes, name, "shorter");
    return text;
}

std::string Request::Id(std::string_view name) const {
    std::string id = Text(name);
    RequireValue(protocol::IsValidKey(id), name, "a valid id");
    return id;
}

int64_t Request::Integer(std::string_view name) const {
    RequireValue(m_body[name].IsInteger(), name, "a whole number");
    return m_body[name].AsInteger();
}

int32_t Request::Integer32(std::string_view name) const {
    const int64_t number = Integer(name);
    // Without this check the cast would wrap 2147483648 to a negative number.
    RequireValue(std::in_range<int32_t>(number), name, "a 32-bit number");
    return static_cast<int32_t>(number);
}

bool Request::Flag(std::string_view name) const {
    RequireValue(m_body[name].IsBool(), name, "true or false");
    return m_body[name].AsBool();
}

std::vector<std::string> Request::Texts(std::string_view name) const {
    const Node& list = m_body[name];
    // An empty list passes; a single item of another kind refuses the whole list.
    RequireValue(list.IsArray() && std::ranges::all_of(list.Items(), &Node::IsText), name, "a list of texts");
    std::vector<std::string> texts;
    for (const Node& item : list.Items())
        texts.push_back(item.AsText());
    return texts;
}

const Node& Request::Value(std::string_view name) const {
    // Find tells an absent member from one that is present and null.
    RequireValue(m_body.Find(name) != nullptr, name, "given");
    return m_body[name];
}

std::string Request::SignedForm(std::string_view name) const {
    const Node& value = m_body[name];
    // The integer 5 becomes 5 and a flag becomes true or false. A text comes back without JSON
    // quotes, and Text refuses the remaining kinds.
    return value.IsInteger() || value.IsBool() ? WriteJson(value) : Text(name);
}

} // namespace server
