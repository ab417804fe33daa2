/*
 * Loads a test document, byte for byte, from the folder named by the macro STATE_FIXTURES_DIR, and
 * throws when it cannot be opened.
 */
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace sparefold::testing {

// A document of tests/data/state, whole.
inline std::string stateFixture(const std::string& name) {
  std::ifstream file(std::string(STATE_FIXTURES_DIR) + "/" + name, std::ios::binary);
  if (!file) throw std::runtime_error("missing fixture " + name);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

}  // namespace sparefold::testing
