// Several machines' sync files from any bytes (separated by a line "--"): merged in the order given,
// in the opposite order and each twice, they give one ledger. The files that do not read are left out,
// as a shared folder's merge skips them; so are sets in which one writer stamped two different
// records of one id at one moment, which no writer does.
#include <cstddef>
#include <cstdint>
#include <map>
#include <ranges>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "sparefold/documents/SyncFile.h"
#include "sparefold/json/Writer.h"

namespace {

using sparefold::SyncedLedger;

std::vector<SyncedLedger> peersIn(std::string_view bytes) {
  std::vector<SyncedLedger> peers;
  constexpr std::string_view separator = "\n--\n";
  while (!bytes.empty()) {
    std::size_t end = bytes.find(separator);
    auto file = sparefold::documents::SyncFile::read(bytes.substr(0, end));
    if (file) peers.push_back(std::move(file->ledger));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + separator.size());
  }
  return peers;
}

// Whether every stamp (list, id, moment, writer) names one record's text across all peers.
bool stampsNameOneVersion(const std::vector<SyncedLedger>& peers) {
  std::map<std::tuple<int, std::string, double, std::string>, std::string> versions;
  auto see = [&](int list, const auto& entries) {
    for (const auto& entry : entries) {
      std::string text = sparefold::json::encode(entry.record).value_or("");
      auto [found, added] =
          versions.try_emplace({list, entry.id, entry.updatedAt.secondsSinceReferenceDate, entry.updatedBy}, text);
      if (!added && found->second != text) return false;
    }
    return true;
  };
  for (const SyncedLedger& peer : peers) {
    if (!see(0, peer.decisions) || !see(1, peer.goals) || !see(2, peer.allocations) || !see(3, peer.plans) ||
        !see(4, peer.recurringRules)) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<SyncedLedger> peers = peersIn(std::string_view(reinterpret_cast<const char*>(data), size));
  if (peers.empty() || !stampsNameOneVersion(peers)) return 0;
  SyncedLedger forward;
  for (const SyncedLedger& peer : peers) forward = SyncedLedger::merge(std::move(forward), peer);
  SyncedLedger backward;
  for (const SyncedLedger& peer : std::views::reverse(peers)) {
    backward = SyncedLedger::merge(std::move(backward), peer);
    backward = SyncedLedger::merge(std::move(backward), peer);
  }
  sparefold::fuzz::check(forward == backward, "the order and repetition of merges change nothing");
  sparefold::fuzz::check(SyncedLedger::merge(forward, backward) == forward, "a merge with itself changes nothing");
  return 0;
}
