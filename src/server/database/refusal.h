#pragma once

#include <stdexcept>
#include <string>

#include "protocol/cloud/http.h"

namespace server {

using protocol::HttpStatus;

/// Ends a request with an error for its sender, and undoes whatever the request has changed.
class Refusal : public std::runtime_error {
public:
    Refusal(HttpStatus status, std::string_view reason) : std::runtime_error(std::string(reason)), m_status(status) {}

    HttpStatus Status() const { return m_status; }

private:
    HttpStatus m_status;
};

inline void Require(bool condition, HttpStatus status, std::string_view reason) {
    if (!condition)
        throw Refusal(status, reason);
}

} // namespace server
