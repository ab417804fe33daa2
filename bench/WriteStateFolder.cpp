// Writes a folder the way the desktop application leaves it, for timing the widgets program as a
// whole: DIR/state.json in the native form holding COUNT generated decisions. Prints the instant of
// the newest decision, which the timing passes as --now so that this week holds Diffs.
#include <absl/time/time.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "LedgerGenerator.h"
#include "sparefold/documents/PersistedState.h"
#include "sparefold/documents/StateDocument.h"
#include "sparefold/json/Writer.h"

int main(int argc, char** argv) {
  std::int64_t count = 0;
  const std::string_view countText = argc == 3 ? argv[2] : "";
  if (argc != 3 || std::from_chars(countText.data(), countText.data() + countText.size(), count).ec != std::errc{}) {
    std::fprintf(stderr, "usage: write-state-folder DIR COUNT\n");
    return 2;
  }
  sparefold::documents::PersistedState state;
  state.decisions = sparefold::LedgerGenerator::decisions(count);
  const auto document = sparefold::json::encode(state);
  if (!document) return 1;
  std::filesystem::create_directories(argv[1]);
  const std::filesystem::path file = std::filesystem::path(argv[1]) / sparefold::documents::StateDocument::fileName;
  std::ofstream(file, std::ios::binary) << *document;
  const sparefold::Instant newest =
      state.decisions.empty() ? sparefold::Instant{} : state.decisions.back().occurredAt();
  std::printf("%s\n", absl::FormatTime(absl::RFC3339_sec, newest.toTime(), absl::UTCTimeZone()).c_str());
  return 0;
}
