/*
 * Reads a JSON object from a file into a map from key to value, which the typed getters then look
 * up. Opening tries the suite's file, then the standard file, and ends with an empty suite when
 * neither yields an object. `set` changes the map alone, not the file it came from.
 */
#include "sparefold/widgets/state/PreferencesSuite.h"

#include "sparefold/json/Parser.h"
#include "sparefold/platform/RegularFile.h"

namespace sparefold {
namespace {

// The value a stored JSON value keeps; nothing for null.
std::optional<PreferencesSuite::Value> storedValue(const json::Value& value) {
  using Kind = json::Value::Kind;
  switch (value.kind()) {
    case Kind::null: return std::nullopt;
    case Kind::boolean: return PreferencesSuite::Value(*value.boolean());
    case Kind::number: return PreferencesSuite::Value(*value.number());
    case Kind::string: return PreferencesSuite::Value(std::string(*value.string()));
    // The contents are dropped, but the default `Value` still gets an entry, so `contains` is true
    // for the key, unlike for a null.
    case Kind::array:
    case Kind::object: return PreferencesSuite::Value();
  }
  return std::nullopt;
}

template <class T>
std::optional<T> ofType(const PreferencesSuite::Value* value) {
  // Null stands for a missing key. Nothing is converted: a stored text "true" gives `boolean`
  // nothing.
  if (value == nullptr || !std::holds_alternative<T>(*value)) return std::nullopt;
  return std::get<T>(*value);
}

}  // namespace

std::optional<PreferencesSuite> PreferencesSuite::parse(std::string_view bytes) {
  json::Parser parser;
  auto root = parser.parse(bytes);
  if (!root) return std::nullopt;
  auto fields = root->fields();
  if (!fields) return std::nullopt;
  PreferencesSuite suite;
  for (json::Field field : *fields) {
    if (suite.values_.contains(field.key)) continue;  // a repeated key reads as its first appearance
    if (auto value = storedValue(field.value)) suite.values_.emplace(field.key, std::move(*value));
  }
  return suite;
}

std::optional<PreferencesSuite> PreferencesSuite::load(const std::filesystem::path& file) {
  auto bytes = platform::readRegularFile(file);
  if (!bytes) return std::nullopt;
  return parse(*bytes);
}

PreferencesSuite PreferencesSuite::open(const std::filesystem::path& suiteFile,
                                        const std::filesystem::path& standardFile) {
  // The two files are never merged. A suite file holding just `{}` loads as an empty suite and
  // still wins; the standard file is read only when this one cannot be read or parsed, or its root
  // is no object.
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

void PreferencesSuite::set(std::string_view key, Value value) { values_.insert_or_assign(std::string(key), std::move(value)); }

}  // namespace sparefold
