#include "sparefold/documents/preferences/PreferencesSuite.h"

#include "sparefold/json/Parser.h"
#include "sparefold/platform/RegularFile.h"

namespace sparefold::documents {
namespace {

template <class T>
std::optional<T> ofType(const PreferencesSuite::Value* value) {
  if (value == nullptr || !std::holds_alternative<T>(*value)) return std::nullopt;
  return std::get<T>(*value);
}

}  // namespace

void PreferencesSuite::keep(std::string_view key, const json::Value& value) {
  using Kind = json::Value::Kind;
  switch (value.kind()) {
    case Kind::null: return;
    case Kind::boolean: values_.try_emplace(std::string(key), std::in_place_type<bool>, *value.boolean()); return;
    case Kind::number: values_.try_emplace(std::string(key), std::in_place_type<double>, *value.number()); return;
    case Kind::string: values_.try_emplace(std::string(key), std::in_place_type<std::string>, *value.string()); return;
    case Kind::array:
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

std::optional<PreferencesSuite> PreferencesSuite::load(const std::filesystem::path& file) {
  auto bytes = platform::readRegularFile(file);
  if (!bytes) return std::nullopt;
  return parse(*bytes);
}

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

void PreferencesSuite::set(std::string_view key, Value value) {
  values_.insert_or_assign(std::string(key), std::move(value));
}

}  // namespace sparefold::documents
