#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/calendar/WeekKey.h"
#include "sparefold/documents/PersistedState.h"
#include "sparefold/documents/preferences/PreferencesSuite.h"
#include "sparefold/documents/preferences/TextSizePreference.h"
#include "sparefold/goals/Goal.h"
#include "sparefold/ledger/Decision.h"
#include "sparefold/plans/Plan.h"
#include "sparefold/totals/PeriodTotal.h"

namespace sparefold::documents {

// What every widget entry shows of the desktop ledger and the display preferences, digested once per
// request; the views only read it.
struct WidgetLedger {
  // Owns copies of everything in it: nothing refers back to the document.
  struct Snapshot {
    PeriodTotal<WeekKey> currentWeek;
    TextSizePreference textSize = TextSizePreference::standard;
    std::vector<Plan> waitingPlans = {};  // earliest check-in first
    std::optional<Plan> nextScheduledPlan = std::nullopt;
    bool showCountdown = true;
    bool isHidden = false;                   // the application is locked and its amounts must not show
    std::vector<Goal> goals = {};            // the active ones, in document order
    std::vector<Decision> recentDiffs = {};  // the three newest that are not deleted

    // The widget gallery's fixed samples, built once per process and copied out on every use; they
    // never read the document.
    [[nodiscard]] static Snapshot preview();
    [[nodiscard]] static Snapshot previewWithGoal();
    [[nodiscard]] static Snapshot previewWithTiles();

    friend bool operator==(const Snapshot&, const Snapshot&) = default;
  };

  // The session's calendar: its time zone and the first weekday of its LC_TIME locale (Sunday when the
  // locale gives none). The document's own week keys play no part in it.
  [[nodiscard]] static UserCalendar systemCalendar();

  // The snapshot of the state document in `from` and of the preferences in `defaults`, now, in the
  // session's calendar. Never fails: a document that cannot be read gives the empty ledger, while the
  // preferences are still read.
  [[nodiscard]] static Snapshot load(const std::filesystem::path& from, const PreferencesSuite& defaults);
  // The same at a given instant, so that a request can be answered reproducibly.
  [[nodiscard]] static Snapshot load(const std::filesystem::path& from, const PreferencesSuite& defaults, Instant now);
  // The same in a given calendar. The decisions are digested as they are read, never all held at once:
  // the snapshot equals snapshot(StateDocument::read(from), …) for every document.
  [[nodiscard]] static Snapshot load(const std::filesystem::path& from, const PreferencesSuite& defaults, Instant now,
                                     const UserCalendar& calendar);
  // The same for a document's bytes (StateDocument::decode's rules).
  [[nodiscard]] static Snapshot decode(std::string_view bytes, const PreferencesSuite& defaults, Instant now,
                                       const UserCalendar& calendar);

  // The digest of a state already read.
  [[nodiscard]] static Snapshot snapshot(PersistedState state, const PreferencesSuite& defaults, Instant now,
                                         const UserCalendar& calendar);
};

}  // namespace sparefold::documents
