// Runs one occurrence search a given number of times, for counting instructions under callgrind
// (bench/count-search-instructions does it for every scenario): the instructions of one search are
// (total for COUNT − total for 0) / COUNT, which leaves out start-up and the building of the scenarios.

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "tests/support/RecurrenceScenarios.h"
#include "tests/support/RecurrenceWalk.h"

namespace {

int usage() {
  std::cerr << "usage: recurrence-search-driver next|latest walk|jump SCENARIO COUNT\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return usage();
  const std::string search = argv[1];
  const std::string variant = argv[2];
  const std::string name = argv[3];
  const long count = std::strtol(argv[4], nullptr, 10);
  if ((search != "next" && search != "latest") || (variant != "walk" && variant != "jump") || count < 0) return usage();

  for (const auto& each : sparefold::testing::searchScenarios()) {
    if (each.name != name) continue;
    std::int64_t foundMinutes = 0;
    for (long round = 0; round < count; ++round) {
      std::optional<sparefold::RecurrenceMoment> found;
      if (search == "next") {
        found = variant == "walk" ? sparefold::testing::walkNextOccurrence(each.recurrence, each.after)
                                  : each.recurrence.nextOccurrence(each.after);
      } else {
        found = variant == "walk"
                    ? sparefold::testing::walkLatestOccurrence(each.recurrence, each.atOrBefore, std::nullopt)
                    : each.recurrence.latestOccurrence(each.atOrBefore, std::nullopt);
      }
      foundMinutes += found ? found->minutes : -1;
    }
    std::cout << foundMinutes << '\n';  // keeps the searches from being optimised away
    return 0;
  }
  std::cerr << "unknown scenario " << name << '\n';
  return 2;
}
