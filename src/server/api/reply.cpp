/*
 * Turns SQL rows into nodes by pairing each name with the column at the same position.
 */
#include "server/api/reply.h"

namespace server {

using platform::Node;

Node RowToNode(const SqlRow& row, ColumnNames names) {
    Node record = Node::MakeMap();
    size_t column = 0;
    // The names drive the loop, so columns beyond the last name are left out.
    for (const std::string_view name : names)
        record.Set(name, std::visit([](const auto& value) { return Node(value); }, row.columns.at(column++)));
    return record;
}

Node RowsToNode(const std::vector<SqlRow>& rows, ColumnNames names) {
    Node records = Node::MakeArray();
    for (const SqlRow& row : rows)
        records.Push(RowToNode(row, names));
    return records;
}

} // namespace server
