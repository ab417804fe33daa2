#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/calendar/Instant.h"
#include "sparefold/documents/SharedContainer.h"
#include "sparefold/presentation/format/MoneyFormatter.h"
#include "sparefold/presentation/style/Appearance.h"
#include "sparefold/shell/Option.h"
#include "sparefold/widgets/views/faces/WidgetFamily.h"
#include "sparefold/widgets/views/providers/GoalWidgetIntent.h"
#include "sparefold/widgets/views/providers/WidgetKind.h"
#include "sparefold/widgets/views/providers/WidgetRequest.h"

namespace sparefold::widgets {

// One request to the widgets program, as its command line states it.
struct Invocation {
  enum class Command {
    help,
    version,
    kinds,
    placeholder,
    snapshot,
    timeline,
    goals,
    checkIn,
    logADiff,
    waybar,
    render,
    watch
  };

  Command command = Command::help;
  std::string helpTopic;                            // the command whose help was asked for; empty: the program's
  WidgetKind kind = WidgetKind::thisWeek;           // placeholder, snapshot, timeline, render, watch
  std::optional<std::string> goalID;                // --goal
  std::optional<std::vector<std::string>> ids;      // goals --ids
  bool gallery = false;                             // snapshot --gallery
  std::string planId;                               // action check-in
  documents::SharedContainer::Overrides overrides;  // --data-dir, --preferences
  std::optional<Instant> now;                       // --now; with --follow, where the clock starts
  bool follow = false;                              // waybar and timeline --follow: answer again on changes
  // render and watch:
  WidgetFamily family = WidgetFamily::small;           // --family
  std::optional<presentation::Appearance> appearance;  // --appearance; none: the desktop's
  double scale = 2;                                    // --scale, pixels per point
  std::filesystem::path output;                        // -o, --output

  // The largest --scale: the face renderer's own bound (a medium face at 8 pixels per point is
  // 2 912 × 1 360 pixels), checked where the faces are drawn.
  static constexpr double maximumScale = 8;

  // The request the arguments (without the program name) make, or the one-line reason they make none.
  [[nodiscard]] static std::expected<Invocation, std::string> parse(std::span<const std::string_view> arguments);

  // The program's option table, its help's option lines first.
  [[nodiscard]] static std::span<const shell::Option> options();

  // The providers' request it makes: at --now, else at the session's moment.
  [[nodiscard]] WidgetRequest request() const;
  // The configuration the desktop would pass: the goal picked by id (its name plays no part).
  [[nodiscard]] GoalWidgetIntent goalConfiguration() const;
  // Amounts in the currency the ledger is kept in (once sparefold has recorded one), the locale's way.
  [[nodiscard]] presentation::MoneyFormatter ledgerMoney() const;
};

// "2026-12-16T18:20:00Z", "2026-12-16T19:20:00+01:00" or Unix seconds ("1797445200", "1797445200.5").
[[nodiscard]] std::optional<Instant> parseInstant(std::string_view text);

}  // namespace sparefold::widgets
