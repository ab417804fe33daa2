#pragma once

#include "sparefold/widgets/views/providers/LogADiffEntry.h"
#include "sparefold/widgets/views/providers/Timeline.h"
#include "sparefold/widgets/views/providers/WidgetRequest.h"

namespace sparefold::widgets {

// The launcher's answers: it shows no data, so it never reads the ledger and never asks again.
struct LogADiffProvider {
  [[nodiscard]] static LogADiffEntry placeholder(const WidgetRequest& request) { return {request.now}; }
  [[nodiscard]] static LogADiffEntry snapshot(const WidgetRequest& request) { return {request.now}; }
  [[nodiscard]] static Timeline<LogADiffEntry> timeline(const WidgetRequest& request) {
    return {{LogADiffEntry{request.now}}, ReloadPolicy::never()};
  }
};

}  // namespace sparefold::widgets
