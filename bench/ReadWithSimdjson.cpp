// The floor the widgets program is timed against as a whole process: read one JSON file, parse it
// with simdjson and visit every value, then exit.
#include <simdjson.h>

#include <cstdio>

#include "DomWalk.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: read-with-simdjson FILE\n");
    return 2;
  }
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (parser.load(argv[1]).get(root) != simdjson::SUCCESS) return 1;
  std::printf("%llu\n", static_cast<unsigned long long>(sparefold::walk(root)));
  return 0;
}
