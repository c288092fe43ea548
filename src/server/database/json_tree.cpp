/*
 * Stores JSON text in rows keyed by table, record and member, where an empty member marks a record
 * written whole. A record is either that one row or a row for each member, never both, because
 * Write first has Remove delete whatever the new row replaces. Read returns the matching row, or
 * joins the members when a whole record is asked for.
 */
#include "server/database/json_tree.h"

#include "platform/base/node.h"
#include "server/database/refusal.h"

namespace server {
namespace {

constexpr int64_t k_maxMembers = 256;
constexpr int64_t k_maxRecordBytes = 512 * 1024;

} // namespace

JsonTree::JsonTree(Sql& sql) : m_sql(sql) {
    m_sql.RunScript("CREATE TABLE IF NOT EXISTS tree (branch TEXT, record TEXT, member TEXT, json TEXT, bytes INTEGER,"
                    " PRIMARY KEY (branch, record, member))");
}

std::optional<std::string> JsonTree::Read(TreePath path) {
    const auto json = m_sql.Text("SELECT json FROM tree WHERE branch = ? AND record = ? AND member = ?",
                                 {path.table, path.record, path.member});
    return json || !path.member.empty() ? json : JoinMembers(path);
}

void JsonTree::Write(TreePath path, std::string_view json) {
    const auto bytes = static_cast<int64_t>(json.size());
    // An aggregate without GROUP BY always gives one row, so the result can be dereferenced. The
    // sum over no rows is null, hence the ifnull.
    const SqlRow others = *m_sql.FirstRow(
        "SELECT count(*), ifnull(sum(bytes), 0) FROM tree WHERE branch = ? AND record = ? AND member != ?",
        {path.table, path.record, path.member});
    // The row being replaced is not counted: at 256 members an existing one can still be
    // overwritten, but a 257th is refused.
    Require(others.Integer(0) < k_maxMembers && others.Integer(1) + bytes <= k_maxRecordBytes, HttpStatus::TooLarge,
            "the record would grow too large");
    Remove(path);
    m_sql.Run("INSERT INTO tree VALUES (?, ?, ?, ?, ?)", {path.table, path.record, path.member, json, bytes});
}

void JsonTree::Remove(TreePath path) {
    // An empty member deletes the whole record. A named one also deletes the row of a record
    // written whole.
    m_sql.Run("DELETE FROM tree WHERE branch = ?1 AND record = ?2 AND (?3 = '' OR member IN (?3, ''))",
              {path.table, path.record, path.member});
}

std::optional<std::string> JsonTree::JoinMembers(TreePath record) {
    std::string json;
    for (const SqlRow& row :
         m_sql.Rows("SELECT member, json FROM tree WHERE branch = ? AND record = ?", {record.table, record.record})) {
        // Members a and b holding 1 and 2 become {"a":1,"b":2}. With no rows the text stays empty,
        // and the record counts as absent, not as an empty object.
        json += json.empty() ? '{' : ',';
        json += WriteJson(platform::Node(row.Text(0))) + ':' + row.Text(1);
    }
    return json.empty() ? std::nullopt : std::optional(json + '}');
}

} // namespace server
