#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/base/clock.h"
#include "platform/base/node.h"
#include "server/api/players.h"
#include "server/database/database.h"

namespace server {

/// Push messages, held for each device until it says that it has them or they grow stale.
class Mailboxes {
public:
    using Details = std::initializer_list<std::pair<std::string_view, std::string_view>>;

    Mailboxes(Database& database, const platform::Clock& clock);

    /// From now on the caller's device gets this user's messages, and no longer another's.
    void Subscribe(const Caller& caller, std::string_view userId, std::string_view pushToken);
    void Send(std::string_view userId, std::string_view action, const Player& sender, Details details);
    /// Drops the messages up to `lastReceived` and returns those after it, oldest first.
    platform::Node Collect(const Caller& caller, int64_t lastReceived);

private:
    Database& m_database;
    Sql& m_sql;
    const platform::Clock& m_clock;
};

} // namespace server
