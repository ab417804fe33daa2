#pragma once

#include <sys/types.h>

#include <array>
#include <ctime>
#include <expected>
#include <filesystem>
#include <future>
#include <optional>
#include <string>

#include "sparefold/app/LedgerPages.h"

namespace sparefold::app {

// The window's first reading of the ledger, begun on a thread of its own as soon as the process knows
// it is the session's first instance: a large ledger is then read while the toolkit starts, not after
// it. It stands only while the files it read are still the ones it read; otherwise the window reads
// afresh, so a change made meanwhile is never missed.
class FirstReading {
 public:
  [[nodiscard]] static FirstReading begin(std::filesystem::path folder);

  // The pages read, once the reading is done, if every file it read is still as it was; none when one
  // of them changed since it began.
  [[nodiscard]] std::optional<std::expected<LedgerPages, std::string>> take();

 private:
  // Which file stands at a name, and how it was last written; the same after an atomic replace only
  // if nothing was replaced.
  struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified = {};
    [[nodiscard]] static FileIdentity of(const std::filesystem::path& path);
    friend bool operator==(const FileIdentity& left, const FileIdentity& right) {
      return left.exists == right.exists && left.device == right.device && left.inode == right.inode &&
             left.size == right.size && left.modified.tv_sec == right.modified.tv_sec &&
             left.modified.tv_nsec == right.modified.tv_nsec;
    }
  };
  using Identities = std::array<FileIdentity, 3>;

  [[nodiscard]] static Identities identities(const std::filesystem::path& folder);

  std::filesystem::path folder_;
  Identities read_;
  std::future<std::expected<LedgerPages, std::string>> pages_;
};

}  // namespace sparefold::app
