#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/database/sql.h"

namespace server {

/// A record of a table, or one member of a record.
struct TreePath {
    std::string_view table;
    std::string_view record;
    std::string_view member{};
};

/// The stored JSON. Each member is a row of its own, so a write costs the same however large its record has grown, and
/// values stay text, so no number ever passes through a double.
class JsonTree {
public:
    explicit JsonTree(Sql& sql);

    /// The JSON text at a path, or nothing when it is absent.
    std::optional<std::string> Read(TreePath path);
    /// Replaces whatever is at the path. Refuses a write that would make the record too large.
    void Write(TreePath path, std::string_view json);
    void Remove(TreePath path);

private:
    std::optional<std::string> JoinMembers(TreePath record);

    Sql& m_sql;
};

} // namespace server
