// The three widget faces drawn from the snapshot of any state document, in both families: drawing
// never fails, and while the application is locked the faces hand no text but the lock's to pango.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "sparefold/documents/StateDocument.h"
#include "sparefold/platform/DrawnTextRecording.h"
#include "sparefold/widgets/views/faces/WidgetFaceRenderer.h"

namespace {

using namespace sparefold;
using sparefold::fuzz::check;

std::vector<std::string> drawnLines(const widgets::WidgetEntry& entry, widgets::WidgetFamily family) {
  static const presentation::MoneyFormatter dollars(icu::Locale("en_US"));
  platform::DrawnTextRecording recording;
  widgets::FaceRequest request{.entry = entry, .environment = {.family = family, .money = &dollars}, .scale = 1};
  check(widgets::WidgetFaceRenderer::draw(request, platform::PictureFormat::png).has_value(),
        "every face can be drawn");
  return recording.lines();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto calendar = UserCalendar::inZone("Europe/Berlin", Weekday::monday);
  if (!calendar) return 0;
  // Mid-December 2026 in Berlin: inside the seed documents' own weeks.
  Instant now{819028800.0};
  documents::WidgetLedger::Snapshot snapshot =
      documents::WidgetLedger::snapshot(documents::StateDocument::decode(bytes), {}, now, *calendar);
  for (bool hidden : {false, true}) {
    snapshot.isHidden = hidden;
    for (widgets::WidgetFamily family : allCases<widgets::WidgetFamily>) {
      std::vector<std::string> week = drawnLines(widgets::ThisWeekEntry{now, snapshot}, family);
      std::vector<std::string> goal = drawnLines(widgets::GoalWidgetEntry{now, snapshot, std::nullopt}, family);
      if (!hidden) continue;
      check(week == std::vector<std::string>{"Sparefold", "Hidden"}, "a locked This Week says only Hidden");
      check(goal.size() == 2 && goal[1] == "Hidden while Sparefold is locked.", "a locked Goal shows no amount");
    }
  }
  drawnLines(widgets::LogADiffEntry{now}, widgets::WidgetFamily::small);
  return 0;
}
