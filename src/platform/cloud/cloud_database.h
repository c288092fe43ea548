#pragma once

#include <string>
#include <vector>

#include "platform/cloud/cloud_connection.h"

namespace platform {

/// A table, a record of it, and optionally a member of that: `{"UsersProfiles", profileId, "Gold"}`.
using DatabasePath = std::vector<std::string>;

/// What a read found. A failed read throws `CloudError` from `Exists` and `Value`, so it can never pass for an absent
/// value.
class DatabaseSnapshot {
public:
    enum class Outcome { Present, Absent, Failed };

    explicit DatabaseSnapshot(Node value) : m_value(std::move(value)) {}
    explicit DatabaseSnapshot(const CloudError& error) : m_error(error) {}

    Outcome Result() const;
    bool Exists() const { return !Value().IsNull(); }
    /// Null when it is absent.
    const Node& Value() const;

private:
    Node m_value;
    std::optional<CloudError> m_error;
};

/// The server's JSON tree. Reads and writes reach it in the order in which they were called, and always end.
class CloudDatabase : public Tracked {
public:
    CloudDatabase();

    Task<DatabaseSnapshot> Read(DatabasePath path);
    /// Ends once the server has stored the value, or else throws `CloudError`. Null removes.
    Task<> Write(DatabasePath path, Node value);
    Task<> Remove(DatabasePath path) { return Write(std::move(path), Node()); }

    /// How many milliseconds the server's clock is ahead of this device's. Throws `CloudError` without an answer.
    Task<int64_t> MeasureServerTimeOffset();

private:
    CloudConnection& m_connection;
};

} // namespace platform
