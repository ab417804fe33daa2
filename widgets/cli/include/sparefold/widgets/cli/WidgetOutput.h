#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/widgets/cli/WaybarLine.h"
#include "sparefold/widgets/views/providers/GoalEntity.h"
#include "sparefold/widgets/views/providers/GoalWidgetEntry.h"
#include "sparefold/widgets/views/providers/LogADiffEntry.h"
#include "sparefold/widgets/views/providers/ThisWeekEntry.h"
#include "sparefold/widgets/views/providers/Timeline.h"
#include "sparefold/widgets/views/providers/WidgetKind.h"

namespace sparefold::widgets {

// The program's JSON documents, one per answer. Their keys are stable: scripts, status bars and widget
// engines read them. Instants the program computes (entry dates, refresh instants) are RFC 3339 texts
// in the session's time zone; the ledger's records keep their stored form. Absent values are left out.
class WidgetOutput {
 public:
  explicit WidgetOutput(UserCalendar calendar) : calendar_(std::move(calendar)) {}

  [[nodiscard]] static std::string kinds();
  [[nodiscard]] std::string entry(const ThisWeekEntry& entry) const;
  [[nodiscard]] std::string entry(const GoalWidgetEntry& entry) const;
  [[nodiscard]] std::string entry(const LogADiffEntry& entry) const;
  [[nodiscard]] std::string timeline(const Timeline<ThisWeekEntry>& timeline) const;
  [[nodiscard]] std::string timeline(const Timeline<GoalWidgetEntry>& timeline) const;
  [[nodiscard]] std::string timeline(const Timeline<LogADiffEntry>& timeline) const;

  struct GoalLists {
    std::vector<GoalEntity> suggested;
    std::optional<GoalEntity> defaultResult;
    std::optional<std::vector<GoalEntity>> byId;  // only when identifiers were asked for
  };
  [[nodiscard]] static std::string goals(const GoalLists& lists);
  [[nodiscard]] static std::string waybar(const WaybarLine& line);
  [[nodiscard]] static std::string handedOver(const std::string& link);
  [[nodiscard]] std::string rendered(const std::filesystem::path& file, const ReloadPolicy& policy) const;

  // "2026-12-17T00:05:00+01:00".
  [[nodiscard]] std::string dateText(Instant instant) const;

  // One entry as written: the widget's kind, its date, and what it shows.
  struct EntryDocument {
    WidgetKind kind;
    std::string date;
    std::optional<documents::WidgetLedger::Snapshot> snapshot;
    std::optional<std::string> goalID;
    std::optional<Goal> goal;
  };

 private:
  [[nodiscard]] EntryDocument document(const ThisWeekEntry& entry) const;
  [[nodiscard]] EntryDocument document(const GoalWidgetEntry& entry) const;
  [[nodiscard]] EntryDocument document(const LogADiffEntry& entry) const;
  template <class Entry>
  [[nodiscard]] std::string timelineDocument(const Timeline<Entry>& timeline) const;

  UserCalendar calendar_;
};

// `json` laid out over lines with two-space indentation, for a person reading a terminal.
[[nodiscard]] std::string indented(std::string_view json);

}  // namespace sparefold::widgets
