#pragma once

#include <cairo.h>

#include <optional>
#include <vector>

#include "sparefold/documents/WidgetLedger.h"
#include "sparefold/plans/Plan.h"
#include "sparefold/presentation/art/ReceiptPicture.h"
#include "sparefold/widgets/views/faces/FaceEnvironment.h"
#include "sparefold/widgets/views/faces/WidgetFamily.h"
#include "sparefold/widgets/views/providers/ThisWeekEntry.h"

namespace sparefold::widgets {

// The This Week widget: this week's kept total with its receipt tiles, a count or countdown line and
// the first goal; a check-in while a planned spend waits for its answer; nothing but "Hidden" while
// the application is locked.
struct ThisWeekWidgetView {
  static constexpr std::string_view displayName = "Sparefold";
  static constexpr presentation::DynamicTypeSize typeSizeCap = presentation::DynamicTypeSize::xxLarge;

  // Which face the snapshot shows, in this order: locked, a check-in waiting, the week.
  enum class ContentState { hidden, checkIn, week };

  ThisWeekEntry entry;
  std::optional<WidgetFamily> familyOverride{};

  [[nodiscard]] static ContentState contentState(const documents::WidgetLedger::Snapshot& snapshot);
  // The pictures of the recent Diffs, each once, in order of first appearance: at most 3 on small
  // and 4 on medium.
  [[nodiscard]] static std::vector<presentation::ReceiptPicture> tiles(
      const documents::WidgetLedger::Snapshot& snapshot, WidgetFamily family);
  // The countdown row replaces the count line on medium when the user wants it, no check-in waits and
  // a planned spend is scheduled: that plan.
  [[nodiscard]] static const Plan* countdownPlan(const documents::WidgetLedger::Snapshot& snapshot,
                                                 WidgetFamily family);

  // Draws the face over the widget's bounds for its family.
  void draw(cairo_t* cr, const FaceEnvironment& environment) const;
};

}  // namespace sparefold::widgets
