// The floor of "sparefold sync now" over a shared folder, timed as a whole process: reading and decoding
// each machine's sync file given, and nothing else. Exits 1 when one does not decode.
#include <cstdio>

#include "sparefold/documents/SyncFile.h"
#include "sparefold/platform/RegularFile.h"

int main(int argc, char** argv) {
  std::size_t decisions = 0;
  for (int index = 1; index < argc; ++index) {
    auto bytes = sparefold::platform::readRegularFile(argv[index]);
    auto file = sparefold::documents::SyncFile::read(bytes.value_or(""));
    if (!bytes || !file) {
      std::fprintf(stderr, "decode-sync-files: %s does not decode\n", argv[index]);
      return 1;
    }
    decisions += file->ledger.decisions.size();
  }
  std::printf("%zu decisions\n", decisions);
  return 0;
}
