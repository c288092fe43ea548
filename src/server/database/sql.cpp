#include "server/database/sql.h"

#include <cerrno>
#include <stdexcept>

#include <fmt/format.h>
#include <sqlite3.h>

#include "platform/base/log.h"

namespace server {
namespace {

/// How long to wait for another process, such as the operator's ban command, to finish its write.
constexpr int k_busyTimeoutMs = 3000;

constexpr SqlText k_writeAheadLog = "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;";

int Bind(sqlite3_stmt* statement, int index, int64_t number) {
    return sqlite3_bind_int64(statement, index, number);
}

int Bind(sqlite3_stmt* statement, int index, std::string_view text) {
    const char* bytes = text.empty() ? "" : text.data(); // A null pointer would bind NULL.
    return sqlite3_bind_text64(statement, index, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

SqlRow ReadRow(sqlite3_stmt* statement) {
    SqlRow row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        if (sqlite3_column_type(statement, column) == SQLITE_INTEGER) {
            row.columns.emplace_back(sqlite3_column_int64(statement, column));
        } else {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            row.columns.emplace_back(std::string(bytes, bytes + sqlite3_column_bytes(statement, column)));
        }
    }
    return row;
}

} // namespace

void Sql::Closer::operator()(sqlite3* connection) const {
    sqlite3_close(connection);
}

void Sql::Closer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Sql::Sql(const std::filesystem::path& file) {
    Open(file);
    try {
        RunScript(k_writeAheadLog);
    } catch (const std::runtime_error&) {
        if (!IsDiskFull())
            throw;
        // Every reader of a write-ahead log shares an index of it in a file beside it, which must grow before the
        // first read. With the file locked to this connection alone, the index is kept in memory instead: what is
        // stored can be read, a write fails as long as the disk is full, and writes succeed again once it has room.
        // Until this connection closes, no other one can open the file.
        platform::LogWarning("The disk that holds {} is full: what it stores is read, but nothing can be saved until "
                             "there is room on the disk again",
                             file.string());
        Open(file);
        RunScript("PRAGMA locking_mode = EXCLUSIVE;");
        RunScript(k_writeAheadLog);
    }
}

void Sql::Open(const std::filesystem::path& file) {
    m_statements.clear();
    m_connection.reset();
    sqlite3* connection = nullptr;
    const int code = sqlite3_open(file.empty() ? ":memory:" : file.c_str(), &connection);
    m_connection.reset(connection);
    Check(code);
    if (!file.empty())
        permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    sqlite3_busy_timeout(connection, k_busyTimeoutMs);
}

bool Sql::IsDiskFull() const {
    const int cause = sqlite3_system_errno(m_connection.get());
    return cause == ENOSPC || cause == EDQUOT;
}

void Sql::RunScript(SqlText script) {
    Check(sqlite3_exec(m_connection.get(), script.text, nullptr, nullptr, nullptr));
}

int Sql::Run(SqlText statement, SqlArguments arguments) {
    Rows(statement, arguments);
    return sqlite3_changes(m_connection.get());
}

std::vector<SqlRow> Sql::Rows(SqlText query, SqlArguments arguments) {
    sqlite3_stmt* statement = Prepare(query, arguments);
    std::vector<SqlRow> rows;
    while (sqlite3_step(statement) == SQLITE_ROW)
        rows.push_back(ReadRow(statement));
    Check(sqlite3_reset(statement));
    return rows;
}

std::optional<SqlRow> Sql::FirstRow(SqlText query, SqlArguments arguments) {
    std::vector<SqlRow> rows = Rows(query, arguments);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
}

std::optional<std::string> Sql::Text(SqlText query, SqlArguments arguments) {
    const std::optional<SqlRow> row = FirstRow(query, arguments);
    return row ? std::optional(row->Text(0)) : std::nullopt;
}

int64_t Sql::Count(SqlText query, SqlArguments arguments) {
    return Rows(query, arguments).at(0).Integer(0);
}

std::pair<int64_t, int64_t> Sql::Version() {
    // The data version moves with the commits of other connections, the count of changes with this one's.
    sqlite3_stmt* statement = Prepare("PRAGMA data_version", {});
    const int64_t others = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    Check(sqlite3_reset(statement));
    return {sqlite3_total_changes64(m_connection.get()), others};
}

sqlite3_stmt* Sql::Prepare(SqlText statement, SqlArguments arguments) {
    auto& cached = m_statements[statement.text];
    if (!cached) {
        sqlite3_stmt* prepared = nullptr;
        Check(sqlite3_prepare_v2(m_connection.get(), statement.text, -1, &prepared, nullptr));
        cached.reset(prepared);
    }
    sqlite3_clear_bindings(cached.get());
    int index = 0;
    for (const auto& argument : arguments)
        Check(std::visit([&](auto value) { return Bind(cached.get(), ++index, value); }, argument));
    return cached.get();
}

void Sql::RollBack() {
    // Some errors have rolled back already, and then this one fails harmlessly.
    sqlite3_exec(m_connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Sql::Check(int code) const {
    if (code != SQLITE_OK)
        throw std::runtime_error(fmt::format("database error: {}", sqlite3_errmsg(m_connection.get())));
}

} // namespace server
