#include "sparefold/host/PreferencesFile.h"

#include <algorithm>
#include <system_error>

#include "sparefold/documents/preferences/PreferenceKeys.h"
#include "sparefold/host/AtomicFile.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Value.h"
#include "sparefold/json/Writer.h"
#include "sparefold/platform/RegularFile.h"

namespace sparefold::host {
namespace {

void writeValue(json::Writer& writer, const documents::PreferencesSuite::Value& value) {
  std::visit(
      [&](const auto& held) {
        using Held = std::decay_t<decltype(held)>;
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
struct PreferenceValue {
  const json::Value* stored = nullptr;
  documents::PreferencesSuite::Value value;
};

const PreferencesFile::Entry* entryFor(const std::vector<PreferencesFile::Entry>& entries, std::string_view key) {
  auto found = std::ranges::find(entries, key, &PreferencesFile::Entry::first);
  return found == entries.end() ? nullptr : &*found;
}

}  // namespace

}  // namespace sparefold::host

namespace sparefold::json {

using namespace sparefold::host;  // the records this file reads and writes, by their own names
template <>
struct Codec<host::PreferenceValue> {
  static void encode(Writer& writer, const host::PreferenceValue& value) {
    if (value.stored != nullptr) {
      writer.copy(*value.stored);
    } else {
      writeValue(writer, value.value);
    }
  }
};
}  // namespace sparefold::json

namespace sparefold::host {

std::vector<PreferencesFile::Entry> PreferencesFile::defaults() {
  return {
      {documents::PreferenceKeys::textSizePreference, std::string("standard")},
      {documents::PreferenceKeys::showCountdownPreference, true},
      {documents::PreferenceKeys::lockEnabled, false},
      {documents::PreferenceKeys::isLocked, false},
      {documents::PreferenceKeys::hideWidgetAmounts, true},
  };
}

std::expected<void, CommandError> PreferencesFile::update(const std::filesystem::path& file,
                                                          const std::vector<Entry>& entries, bool keepStored) {
  std::string field = file.filename().string();
  std::error_code error;
  std::string stored = "{}";
  if (std::filesystem::exists(file, error)) {
    std::optional<std::string> bytes = platform::readRegularFile(file);
    if (!bytes) return std::unexpected(CommandError::input(field, "cannot be read; nothing was written"));
    stored = std::move(*bytes);
  }
  json::Parser parser;
  auto document = parser.parse(stored);
  std::optional<json::Fields> fields;
  if (document) {
    if (auto objectFields = document->fields()) fields = *objectFields;
  }
  if (!fields) return std::unexpected(CommandError::input(field, "is not a JSON object; nothing was written"));
  json::Writer writer;
  {
    json::ObjectWriter object = writer.object();
    std::vector<std::string_view> written;
    for (json::Field each : *fields) {
      if (std::ranges::find(written, each.key) != written.end()) continue;
      written.push_back(each.key);
      const Entry* replacement = keepStored ? nullptr : entryFor(entries, each.key);
      object.field(each.key, replacement ? PreferenceValue{.stored = nullptr, .value = replacement->second}
                                         : PreferenceValue{.stored = &each.value, .value = {}});
    }
    for (const auto& [key, value] : entries) {
      if (std::ranges::find(written, key) == written.end())
        object.field(key, PreferenceValue{.stored = nullptr, .value = value});
    }
  }
  auto bytes = std::move(writer).finish();
  if (!bytes) return std::unexpected(CommandError::input(field, "cannot be written: " + bytes.error().description));
  std::filesystem::create_directories(file.parent_path(), error);
  if (auto replaced = AtomicFile::write(file, *bytes); !replaced) {
    return std::unexpected(CommandError::input(field, replaced.error()));
  }
  return {};
}

}  // namespace sparefold::host
