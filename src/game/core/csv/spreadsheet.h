#pragma once

#include "game/core/prelude.h"

namespace game {

/// Comma-separated text as rows of equal length. Rows without any text are dropped, and "\n" in a field is a line feed.
struct CsvReader {
    /// Throws `DataError` on a quote that is never closed.
    explicit CsvReader(std::string_view text);

    std::vector<std::vector<std::string>> data;
};

/// A grid whose first row and first column are its keys. A key or an index that is not there throws.
class Spreadsheet {
public:
    explicit Spreadsheet(CsvReader reader, std::string name = {})
        : m_name(std::move(name)), m_rows(std::move(reader.data)) {}

    const std::string& Name() const { return m_name; }

    /// Column and row are each an index or a key.
    std::string& Cell(auto column, auto row) {
        const int rowIndex = RowOf(row);
        return At(ColumnOf(column), rowIndex);
    }

    /// `trim` leaves out the empty cells.
    std::vector<std::string> GetRow(int row, bool trim = false) const;
    std::vector<std::string> GetColumn(int column, bool trim = false) const;
    /// -1 when the key is not in that row, or that column.
    int GetColumnIndex(std::string_view key, int row = 0) const;
    int GetRowIndex(std::string_view key, int column = 0) const;

private:
    static int RowOf(int index) { return index; }
    static int ColumnOf(int index) { return index; }
    int RowOf(std::string_view key) const;
    int ColumnOf(std::string_view key) const;
    std::string& At(int column, int row);

    std::string m_name;
    std::vector<std::vector<std::string>> m_rows;
};

/// The sharing link of a sheet in an online spreadsheet: ".../d/DOCUMENT/edit#gid=SHEET".
struct GoogleSpreadsheetUrl {
    explicit GoogleSpreadsheetUrl(std::string_view link);

    /// The link to the sheet as CSV, with a random part that defeats caches.
    std::string Export() const;

    std::string prefix;
    std::string table;
    std::string grid;
};

} // namespace game
