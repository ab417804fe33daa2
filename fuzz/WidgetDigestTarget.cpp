// The widgets' digest of a state document, read as it is parsed, from any bytes: it takes exactly the
// decisions the whole reading keeps, in their order, and gives the snapshot of the whole state, in two
// calendars whose weeks start on different days (so that strays count in one of them).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "sparefold/documents/DecisionSink.h"
#include "sparefold/documents/StateDocument.h"
#include "sparefold/documents/WidgetLedger.h"

namespace {

using sparefold::Decision;
using sparefold::fuzz::check;
namespace documents = sparefold::documents;

class KeepingSink final : public documents::DecisionSink {
 public:
  void restart() override { decisions.clear(); }
  void take(Decision&& decision) override { decisions.push_back(std::move(decision)); }

  std::vector<Decision> decisions;
};

void checkSnapshots(std::string_view bytes, const documents::PersistedState& whole, const char* zone,
                    sparefold::Weekday firstWeekday) {
  auto calendar = sparefold::UserCalendar::inZone(zone, firstWeekday);
  if (!calendar) return;
  // Mid-December 2026: inside the seed documents' own weeks.
  const sparefold::Instant now{819028800.0};
  check(documents::WidgetLedger::decode(bytes, {}, now, *calendar) ==
            documents::WidgetLedger::snapshot(whole, {}, now, *calendar),
        "the digest read as the document is parsed equals the snapshot of the whole state");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const documents::PersistedState whole = documents::StateDocument::decode(bytes);
  KeepingSink sink;
  documents::PersistedState digested = documents::StateDocument::decode(bytes, sink);
  check(digested.decisions.empty(), "a digesting reading keeps no decision itself");
  check(sink.decisions == whole.decisions, "the sink takes exactly the decisions of the whole reading");
  digested.decisions = std::move(sink.decisions);
  check(digested == whole, "the rest of the state is the whole reading's");
  checkSnapshots(bytes, whole, "Europe/Berlin", sparefold::Weekday::monday);
  checkSnapshots(bytes, whole, "America/New_York", sparefold::Weekday::sunday);
  return 0;
}
