/*
 * Turns widget entries, timelines, goal lists and the status-bar line into JSON text. Public
 * methods first build small document structs, with instants already formatted in the calendar's
 * time zone, and then pass them to encoded, which picks a Codec specialization by type. Codecs
 * nest: a timeline writes its entries, an entry its snapshot, a snapshot its week. Amounts are
 * withheld from a hidden snapshot in two places, the snapshot's codec and the building of a goal
 * entry. A separate function lays finished JSON out over indented lines.
 */
#include "sparefold/widgets/cli/WidgetOutput.h"

#include <absl/time/time.h>

#include "sparefold/json/Writer.h"
#include "sparefold/translation/Text.h"
#include "sparefold/widgets/views/providers/SparefoldDesktopWidgetsBundle.h"

namespace sparefold {
namespace widgets {
namespace {

// The reload instant is held as text because a codec receives no calendar and so could not choose
// a time zone.
struct TimelineDocument {
  std::vector<WidgetOutput::EntryDocument> entries;
  std::optional<std::string> reloadAfter;  // none: never
};

struct RenderedDocument {
  std::string file;
  std::optional<std::string> reloadAfter;  // none: never
};

struct KindDocument {
  WidgetKind kind;
  std::string displayName;
  std::string description;
  SparefoldDesktopWidgetsBundle::Configuration configuration;
  std::vector<WidgetFamily> families;
  bool contentMarginsDisabled;
};

// Should encoding fail, the result is the text null, which is still valid JSON for the reader.
template <class T>
std::string encoded(const T& document) {
  // Every value written here has a JSON form; a failure would be a fault of this program.
  return json::encode(document).value_or("null");
}

}  // namespace
}  // namespace widgets

namespace json {

using namespace widgets;  // the answers this file writes, by their own names
namespace {

// {"after": TIME} or {"never": true}.
void encodeReloadPolicy(ObjectWriter& object, const std::optional<std::string>& after) {
  // Exactly one of the two keys is written, so a reader can tell the cases apart by the key alone.
  if (after) {
    object.field("reloadPolicy", std::map<std::string, std::string, std::less<>>{{"after", *after}});
  } else {
    object.field("reloadPolicy", std::map<std::string, bool, std::less<>>{{"never", true}});
  }
}

}  // namespace

// The specializations in this namespace must stand before the code that first needs them. The
// encoded template sits above them, but it is instantiated only by the calls further down.
template <>
struct Codec<PeriodTotal<WeekKey>> {
  static void encode(Writer& writer, const PeriodTotal<WeekKey>& week) {
    writer.object()
        .field("key", week.key)
        .field("diffCents", week.diffCents)
        .field("decisionCount", week.decisionCount)
        .field("byCategory", week.byCategory);
  }
};

template <>
struct Codec<documents::WidgetLedger::Snapshot> {
  static void encode(Writer& writer, const documents::WidgetLedger::Snapshot& snapshot) {
    // A locked application's snapshot carries nothing of the ledger, so no reader can print an amount.
    if (snapshot.isHidden) {
      // The ledger keys are left out altogether, so a reader has to look at isHidden before
      // expecting currentWeek or goals.
      writer.object()
          .field("textSize", snapshot.textSize)
          .field("showCountdown", snapshot.showCountdown)
          .field("isHidden", snapshot.isHidden);
      return;
    }
    writer.object()
        .field("currentWeek", snapshot.currentWeek)
        .field("textSize", snapshot.textSize)
        .field("waitingPlans", snapshot.waitingPlans)
        .field("nextScheduledPlan", snapshot.nextScheduledPlan)
        .field("showCountdown", snapshot.showCountdown)
        .field("isHidden", snapshot.isHidden)
        .field("goals", snapshot.goals)
        .field("recentDiffs", snapshot.recentDiffs);
  }
};

// One shape serves all three widget kinds; the document overloads leave empty what a kind does not
// have.
template <>
struct Codec<widgets::WidgetOutput::EntryDocument> {
  static void encode(Writer& writer, const widgets::WidgetOutput::EntryDocument& entry) {
    writer.object()
        .field("kind", entry.kind)
        .field("date", entry.date)
        .field("snapshot", entry.snapshot)
        .field("goalID", entry.goalID)
        .field("goal", entry.goal);
  }
};

template <>
struct Codec<widgets::TimelineDocument> {
  static void encode(Writer& writer, const widgets::TimelineDocument& timeline) {
    ObjectWriter object = writer.object();
    object.field("entries", timeline.entries);
    encodeReloadPolicy(object, timeline.reloadAfter);
  }
};

template <>
struct Codec<widgets::RenderedDocument> {
  static void encode(Writer& writer, const widgets::RenderedDocument& rendered) {
    ObjectWriter object = writer.object();
    object.field("file", rendered.file);
    encodeReloadPolicy(object, rendered.reloadAfter);
  }
};

template <>
struct Codec<widgets::KindDocument> {
  static void encode(Writer& writer, const widgets::KindDocument& widget) {
    writer.object()
        .field("kind", widget.kind)
        .field("displayName", widget.displayName)
        .field("description", widget.description)
        .field("configuration", widget.configuration)
        .field("families", widget.families)
        .field("contentMarginsDisabled", widget.contentMarginsDisabled);
  }
};

template <>
struct Codec<GoalEntity> {
  static void encode(Writer& writer, const GoalEntity& goal) {
    writer.object().field("id", goal.id).field("name", goal.name);
  }
};

template <>
struct Codec<widgets::WidgetOutput::GoalLists> {
  static void encode(Writer& writer, const widgets::WidgetOutput::GoalLists& lists) {
    writer.object().field("suggested", lists.suggested).field("default", lists.defaultResult).field("byId", lists.byId);
  }
};

template <>
struct Codec<widgets::WaybarLine> {
  static void encode(Writer& writer, const widgets::WaybarLine& line) {
    writer.object()
        .field("text", line.text)
        .field("tooltip", line.tooltip)
        .field("class", line.className)
        .field("percentage", std::int64_t{line.percentage});
  }
};

}  // namespace json

namespace widgets {

// Whole seconds with the zone's offset: 09:30:00.7 at two hours ahead of UTC ends in
// 09:30:00+02:00, the fraction being dropped.
std::string WidgetOutput::dateText(Instant instant) const {
  return absl::FormatTime(absl::RFC3339_sec, instant.toTime(), calendar_.timeZone);
}

// Names and descriptions are translated at each call, so they follow the language in force then.
// The bundle's order is kept.
std::string WidgetOutput::kinds() {
  std::vector<KindDocument> kinds;
  kinds.reserve(SparefoldDesktopWidgetsBundle::widgets.size());
  for (const SparefoldDesktopWidgetsBundle::Widget& widget : SparefoldDesktopWidgetsBundle::widgets) {
    kinds.push_back(KindDocument{
        widget.kind, translation::tr(widget.displayName), translation::tr(widget.description), widget.configuration,
        std::vector<WidgetFamily>(widget.families.begin(), widget.families.end()), widget.contentMarginsDisabled});
  }
  return encoded(std::map<std::string, std::vector<KindDocument>, std::less<>>{{"widgets", kinds}});
}

WidgetOutput::EntryDocument WidgetOutput::document(const ThisWeekEntry& entry) const {
  return EntryDocument{WidgetKind::thisWeek, dateText(entry.date), entry.snapshot, std::nullopt, std::nullopt};
}

// The goal is copied only when the snapshot is not hidden, since its codec would otherwise print
// amounts beside the emptied snapshot. The goalID is written either way, so a configured goal that
// cannot be shown still has its identifier in the answer.
WidgetOutput::EntryDocument WidgetOutput::document(const GoalWidgetEntry& entry) const {
  std::optional<Goal> shown;
  if (const Goal* goal = entry.goal(); goal && !entry.snapshot.isHidden) shown = *goal;
  return EntryDocument{WidgetKind::goal, dateText(entry.date), entry.snapshot, entry.goalID, std::move(shown)};
}

WidgetOutput::EntryDocument WidgetOutput::document(const LogADiffEntry& entry) const {
  return EntryDocument{WidgetKind::logADiff, dateText(entry.date), std::nullopt, std::nullopt, std::nullopt};
}

// Overload resolution on the entry type picks the matching document method, so another kind of
// entry needs its own overload. A policy without an instant leaves reloadAfter empty, which is
// written as never.
template <class Entry>
std::string WidgetOutput::timelineDocument(const Timeline<Entry>& timeline) const {
  TimelineDocument written;
  for (const Entry& entry : timeline.entries) written.entries.push_back(document(entry));
  if (timeline.policy.after) written.reloadAfter = dateText(*timeline.policy.after);
  return encoded(written);
}

std::string WidgetOutput::entry(const ThisWeekEntry& entry) const { return encoded(document(entry)); }
std::string WidgetOutput::entry(const GoalWidgetEntry& entry) const { return encoded(document(entry)); }
std::string WidgetOutput::entry(const LogADiffEntry& entry) const { return encoded(document(entry)); }
std::string WidgetOutput::timeline(const Timeline<ThisWeekEntry>& timeline) const { return timelineDocument(timeline); }
std::string WidgetOutput::timeline(const Timeline<GoalWidgetEntry>& timeline) const {
  return timelineDocument(timeline);
}
std::string WidgetOutput::timeline(const Timeline<LogADiffEntry>& timeline) const { return timelineDocument(timeline); }
std::string WidgetOutput::goals(const GoalLists& lists) { return encoded(lists); }
std::string WidgetOutput::waybar(const WaybarLine& line) { return encoded(line); }

std::string WidgetOutput::rendered(const std::filesystem::path& file, const ReloadPolicy& policy) const {
  RenderedDocument written{file.string(), std::nullopt};
  if (policy.after) written.reloadAfter = dateText(*policy.after);
  return encoded(written);
}

std::string WidgetOutput::handedOver(const std::string& link) {
  return encoded(std::map<std::string, std::string, std::less<>>{{"link", link}});
}

// Expects compact JSON, as existing whitespace would be copied along with the added breaks. The
// text {"a":[],"b":1} becomes four lines: the opening brace, "a": [] with its comma, "b": 1, and
// the closing brace, the middle two indented by two spaces.
std::string indented(std::string_view json) {
  std::string laidOut;
  laidOut.reserve(json.size() * 2);
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  const auto newLine = [&laidOut, &depth] { laidOut += '\n' + std::string(depth * 2, ' '); };
  const auto closerFollows = [json](std::size_t index) {
    return index + 1 < json.size() && (json[index + 1] == '}' || json[index + 1] == ']');
  };
  for (std::size_t index = 0; index < json.size(); ++index) {
    const char c = json[index];
    laidOut += c;
    if (inString) {
      // Uses the escaped flag of the previous character, so it must run before the flag is
      // updated. In a string ending with two backslashes and a quote, the second backslash clears
      // the flag and the quote ends the string.
      inString = escaped || c != '"';
      escaped = !escaped && c == '\\';
    } else if (c == '"') {
      inString = true;
    } else if (c == ':') {
      laidOut += ' ';
    } else if (c == ',') {
      newLine();
    } else if ((c == '{' || c == '[') && closerFollows(index)) {
      laidOut += json[++index];  // an empty object or list stays on its line
    } else if (c == '{' || c == '[') {
      ++depth;
      newLine();
    }
    // The break goes in before the closer is copied, so the closer lands at the outer depth. The
    // test runs after every branch because a value can end in a quote, a digit or an empty list;
    // depth is unsigned and must not drop below zero.
    if (!inString && depth > 0 && closerFollows(index)) {
      --depth;
      newLine();
    }
  }
  return laidOut;
}

}  // namespace widgets
}  // namespace sparefold
