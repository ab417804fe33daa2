#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "sparefold/host/reports/CommandOutput.h"
#include "sparefold/host/reports/ReportContext.h"

namespace sparefold::host {

// The reports as the `sparefold` program runs them: each takes the parsed options and gives the
// text to print and the exit status. `json` asks for the report's JSON form (one line) instead of the
// terminal table.
struct ReportCommand {
  struct HistoryOptions {
    std::int64_t weeks = 8;  // the newest weeks with Diffs to show, at least 1
    bool json = false;
    std::optional<std::filesystem::path> chart = std::nullopt;  // a ".png" or ".svg" to draw
  };
  struct YearOptions {
    std::optional<std::int64_t> year = std::nullopt;  // 1–9999; the current year when absent
    bool json = false;
    std::optional<std::filesystem::path> chart = std::nullopt;
  };

  [[nodiscard]] static CommandOutput summary(const ReportContext& context, bool json);
  [[nodiscard]] static CommandOutput week(const ReportContext& context, bool json);
  [[nodiscard]] static CommandOutput history(const ReportContext& context, const HistoryOptions& options);
  [[nodiscard]] static CommandOutput year(const ReportContext& context, const YearOptions& options);
  [[nodiscard]] static CommandOutput goals(const ReportContext& context, bool json);
  [[nodiscard]] static CommandOutput milestones(const ReportContext& context, bool json);
  // The view a "sparefold://" link leads to (HostLink), shown in the terminal.
  [[nodiscard]] static CommandOutput open(const ReportContext& context, std::string_view link);
};

}  // namespace sparefold::host
