#include "sparefold/documents/KeptKeys.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

#include "NativeFields.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"

namespace sparefold::documents {
namespace {

// A key the state reads, under the name its document gives it and the native field it becomes.
struct ReadKey {
  std::string_view name;
  std::string_view field;
};

constexpr std::array<ReadKey, 8> nativeKeys{{
    {"decisions", "decisions"},
    {"reminderSchedule", "reminderSchedule"},
    {"goals", "goals"},
    {"allocations", "allocations"},
    {"plans", "plans"},
    {"trackingStartedAt", "trackingStartedAt"},
    {"recurringRules", "recurringRules"},
    {"lastGeneratedKeys", "lastGeneratedKeys"},
}};

constexpr std::array<ReadKey, 8> hostKeys{{
    {"decisions", "decisions"},
    {"reminderSchedule", "reminderSchedule"},
    {"goals", "goals"},
    {"allocations", "allocations"},
    {"plans", "plans"},
    {"trackingStartedAtEpochMillis", "trackingStartedAt"},
    {"recurringRules", "recurringRules"},
    {"lastGeneratedKeys", "lastGeneratedKeys"},
}};

const ReadKey* readKey(std::span<const ReadKey> read, std::string_view name) {
  auto found = std::ranges::find(read, name, &ReadKey::name);
  return found == read.end() ? nullptr : &*found;
}

// Where the field `name` is written among the native fields, after the place before the first (0).
std::size_t placeOf(std::string_view name) {
  auto found = std::ranges::find(nativeKeys, name, &ReadKey::field);
  return found == nativeKeys.end() ? 0 : static_cast<std::size_t>(found - nativeKeys.begin()) + 1;
}

std::string copied(const json::Value& value) {
  json::Writer writer;
  writer.copy(value);
  return std::move(writer).finish().value_or("null");
}

}  // namespace

KeptKeys KeptKeys::ofNative(const json::Value& document) { return of(document, false); }

KeptKeys KeptKeys::ofHost(const json::Value& document) { return of(document, true); }

KeptKeys KeptKeys::of(const json::Value& document, bool hostForm) {
  const std::span<const ReadKey> read = hostForm ? std::span<const ReadKey>(hostKeys) : nativeKeys;
  KeptKeys kept;
  auto fields = document.fields();
  if (!fields) return kept;
  std::string after;
  for (json::Field each : *fields) {
    if (const ReadKey* known = readKey(read, each.key)) {
      after = known->field;
    } else if (std::ranges::find(kept.keys_, each.key, &Key::name) == kept.keys_.end()) {
      kept.keys_.push_back({.after = after, .name = std::string(each.key), .value = copied(each.value)});
    }
  }
  // In the order they are written, which a document read again gives back.
  std::ranges::stable_sort(kept.keys_, {}, [](const Key& key) { return placeOf(key.after); });
  return kept;
}

std::expected<std::string, EncodeError> KeptKeys::encode(const PersistedState& state) const {
  json::Writer writer;
  {
    json::ObjectWriter object = writer.object();
    json::Parser parser;
    nativefields::write(object, state, [&](std::string_view field) {
      for (const Key& each : keys_) {
        if (each.after != field) continue;
        // Read from the text it was copied to, which the copy wrote as valid JSON.
        if (auto value = parser.parse(each.value)) object.field(each.name, *value);
      }
    });
  }
  return std::move(writer).finish();
}

}  // namespace sparefold::documents
