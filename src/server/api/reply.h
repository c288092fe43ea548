#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/base/node.h"
#include "server/database/sql.h"

namespace server {

using ColumnNames = std::initializer_list<std::string_view>;

/// A row as a JSON object whose members have the given names, in the order of the columns.
platform::Node RowToNode(const SqlRow& row, ColumnNames names);
platform::Node RowsToNode(const std::vector<SqlRow>& rows, ColumnNames names);

} // namespace server
