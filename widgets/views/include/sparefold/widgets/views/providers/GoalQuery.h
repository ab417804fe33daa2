#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sparefold/widgets/views/providers/GoalEntity.h"
#include "sparefold/widgets/views/providers/WidgetRequest.h"

namespace sparefold::widgets {

// The goal picker's lists; each call reads the ledger afresh, and lists active goals only.
struct GoalQuery {
  // The active goals among `identifiers`, in the ledger's goal order whatever the identifiers' order.
  [[nodiscard]] static std::vector<GoalEntity> entities(const std::vector<std::string>& identifiers,
                                                        const WidgetRequest& request);
  [[nodiscard]] static std::vector<GoalEntity> suggestedEntities(const WidgetRequest& request);
  [[nodiscard]] static std::optional<GoalEntity> defaultResult(const WidgetRequest& request);

  // The same lists of a snapshot already read, for a caller answering several of them at once.
  [[nodiscard]] static std::vector<GoalEntity> entities(const std::vector<std::string>& identifiers,
                                                        const documents::WidgetLedger::Snapshot& snapshot);
  [[nodiscard]] static std::vector<GoalEntity> suggestedEntities(const documents::WidgetLedger::Snapshot& snapshot);
  [[nodiscard]] static std::optional<GoalEntity> defaultResult(const documents::WidgetLedger::Snapshot& snapshot);
};

}  // namespace sparefold::widgets
