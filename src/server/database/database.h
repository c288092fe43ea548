#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/node.h"
#include "server/database/identities.h"
#include "server/database/json_tree.h"
#include "server/database/sql.h"

namespace server {

/// Links, profiles and bans, and the rules of who may reach them. Several of these may have one file open at once.
class Database {
public:
    /// Where a data folder keeps its database.
    static std::filesystem::path FileIn(const std::filesystem::path& dataFolder) {
        return dataFolder / "server.sqlite";
    }

    /// An empty path gives a database in memory.
    explicit Database(const std::filesystem::path& file);

    server::Sql& Sql() { return m_sql; }
    server::Identities& Identities() { return m_identities; }

    /// The JSON text at a path, or nothing when it is absent.
    std::optional<std::string> Read(const Caller& caller, std::span<const std::string> keys);
    /// Null removes.
    void Write(const Caller& caller, std::span<const std::string> keys, const platform::Node& value);

    /// Whether the caller's device or account is linked to the profile.
    bool Owns(const Caller& caller, std::string_view profileId);
    bool KnowsProfile(std::string_view profileId);
    /// Whether a room client is the user that it says it is.
    bool AdmitsToRooms(std::string_view userId, std::string_view proof);
    bool AreFriends(std::string_view userId, std::string_view friendId);

    /// For the operator. A profile id stands for every device and account that has had it. Returns the ids that it
    /// reached.
    std::vector<std::string> SetBanned(std::string_view id, bool banned);

private:
    TreePath Authorize(const Caller& caller, std::span<const std::string> keys);
    void Link(const Caller& caller, std::string_view ownerId, const platform::Node& profile);
    bool IsLinked(std::string_view ownerId, std::string_view profileId);

    server::Sql m_sql;
    server::Identities m_identities{m_sql};
    JsonTree m_tree{m_sql};
};

} // namespace server
