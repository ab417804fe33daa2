#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sparefold/notify/freedesktop/RecordedNotification.h"

namespace sparefold::notify {

// The file that keeps the helper's posted notifications between runs, as a JSON document
// {"notifications": [ … ]}, read as the documents are: a regular file of at most 1 MiB, nested no
// deeper than 32 brackets. A missing or unreadable file holds no entries; the next update sets an
// unreadable one aside ("notifications.json.unreadable-<seconds since 1970>") and starts anew.
class RecordFile {
 public:
  explicit RecordFile(std::filesystem::path path) : path_(std::move(path)) {}

  // "notifications.json" in the user's state folder ($XDG_STATE_HOME, else ~/.local/state),
  // under "sparefold".
  static std::filesystem::path defaultPath();

  const std::filesystem::path& path() const { return path_; }

  // The entries posted to `server`; entries of any other server instance have gone with it.
  std::vector<RecordedNotification> read(const std::optional<ServerInstance>& server) const;

  // Changes the entries posted to `server` and writes them back, dropping every other entry. Runs
  // under an exclusive lock, so that helpers running at the same time never lose each other's
  // changes, and replaces the file in one step, so that no reader ever sees half a file.
  void update(const std::optional<ServerInstance>& server,
              const std::function<void(std::vector<RecordedNotification>&)>& change) const;

  static std::string encode(const std::vector<RecordedNotification>& entries);
  // The entries of a record, or nothing when `text` is no record: no JSON, nested too deep, or no
  // object. Entries that lack a text identifier or a server id are skipped.
  static std::optional<std::vector<RecordedNotification>> decode(const std::string& text);

 private:
  // Every entry of the file (none when there is no file), or nothing when the file is unreadable.
  std::optional<std::vector<RecordedNotification>> readAll() const;

  std::filesystem::path path_;
};

}  // namespace sparefold::notify
