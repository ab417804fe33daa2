/*
 * Lays out rows of text in aligned terminal columns. Cells are cleaned as they are added, and
 * rendering first measures the widest cell or heading of each column, then pads every line to
 * those widths. Widths are measured on unstyled text, so colour codes do not disturb the
 * alignment.
 */
#include "sparefold/host/reports/TerminalTable.h"

#include <algorithm>
#include <cstdint>

#include "sparefold/host/reports/TerminalText.h"

namespace sparefold::host {

void TerminalTable::add(std::vector<std::string> cells) {
  // A short row gains empty cells and a long one loses its extras, so widths() and line() can
  // index any row by column.
  cells.resize(columns_.size());
  for (std::string& cell : cells) cell = TerminalText::shown(cell);
  rows_.push_back(std::move(cells));
}

std::vector<std::int64_t> TerminalTable::widths() const {
  std::vector<std::int64_t> widths;
  widths.reserve(columns_.size());
  for (const Column& column : columns_) widths.push_back(TerminalText::displayWidth(column.heading));
  for (const std::vector<std::string>& row : rows_) {
    for (std::size_t index = 0; index < row.size(); ++index) {
      widths[index] = std::max(widths[index], TerminalText::displayWidth(row[index]));
    }
  }
  return widths;
}

std::string TerminalTable::line(const std::vector<std::string>& cells, const std::vector<std::int64_t>& widths,
                                bool colour, bool heading) const {
  std::string text;
  for (std::size_t index = 0; index < columns_.size(); ++index) {
    const Column& column = columns_[index];
    // For a row this cannot go below zero, since widths() took the maximum over the same cell. A
    // cell 3 wide in a column of 8 gets 5 spaces.
    std::string padding(static_cast<std::size_t>(widths[index] - TerminalText::displayWidth(cells[index])), ' ');
    std::string shown = heading        ? TerminalText::strong(cells[index], colour)
                        : column.money ? TerminalText::kept(cells[index], colour)
                                       : cells[index];
    if (index > 0) text += "  ";
    // The padding stays outside the styled text, so a style covers the words and not the blanks.
    text += column.align == Align::right ? padding + shown : shown + padding;
  }
  while (text.ends_with(' ')) text.pop_back();
  return text + "\n";
}

std::string TerminalTable::render(bool colour) const {
  std::vector<std::int64_t> columnWidths = widths();
  std::vector<std::string> headings;
  headings.reserve(columns_.size());
  for (const Column& column : columns_) headings.push_back(TerminalText::shown(column.heading));
  std::string text = line(headings, columnWidths, colour, true);
  for (const std::vector<std::string>& row : rows_) text += line(row, columnWidths, colour, false);
  return text;
}

}  // namespace sparefold::host
