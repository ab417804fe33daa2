#pragma once

// Reads back the command line of a systemd unit as systemd reads it, for tests of the units `sparefold`
// writes.

#include <string>
#include <string_view>
#include <vector>

namespace sparefold::units {

// The words of an "ExecStart=" value: quoted words with "\" escapes, "%%" and "$$" for a lone "%"
// and "$".
inline std::vector<std::string> commandWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t index = 0;
  while (index < line.size()) {
    if (line[index] == ' ') {
      ++index;
      continue;
    }
    std::string word;
    bool quoted = line[index] == '"';
    if (quoted) ++index;
    for (; index < line.size(); ++index) {
      char c = line[index];
      if (quoted && c == '"') {
        ++index;
        break;
      }
      if (!quoted && c == ' ') break;
      if (c == '\\' || ((c == '%' || c == '$') && index + 1 < line.size() && line[index + 1] == c)) ++index;
      word += line[index];
    }
    words.push_back(word);
  }
  return words;
}

// The words of a service unit's "ExecStart=" line.
inline std::vector<std::string> serviceCommand(const std::string& service) {
  std::string_view key = "ExecStart=";
  std::size_t start = service.find(key);
  if (start == std::string::npos) return {};
  start += key.size();
  return commandWords(std::string_view(service).substr(start, service.find('\n', start) - start));
}

}  // namespace sparefold::units
