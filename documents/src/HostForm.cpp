/*
 * Tells whether a JSON document is in the host form and picks out what the bridge carries.
 * Recognition rests on the top-level keys and the decisions; goals, allocations or plans that are
 * not arrays of objects are left out without rejecting the document.
 */
#include "HostForm.h"

namespace sparefold::documents::hostform {
namespace {

// The host's instants count milliseconds from 1970; the native ones seconds from 2001.
constexpr double secondsFrom1970To2001 = 978307200;

// Each enumerator is the index of its name in the array below, so both must change together.
enum class DocumentKey { decisions, goals, allocations, plans, trackingStartedAtEpochMillis, trackingStartedAt };
constexpr std::array<std::string_view, 6> documentKeys{
    "decisions", "goals", "allocations", "plans", "trackingStartedAtEpochMillis", "trackingStartedAt",
};

}  // namespace

bool isPresent(const std::optional<Value>& value) { return value && value->kind() != Kind::null; }

std::optional<Value> member(const Value& object, std::string_view key) {
  auto fields = object.fields();
  if (!fields) return std::nullopt;
  for (json::Field field : *fields) {
    if (field.key == key) return field.value;
  }
  return std::nullopt;
}

Instant instantOf(const std::optional<Value>& milliseconds) {
  double since1970 = 0;
  if (milliseconds && milliseconds->kind() == Kind::number) since1970 = *milliseconds->number();
  // 978307200000 ms becomes 978307200 s and then 0, the native epoch; a missing value gives
  // -978307200.
  return Instant{since1970 / 1000 - secondsFrom1970To2001};
}

std::optional<Instant> optionalInstantOf(const std::optional<Value>& milliseconds) {
  if (!isPresent(milliseconds)) return std::nullopt;
  return instantOf(milliseconds);
}

std::optional<json::Elements> arrayOfObjects(const std::optional<Value>& value) {
  if (!value) return std::nullopt;
  auto elements = value->elements();
  if (!elements) return std::nullopt;
  // One element of another kind rejects the whole array, while an empty array passes.
  for (Value element : *elements) {
    if (element.kind() != Kind::object) return std::nullopt;
  }
  return *elements;
}

std::optional<Document> recognised(const Value& document) {
  auto fields = document.fields();
  if (!fields || fields->empty()) return std::nullopt;
  const Fields<DocumentKey, documentKeys.size()> host(document, documentKeys);
  if (host[DocumentKey::trackingStartedAt]) return std::nullopt;
  auto decisions = arrayOfObjects(host[DocumentKey::decisions]);
  if (!decisions) return std::nullopt;
  for (Value decision : *decisions) {
    // Only presence counts: a null timestamp passes here, and so does a document whose decisions
    // are empty.
    if (!member(decision, "occurredAtEpochMillis")) return std::nullopt;
  }
  const std::optional<Value>& trackingStartedAt = host[DocumentKey::trackingStartedAtEpochMillis];
  // Unlike optionalInstantOf, a start that is not a number gives nothing here, rather than 1970.
  return Document{.decisions = *decisions,
                  .goals = arrayOfObjects(host[DocumentKey::goals]),
                  .allocations = arrayOfObjects(host[DocumentKey::allocations]),
                  .plans = arrayOfObjects(host[DocumentKey::plans]),
                  .trackingStartedAt = trackingStartedAt && trackingStartedAt->kind() == Kind::number
                                           ? std::optional<Instant>(instantOf(trackingStartedAt))
                                           : std::nullopt};
}

}  // namespace sparefold::documents::hostform
