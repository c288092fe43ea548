#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

/// The text of a statement. Only a literal converts, so outside input can be bound but never spliced in.
struct SqlText {
    consteval SqlText(const char* literal) : text(literal) {}
    const char* text;
};

using SqlArguments = std::initializer_list<std::variant<int64_t, std::string_view>>;

struct SqlRow {
    std::vector<std::variant<int64_t, std::string>> columns;

    int64_t Integer(size_t column) const { return std::get<int64_t>(columns.at(column)); }
    const std::string& Text(size_t column) const { return std::get<std::string>(columns.at(column)); }
};

/// A SQLite file in write-ahead mode: a change that has returned survives the death of the process. Errors are thrown.
/// Opened on a full disk, it reads what the file holds, and saves again once the disk has room.
class Sql {
public:
    /// An empty path gives a database in memory.
    explicit Sql(const std::filesystem::path& file);

    /// Runs statements that take no arguments, such as a schema.
    void RunScript(SqlText script);
    /// Returns how many rows it changed.
    int Run(SqlText statement, SqlArguments arguments = {});
    std::vector<SqlRow> Rows(SqlText query, SqlArguments arguments = {});
    std::optional<SqlRow> FirstRow(SqlText query, SqlArguments arguments = {});
    /// The first column of the first row.
    std::optional<std::string> Text(SqlText query, SqlArguments arguments = {});
    int64_t Count(SqlText query, SqlArguments arguments = {});
    /// Changes whenever a row changes, through this connection or another one: while it stays equal, every query
    /// gives what it gave before. Allocates nothing.
    std::pair<int64_t, int64_t> Version();

    /// Keeps all that `work` changes, or none of it if it throws.
    template <typename Work>
    auto Atomically(Work work) {
        Run("BEGIN IMMEDIATE");
        try {
            auto result = work();
            Run("COMMIT");
            return result;
        } catch (...) {
            RollBack();
            throw;
        }
    }

private:
    struct Closer {
        void operator()(sqlite3* connection) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    void Open(const std::filesystem::path& file);
    /// Whether the last failure came from a disk without room.
    bool IsDiskFull() const;
    sqlite3_stmt* Prepare(SqlText statement, SqlArguments arguments);
    void RollBack();
    void Check(int code) const;

    std::unique_ptr<sqlite3, Closer> m_connection;
    std::map<const char*, std::unique_ptr<sqlite3_stmt, Closer>> m_statements;
};

} // namespace server
