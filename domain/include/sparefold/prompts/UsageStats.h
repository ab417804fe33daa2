#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/calendar/Instant.h"
#include "sparefold/json/CaseNames.h"
#include "sparefold/prompts/UsageEventRefusal.h"

namespace sparefold {

// What the application may report to its statistics service: the catalogue of events and their
// properties, the check an event passes before it is queued, the helpers that turn raw values into
// coarse buckets or scrubbed text, the event age and session rules, and what a reply means. Queueing,
// batching and the transport are the caller's.
struct UsageStats {
  // Property name → value, as an event carries them.
  using Properties = std::map<std::string, std::string, std::less<>>;
  // Property name → property specification text, for one event.
  using PropertyTable = std::map<std::string, std::string, std::less<>>;

  // What to do with a batch once the service has answered (or not).
  enum class SendOutcome { sent, keepAndRetry, stopUntilUpdate, drop };

  // The inputs of `crashContext`, as the crash handler gathers them; each may be missing.
  struct CrashInputs {
    std::optional<std::string> build = std::nullopt;
    std::optional<std::string> screen = std::nullopt;
    std::optional<std::string> osBuild = std::nullopt;
    std::optional<std::string> language = std::nullopt;
    std::optional<std::int64_t> sinceLaunchSeconds = std::nullopt;
    std::vector<std::string> crumbs = {};  // the screens last visited, oldest first
  };

  static constexpr std::string_view globalLanguageKey = "app_language";
  static constexpr std::string_view installSourceKey = "install_source";
  static constexpr std::string_view installSourcePropertySpecification =
      "enum:app_store|testflight|google_play|microsoft_store|mac_app_store|snap_store|flatpak|appimage|direct|debug";
  static constexpr std::array<std::string_view, 4> firstTimeEvents{"first_launch", "onboarding_completed",
                                                                   "first_diff_entered", "first_diff_logged"};
  // The properties the sender writes as numbers; validation does not use them.
  static constexpr std::array<std::string_view, 9> intProps{"step", "count",      "secs",    "length",      "back5",
                                                            "fwd5", "ask_number", "watched", "since_launch"};

  static constexpr std::int64_t maxBatch = 20;
  static constexpr std::int64_t maxBatchBytes = 7000;
  static constexpr std::int64_t maxEventAgeDays = 7;
  static constexpr std::int64_t sessionIdleSeconds = 1800;

  // Event name → the property specifications of its properties, as the catalogue writes them. Built on first
  // use (once, whichever thread comes first) and never changed.
  static const std::map<std::string, PropertyTable, std::less<>>& events();

  // Why `props` may not be sent as `event`, or absent when it may: the event must be in the catalogue,
  // every property its own or a global one, every required property present and every value accepted
  // by its property specification.
  [[nodiscard]] static std::optional<UsageEventRefusal> refusal(std::string_view event, const Properties& props);
  [[nodiscard]] static bool isValid(std::string_view event, const Properties& props);

  [[nodiscard]] static std::string_view msBucket(std::int64_t milliseconds);
  [[nodiscard]] static std::string_view daysBucket(std::int64_t days);

  // The optional context properties of "app_error", each present only when there is something left
  // of it once cleaned.
  [[nodiscard]] static Properties crashContext(const CrashInputs& inputs);
  // A crash trace with paths, addresses, e-mail addresses, numbers and anything outside a small ASCII
  // set removed: at most 10 lines of at most 120 characters, or absent when nothing is left.
  [[nodiscard]] static std::optional<std::string> scrubTrace(std::string_view trace);

  // The event is older than `maxEventAgeDays` and is no longer sent.
  [[nodiscard]] static bool isExpired(Instant eventAt, Instant now);
  [[nodiscard]] static bool startsNewSession(std::optional<Instant> lastActiveAt, Instant now);
  // `status` is the reply's HTTP status code, absent when no reply came.
  [[nodiscard]] static SendOutcome outcome(std::optional<std::int64_t> status);

  // `value` is accepted by the property specification text `propertySpecification` (a trailing "?" is ignored); no
  // value matches a text the grammar does not describe.
  [[nodiscard]] static bool matches(std::string_view propertySpecification, std::string_view value);
  // The characters of `text` that are ASCII letters, ASCII digits or in `extra`, with spaces and tabs
  // trimmed at both ends, cut to `max` characters.
  [[nodiscard]] static std::string plain(std::string_view text, std::string_view extra, std::int64_t max);
  // 1 to 24 characters, each a lowercase ASCII letter, an ASCII digit or "-".
  [[nodiscard]] static bool isScreenName(std::string_view name);
};

template <>
struct CaseNames<UsageStats::SendOutcome> {
  static constexpr std::string_view typeName = "UsageStats.SendOutcome";
  static constexpr std::array<CaseName<UsageStats::SendOutcome>, 4> cases{{
      {UsageStats::SendOutcome::sent, "sent"},
      {UsageStats::SendOutcome::keepAndRetry, "keepAndRetry"},
      {UsageStats::SendOutcome::stopUntilUpdate, "stopUntilUpdate"},
      {UsageStats::SendOutcome::drop, "drop"},
  }};
};

}  // namespace sparefold
