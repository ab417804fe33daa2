#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sparefold/documents/DecisionSink.h"
#include "sparefold/documents/PersistedState.h"
#include "sparefold/json/Value.h"
#include "sparefold/json/Writer.h"
#include "sparefold/money/Money.h"

namespace sparefold::documents {

// Rewrites a state document in the form the desktop application writes it (the host form: instants as
// milliseconds since 1970, bare integer amounts, flat week fields) into the native form, so that one
// reader serves both. Only the records and keys the widgets use are carried: a state read through the
// rewrite has no reminder schedule, no recurring rules and no generated keys, and its plans have no
// kind, category, goal, recurrence, template or occurrence.
//
// The rewritten records keep their keys in the order the native reader asks for them; values copied
// from the host keep their JSON type, so a host value of the wrong type still fails its record there.
struct KotlinStateBridge {
  // The native form of a host-form document, or nothing when `bytes` are not recognised as one: not
  // JSON, not a non-empty object, "decisions" missing or not an array of objects, a decision that is
  // empty or lacks "occurredAtEpochMillis", or a top-level "trackingStartedAt" (a native document).
  [[nodiscard]] static std::optional<std::string> canonicalJSON(std::string_view bytes);
  // The same for a document already parsed.
  [[nodiscard]] static std::optional<std::string> canonicalJSON(const json::Value& document);

  // What canonicalJSON's document reads as in the native form, built straight from the parsed host
  // document rather than written out and parsed again: nothing when the document is not recognised or
  // one of its decisions cannot be read; goals and allocations, or plans, left empty when one of them
  // cannot be read.
  [[nodiscard]] static std::optional<PersistedState> state(const json::Value& document);
  // The same with the decisions handed to `decisions` as they are read instead of kept in the state,
  // so that a reader can digest a long ledger without holding it. When one cannot be read, those
  // before it have been handed over already and the result is nothing.
  [[nodiscard]] static std::optional<PersistedState> state(const json::Value& document, DecisionSink& decisions);

  // Whether `document` is recognised as the host form (canonicalJSON's rules).
  [[nodiscard]] static bool recognises(const json::Value& document);
  // The whole ledger of a host-form document, for the one program that writes the ledger and so must
  // carry every record or none: where `state` stands in or drops (a zero for an amount that is not a
  // whole number, 1970 for a timestamp that is not a number, no list for one that is not all records,
  // a list dropped for one record it cannot read), this fails, naming the first value it could not
  // carry (`goals[0]`, `decisions[2].diffCents`). Plans keep their kind, category, goal, recurrence and
  // occurrence keys, and the reminder schedule, recurring rules and generated keys are read in their
  // native forms. Keys of a record that the native record has no place for are not carried.
  [[nodiscard]] static std::expected<PersistedState, DecodeError> wholeState(const json::Value& document);

  // One host record, written as its native object. A value that is not an object converts as an empty one.
  static void decision(const json::Value& hostDecision, json::Writer& native);
  static void goal(const json::Value& hostGoal, json::Writer& native);
  static void plan(const json::Value& hostPlan, json::Writer& native);

  // A host amount: a number truncated toward zero, clamped to the bounds of a Money beyond them; zero
  // for nothing, null, a text, an array or an object.
  [[nodiscard]] static Money money(const std::optional<json::Value>& amount);

  // Each of `keys`, in their order, whose value in `host` is present and not null, written unchanged
  // under the same key. The rewrite never copies a key it also builds.
  static void copy(std::span<const std::string_view> keys, const json::Value& host, json::ObjectWriter& native);
};

}  // namespace sparefold::documents
