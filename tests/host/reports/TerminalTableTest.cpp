/*
 * Checks how text is measured and made printable for a terminal, and how TerminalTable lays out
 * its rows on that basis. displayWidth counts columns rather than bytes, and shown replaces what a
 * terminal could act on. The table tests render whole tables and compare the text or the columns
 * found by columnOf, since byte offsets drift apart once a name holds wide or combining
 * characters.
 */
#include "sparefold/host/reports/TerminalTable.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "sparefold/host/reports/TerminalText.h"

namespace sparefold {
namespace {

// getline adds no empty entry for the final newline, so a heading and three rows give 4 lines.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The display column where `needle` starts in `line`.
std::int64_t columnOf(const std::string& line, std::string_view needle) {
  // find gives a byte offset, and the width of the text before it is the column: after 日本旅行, 12
  // bytes count as 8 columns.
  std::size_t at = line.find(needle);
  if (at == std::string::npos) return -1;
  return host::TerminalText::displayWidth(std::string_view(line).substr(0, at));
}

TEST(TerminalText, CountsColumnsAsATerminalDrawsThem) {
  struct Case {
    const char* text;
    std::int64_t columns;
  };
  for (const Case& sample : std::vector<Case>{
           {"", 0},
           {"Coffee", 6},
           {"Caf\xC3\xA9", 4},                                       // é precomposed
           {"Cafe\xCC\x81", 4},                                      // e + combining acute: one cluster
           {"\xE6\x97\xA5\xE6\x9C\xAC\xE6\x97\x85\xE8\xA1\x8C", 8},  // 日本旅行: wide ideographs
           {"\xEF\xBC\xA1", 2},                                      // Ａ full-width
           {"\xF0\x9F\x91\x8D", 2},                                  // 👍
           {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 2},                  // 👍🏽: one cluster with its skin tone
           {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 2},                  // 🇩🇪: two regional indicators, one flag
           {"\xD8\xB3\xD9\x8E\xD9\x81\xD9\x8E\xD8\xB1", 3},          // سَفَر: marks add nothing
       }) {
    EXPECT_EQ(host::TerminalText::displayWidth(sample.text), sample.columns) << sample.text;
  }
}

// Each control character becomes one U+FFFD, and the rest of its sequence stays visible as plain
// text. U+009B takes two bytes but gives one replacement, as does the lone byte FF.
TEST(TerminalText, NeverPassesWhatATerminalWouldObey) {
  struct Case {
    std::string text;
    std::string shown;
  };
  for (const Case& sample : std::vector<Case>{
           {"Lunch", "Lunch"},
           {"\x1b[2J\x1b]0;owned\x07", "\xEF\xBF\xBD[2J\xEF\xBF\xBD]0;owned\xEF\xBF\xBD"},
           {"two\nlines\ttab", "two\xEF\xBF\xBDlines\xEF\xBF\xBDtab"},
           {"C1 \xC2\x9B"
            "31m",
            "C1 \xEF\xBF\xBD"
            "31m"},  // U+009B, the one-character CSI
           {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
           {"Caf\xC3\xA9 \xF0\x9F\x91\x8D", "Caf\xC3\xA9 \xF0\x9F\x91\x8D"},
       }) {
    EXPECT_EQ(host::TerminalText::shown(sample.text), sample.shown) << sample.text;
  }
}

TEST(TerminalTable, KeepsColumnsStraightWithWideAndCombiningNames) {
  host::TerminalTable table(
      {{.heading = "Goal"}, {.heading = "Saved", .align = host::TerminalTable::Align::right}, {.heading = "Id"}});
  table.add({"Bike", "$1.00", "a"});
  table.add({"\xE6\x97\xA5\xE6\x9C\xAC\xE6\x97\x85\xE8\xA1\x8C", "$120.00", "b"});  // 日本旅行
  table.add({"Cafe\xCC\x81 \xF0\x9F\x91\x8D", "$3,400.50", "c"});                   // Café 👍
  std::vector<std::string> lines = linesOf(table.render(false));
  ASSERT_EQ(lines.size(), 4u);
  // Every Id cell starts in the same column, and the right-aligned amounts end just before it.
  std::int64_t idColumn = columnOf(lines[0], "Id");
  // Row 1 has the id a, row 2 b and so on. The space in the search keeps the letter from matching
  // inside a name. Widths are compared with the first row because the heading Id is one column
  // wider than the ids.
  for (std::size_t row = 1; row < lines.size(); ++row) {
    std::string id(1, static_cast<char>('a' + row - 1));
    EXPECT_EQ(columnOf(lines[row], " " + id) + 1, idColumn) << lines[row];
    EXPECT_EQ(host::TerminalText::displayWidth(lines[row]), host::TerminalText::displayWidth(lines[1])) << lines[row];
  }
  // The amount is 9 columns wide and the gap 2. The widest name takes 8, so Id starts at 8 + 2 + 9
  // + 2 = 21.
  EXPECT_EQ(columnOf(lines[3], "$3,400.50") + 9 + 2, idColumn);
  EXPECT_EQ(columnOf(lines[1], "$1.00") + 5 + 2, idColumn);
}

TEST(TerminalTable, ColoursOnlyWhenAskedAndCleansCells) {
  host::TerminalTable table(
      {{.heading = "Diff"}, {.heading = "Kept", .align = host::TerminalTable::Align::right, .money = true}});
  table.add({"\x1b[31mred", "$4.80"});
  std::string plain = table.render(false);
  EXPECT_EQ(plain.find('\x1b'), std::string::npos) << plain;
  // The cleaned cell takes 8 columns, one of them for the replacement. Diff is therefore followed
  // by 4 spaces of padding, 2 of gap and 1 that aligns Kept with the right edge of $4.80.
  EXPECT_EQ(plain, "Diff       Kept\n\xEF\xBF\xBD[31mred  $4.80\n");
  std::string coloured = table.render(true);
  // The codes wrap the text alone; the padding stays outside them.
  EXPECT_NE(coloured.find("\x1b[1mDiff\x1b[0m"), std::string::npos) << coloured;
  EXPECT_NE(coloured.find("\x1b[32m$4.80\x1b[0m"), std::string::npos) << coloured;
  EXPECT_EQ(coloured.find("\x1b[31m"), std::string::npos) << "a cell's own escape reached the terminal";
}

// long cell takes 9 columns, so A is followed by 8 + 2 spaces. A row that is short of cells ends
// after its last one, and a cell beyond the last column is dropped.
TEST(TerminalTable, MissingCellsAreEmptyAndNoLineEndsInSpaces) {
  host::TerminalTable table({{.heading = "A"}, {.heading = "Bee"}});
  table.add({"long cell"});
  table.add({"x", "y", "dropped"});
  EXPECT_EQ(table.render(false), "A          Bee\nlong cell\nx          y\n");
}

}  // namespace
}  // namespace sparefold
