// A synced ledger file from any bytes, as "sparefold sync merge" reads it: refused whole, or read into
// a ledger and a currency that write back to a file reading the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "sparefold/documents/SyncFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using sparefold::documents::SyncFile;
  auto file = SyncFile::read(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!file) return 0;
  auto written = SyncFile::write(file->ledger, file->currency.value_or("EUR"));
  if (!written) return 0;
  auto again = SyncFile::read(*written);
  sparefold::fuzz::check(again.has_value(), "a written sync file reads");
  sparefold::fuzz::check(again->ledger == file->ledger, "the ledger survives writing");
  sparefold::fuzz::check(again->currency == file->currency.value_or("EUR"), "the currency survives writing");
  return 0;
}
