#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sparefold::json {
class Value;
}  // namespace sparefold::json

namespace sparefold::documents {

// A preferences suite: the keys and values of one JSON object file, each value keeping its JSON type,
// so that a reader asking for a boolean finds a text as "not a boolean" and takes its default.
class PreferencesSuite {
 public:
  // Arrays and objects, which no preference is stored as, are kept as "another type" (monostate).
  // A null is no value: the key reads as never stored.
  using Value = std::variant<std::monostate, bool, double, std::string>;
  // A key to write and its value.
  using Entry = std::pair<std::string_view, Value>;

  // An empty suite: every key reads as never stored.
  PreferencesSuite() = default;

  // The suite a file's bytes hold, or nothing when they are not a JSON object.
  [[nodiscard]] static std::optional<PreferencesSuite> parse(std::string_view bytes);
  // The suite in `file`, or nothing when it cannot be opened: missing, not a regular file, too large
  // or not a JSON object.
  [[nodiscard]] static std::optional<PreferencesSuite> load(const std::filesystem::path& file);
  // The suite in `suiteFile`; when that cannot be opened, the program's standard preferences in
  // `standardFile`; when neither can, an empty suite.
  [[nodiscard]] static PreferencesSuite open(const std::filesystem::path& suiteFile,
                                             const std::filesystem::path& standardFile);

  // What a new suite holds: the display and lock keys with the values the widgets take when they are
  // missing.
  [[nodiscard]] static std::vector<Entry> defaults();
  // The bytes of the suite `stored` with each entry set (with `keepStored`, only those it does not hold
  // yet), every other key kept as it was written, in its place; or why not, when `stored` is not a JSON
  // object.
  [[nodiscard]] static std::expected<std::string, std::string> rewritten(std::string_view stored,
                                                                         std::span<const Entry> entries,
                                                                         bool keepStored);

  [[nodiscard]] bool contains(std::string_view key) const;
  // The value under `key` when it is stored with that type; nothing when it is missing or of another type.
  [[nodiscard]] std::optional<bool> boolean(std::string_view key) const;
  [[nodiscard]] std::optional<std::string> string(std::string_view key) const;

  void set(std::string_view key, Value value);

  friend bool operator==(const PreferencesSuite&, const PreferencesSuite&) = default;

 private:
  // Keeps `value` under `key` unless the key is kept already: a repeated key reads as its first
  // appearance. A null is not kept.
  void keep(std::string_view key, const json::Value& value);

  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace sparefold::documents
