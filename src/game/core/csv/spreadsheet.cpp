/*
 * Reads comma-separated text into rows of equal width, looks up cells by index or key, and builds
 * export links for online sheets. The parsing helpers share one string_view, and each cuts from
 * its front what it has read, so they must be called in the order of the text. CsvReader drives
 * them row by row. Lookups that must succeed go through Found, which turns a negative index into
 * an exception.
 */
#include "game/core/csv/spreadsheet.h"

#include "game/core/extensions/extension_array.h"

namespace game {
namespace {

using Row = std::vector<std::string>;

bool Skip(std::string_view& text, char letter) {
    const bool isThere = text.starts_with(letter);
    text.remove_prefix(isThere ? 1 : 0);
    return isThere;
}

// Leaves the end mark itself in the text; without one, takes all the rest.
std::string_view TakeUntil(std::string_view& text, std::string_view ends) {
    const std::string_view taken = text.substr(0, text.find_first_of(ends));
    text.remove_prefix(taken.size());
    return taken;
}

std::string TakeField(std::string_view& text) {
    if (!Skip(text, '"'))
        return std::string(TakeUntil(text, ",\n"));
    std::string field;
    // A doubled quote inside a quoted field stands for one. For "a""b" the first pass takes a,
    // skips both quotes and adds one back, and the second takes b and returns a"b. Commas and line
    // breaks between the quotes are kept.
    for (;; field += '"') {
        field += TakeUntil(text, "\"");
        if (!Skip(text, '"'))
            throw DataError("Can't parse line: " + field);
        if (!Skip(text, '"'))
            return field;
    }
}

Row TakeRow(std::string_view& text) {
    Row row;
    // A comma just before the line break adds no empty last cell; the padding in CsvReader makes
    // up for it.
    while (!text.empty() && !Skip(text, '\n')) {
        row.push_back(ReplaceAll(TakeField(text), "\\n", "\n"));
        Skip(text, ',');
    }
    return row;
}

// Removes empty cells anywhere, not just at the ends, so positions in a trimmed result may differ
// from those in the sheet.
Row Trimmed(Row cells, bool trim) {
    if (trim)
        std::erase(cells, "");
    return cells;
}

int Found(int index, std::string_view kind, std::string_view key) {
    if (index < 0)
        throw std::out_of_range(fmt::format("{} is {} not found", kind, key));
    return index;
}

} // namespace

CsvReader::CsvReader(std::string_view text) {
    const std::string lines = ReplaceAll(text, "\r", "");
    std::size_t width = 0;
    for (std::string_view rest = lines; !rest.empty();) {
        Row row = TakeRow(rest);
        // Blank rows are dropped, so row indices count kept rows, not lines of the text.
        if (std::ranges::all_of(row, &std::string::empty))
            continue;
        width = std::max(width, row.size());
        data.push_back(std::move(row));
    }
    // Pads short rows with empty cells, so that a column index valid in one row is valid in all.
    for (Row& row : data)
        row.resize(width);
}

Row Spreadsheet::GetRow(int row, bool trim) const {
    return Trimmed(m_rows.at(row), trim);
}

Row Spreadsheet::GetColumn(int column, bool trim) const {
    Row cells;
    for (const Row& row : m_rows)
        cells.push_back(row.at(column));
    return Trimmed(std::move(cells), trim);
}

int Spreadsheet::GetColumnIndex(std::string_view key, int row) const {
    return ExtensionArray::IndexOf(m_rows.at(row), key);
}

int Spreadsheet::GetRowIndex(std::string_view key, int column) const {
    return ExtensionArray::IndexOf(GetColumn(column), key);
}

int Spreadsheet::RowOf(std::string_view key) const {
    return Found(GetRowIndex(key), "Row", key);
}

int Spreadsheet::ColumnOf(std::string_view key) const {
    return Found(GetColumnIndex(key), "Column", key);
}

std::string& Spreadsheet::At(int column, int row) {
    if (row < 0 || row >= std::ssize(m_rows) || column < 0 || column >= std::ssize(m_rows[row]))
        throw std::out_of_range(fmt::format("Row: {}; Column: {}", row, column));
    return m_rows[row][column];
}

// From a link ending in /d/abc/edit#gid=7, the prefix runs through /d/, the table is abc and the
// grid is 7. The grid takes everything after the first gid= mark.
GoogleSpreadsheetUrl::GoogleSpreadsheetUrl(std::string_view link) {
    constexpr std::string_view documentMark = "/d/";
    constexpr std::string_view sheetMark = "gid=";
    if (link.find(documentMark) == link.npos || link.find(sheetMark) == link.npos)
        throw DataError("this is not the link of a sheet");
    prefix = link.substr(0, link.find(documentMark) + documentMark.size());
    grid = link.substr(link.find(sheetMark) + sheetMark.size());
    link.remove_prefix(prefix.size());
    table = TakeUntil(link, "/");
}

std::string GoogleSpreadsheetUrl::Export() const {
    // Each call draws a random number, so repeated exports of one sheet differ in their link.
    return fmt::format("{}{}/export?format=csv&gid={}&rand={}", prefix, table, grid, Rng().Value());
}

} // namespace game
