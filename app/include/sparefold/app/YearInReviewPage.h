#pragma once

#include <gtk/gtk.h>

#include "sparefold/app/YearInReviewModel.h"
#include "sparefold/presentation/format/MoneyFormatter.h"

namespace sparefold::app {

// The year in review as a window of its own over `parent`: the money kept large, the Diffs it took,
// the biggest of them, the goals reached and the year's weeks as bars. Escape closes it.
struct YearInReviewPage {
  static void open(GtkWindow* parent, const YearInReviewModel& year, const presentation::MoneyFormatter& money);
};

}  // namespace sparefold::app
