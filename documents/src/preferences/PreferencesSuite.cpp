/*
 * Reads a JSON object of preferences into typed values and rewrites such an object with changed
 * entries. Opening goes through load and parse to keep, which fills the values_ map that the
 * getters and set share. Rewriting leaves that map alone: it parses the stored text again and
 * copies across every value it does not replace.
 */
#include "sparefold/documents/preferences/PreferencesSuite.h"

#include <algorithm>

#include "sparefold/documents/preferences/PreferenceKeys.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "sparefold/platform/RegularFile.h"
#include "sparefold/translation/Text.h"

namespace sparefold::documents {
namespace {

// No conversion takes place: a stored number 1 asked for as a bool is absent, just like a missing
// key.
template <class T>
std::optional<T> ofType(const PreferencesSuite::Value* value) {
  if (value == nullptr || !std::holds_alternative<T>(*value)) return std::nullopt;
  return std::get<T>(*value);
}

void writeValue(json::Writer& writer, const PreferencesSuite::Value& value) {
  std::visit(
      [&](const auto& held) {
        using Held = std::decay_t<decltype(held)>;
        // Monostate marks an array or object whose content was not kept, so null is all that can
        // be written for it.
        if constexpr (std::is_same_v<Held, std::monostate>) {
          writer.null();
        } else if constexpr (std::is_same_v<Held, bool>) {
          writer.boolean(held);
        } else if constexpr (std::is_same_v<Held, double>) {
          writer.number(held);
        } else {
          writer.string(held);
        }
      },
      value);
}

// A key's value as written back: what the file held, or a new value.
struct WrittenValue {
  // Wins over value when set. Copying the JSON itself preserves arrays and objects, which Value
  // cannot hold. The address comes from the loop variable in rewritten, so it must be used within
  // that iteration.
  const json::Value* stored = nullptr;
  PreferencesSuite::Value value;
};

const PreferencesSuite::Entry* entryFor(std::span<const PreferencesSuite::Entry> entries, std::string_view key) {
  auto found = std::ranges::find(entries, key, &PreferencesSuite::Entry::first);
  return found == entries.end() ? nullptr : &*found;
}

}  // namespace
}  // namespace sparefold::documents

namespace sparefold::json {
template <>
struct Codec<documents::WrittenValue> {
  static void encode(Writer& writer, const documents::WrittenValue& value) {
    if (value.stored != nullptr) {
      writer.copy(*value.stored);
    } else {
      documents::writeValue(writer, value.value);
    }
  }
};
}  // namespace sparefold::json

namespace sparefold::documents {

// Opening a suite does not merge these in, so a key missing from the file still reads as absent.
std::vector<PreferencesSuite::Entry> PreferencesSuite::defaults() {
  return {
      {PreferenceKeys::textSizePreference, std::string("standard")},
      {PreferenceKeys::showCountdownPreference, true},
      {PreferenceKeys::lockEnabled, false},
      {PreferenceKeys::isLocked, false},
      {PreferenceKeys::hideWidgetAmounts, true},
  };
}

// Stored keys keep their order and new ones follow. With {"a":1,"b":true} stored and entries
// b=false, c=false, the result holds a=1, b=false, c=false; with keepStored, b stays true and only
// c is added. Errors are message fragments without a subject.
std::expected<std::string, std::string> PreferencesSuite::rewritten(std::string_view stored,
                                                                    std::span<const Entry> entries, bool keepStored) {
  json::Parser parser;
  auto document = parser.parse(stored);
  if (!document) return std::unexpected("is not a JSON object");
  auto fields = document->fields();
  if (!fields) return std::unexpected("is not a JSON object");
  json::Writer writer;
  {
    // The enclosing block ends this object writer's life before finish() consumes the underlying
    // writer.
    json::ObjectWriter object = writer.object();
    // A repeated key reads as its first appearance, so only that one is written back.
    std::vector<std::string_view> written;
    for (json::Field each : *fields) {
      if (std::ranges::find(written, each.key) != written.end()) continue;
      written.push_back(each.key);
      const Entry* replacement = keepStored ? nullptr : entryFor(entries, each.key);
      object.field(each.key, replacement ? WrittenValue{.stored = nullptr, .value = replacement->second}
                                         : WrittenValue{.stored = &each.value, .value = {}});
    }
    for (const auto& [key, value] : entries) {
      if (std::ranges::find(written, key) == written.end())
        object.field(key, WrittenValue{.stored = nullptr, .value = value});
    }
  }
  auto bytes = std::move(writer).finish();
  if (!bytes) return std::unexpected(translation::trf("cannot be written: {}", {bytes.error().description}));
  return std::move(*bytes);
}

// The first non-null appearance of a repeated key wins, because try_emplace leaves an existing
// entry alone. A null adds nothing, so contains() is false for a key that has only null.
void PreferencesSuite::keep(std::string_view key, const json::Value& value) {
  using Kind = json::Value::Kind;
  switch (value.kind()) {
    case Kind::null: return;
    case Kind::boolean: values_.try_emplace(std::string(key), std::in_place_type<bool>, *value.boolean()); return;
    case Kind::number: values_.try_emplace(std::string(key), std::in_place_type<double>, *value.number()); return;
    case Kind::string: values_.try_emplace(std::string(key), std::in_place_type<std::string>, *value.string()); return;
    case Kind::array:
    // The key counts as present, yet both typed getters return absent for it.
    case Kind::object: values_.try_emplace(std::string(key), std::in_place_type<std::monostate>); return;
  }
}

std::optional<PreferencesSuite> PreferencesSuite::parse(std::string_view bytes) {
  json::Parser parser;
  auto root = parser.parse(bytes);
  if (!root) return std::nullopt;
  auto fields = root->fields();
  if (!fields) return std::nullopt;
  PreferencesSuite suite;
  for (json::Field field : *fields) suite.keep(field.key, field.value);
  return suite;
}

// An unreadable file and one that holds no JSON object give the same absent result, which open
// relies on for its fallback.
std::optional<PreferencesSuite> PreferencesSuite::load(const std::filesystem::path& file) {
  auto bytes = platform::readRegularFile(file);
  if (!bytes) return std::nullopt;
  return parse(*bytes);
}

// The choice is between whole files, never key by key: a suite file holding {} still hides the
// standard file. When neither loads, the suite is empty.
PreferencesSuite PreferencesSuite::open(const std::filesystem::path& suiteFile,
                                        const std::filesystem::path& standardFile) {
  if (auto suite = load(suiteFile)) return std::move(*suite);
  return load(standardFile).value_or(PreferencesSuite{});
}

bool PreferencesSuite::contains(std::string_view key) const { return values_.contains(key); }

std::optional<bool> PreferencesSuite::boolean(std::string_view key) const {
  auto found = values_.find(key);
  return ofType<bool>(found == values_.end() ? nullptr : &found->second);
}

std::optional<std::string> PreferencesSuite::string(std::string_view key) const {
  auto found = values_.find(key);
  return ofType<std::string>(found == values_.end() ? nullptr : &found->second);
}

// Replaces any earlier value, even one of another type, and changes memory only.
void PreferencesSuite::set(std::string_view key, Value value) {
  values_.insert_or_assign(std::string(key), std::move(value));
}

}  // namespace sparefold::documents
