#pragma once

#include <string>
#include <vector>

namespace sparefold::host {

// Rows of cells aligned in columns for a terminal: widths are counted in display columns
// (TerminalText::displayWidth), so wide and combining characters keep the columns straight. Cells
// are shown as TerminalText::shown cleans them.
class TerminalTable {
 public:
  enum class Align { left, right };
  struct Column {
    std::string heading;
    Align align = Align::left;
    bool money = false;  // coloured as money kept when the table is drawn in colour
  };

  explicit TerminalTable(std::vector<Column> columns) : columns_(std::move(columns)) {}

  // A row of one cell per column; missing cells are empty and extra ones are dropped.
  void add(std::vector<std::string> cells);
  [[nodiscard]] bool empty() const { return rows_.empty(); }

  // The heading line and the rows, each ending in a newline, columns two spaces apart and no
  // trailing spaces.
  [[nodiscard]] std::string render(bool colour) const;

 private:
  [[nodiscard]] std::vector<std::int64_t> widths() const;
  [[nodiscard]] std::string line(const std::vector<std::string>& cells, const std::vector<std::int64_t>& widths,
                                 bool colour, bool heading) const;

  std::vector<Column> columns_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace sparefold::host
