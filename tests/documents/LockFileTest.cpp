/*
 * Checks the lock file's JSON form in both directions. A lock is encoded to text, and that text is
 * read back in two ways, as the whole lock and as a status without the hash. The tables cover what
 * is written, then hand-made files with odd, missing or damaged content, for which both readings
 * must agree.
 */
#include "sparefold/documents/LockFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace sparefold {
namespace {

using documents::LockFile;

TEST(LockFile, WhatSparefoldWritesReadsBackTheSame) {
  struct Case {
    LockFile lock;
    std::string written;
  };
  // No hash and an empty hash are different locks: the first writes no hashBase64 key, the second
  // writes an empty string, and reading must keep them apart.
  const Case cases[] = {
      {LockFile{false, std::nullopt}, R"({"lockEnabled":false})"},
      {LockFile{true, "JGFyZ29uMmlkJHY9MTk="}, R"({"lockEnabled":true,"hashBase64":"JGFyZ29uMmlkJHY9MTk="})"},
      {LockFile{true, ""}, R"({"lockEnabled":true,"hashBase64":""})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.lock.encode(), c.written);
    EXPECT_EQ(LockFile::parse(c.written), c.lock) << c.written;
    EXPECT_EQ(LockFile::readStatus(c.written), c.lock.status()) << c.written;
  }
}

// sparefold reads the hash, the companions only whether there is one; both read the same files, and a
// file one of them refuses the other refuses too.
TEST(LockFile, TheStatusIsWhatTheWholeReadingSaysWithoutTheHash) {
  struct Case {
    std::string bytes;
    std::optional<LockFile> lock;  // none: refused
    bool locks = false;            // as a file that is read says
  };
  // A file locks when lockEnabled is true and a hash string is there, even an empty one. Null
  // counts as missing, the first of two equal keys wins, and a wrong type refuses the whole file.
  const Case cases[] = {
      {R"({"lockEnabled": true, "hashBase64": "c2VjcmV0"})", LockFile{true, "c2VjcmV0"}, true},
      {R"({"lockEnabled": true, "hashBase64": ""})", LockFile{true, ""}, true},
      {R"({"lockEnabled": true})", LockFile{true, std::nullopt}, false},
      {R"({"lockEnabled": true, "hashBase64": null})", LockFile{true, std::nullopt}, false},
      {R"({"lockEnabled": null, "hashBase64": "c2VjcmV0"})", LockFile{false, "c2VjcmV0"}, false},
      {R"({"hashBase64": "c2VjcmV0", "salt": 3})", LockFile{false, "c2VjcmV0"}, false},
      {R"({"lockEnabled": true, "lockEnabled": false, "hashBase64": "x"})", LockFile{true, "x"}, true},
      {"{}", LockFile{}, false},
      {"", std::nullopt},
      {"[true]", std::nullopt},
      {R"({"lockEnabled": "false"})", std::nullopt},
      {R"({"lockEnabled": false, "hashBase64": 12})", std::nullopt},
      {R"({"lockEnabled": true, "hashBa)", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<LockFile> lock = LockFile::parse(c.bytes);
    EXPECT_EQ(lock, c.lock) << c.bytes;
    std::optional<LockFile::Status> status = LockFile::readStatus(c.bytes);
    // The expected status comes from the lock just parsed, so this also requires both readings to
    // refuse the same bytes.
    EXPECT_EQ(status, lock ? std::optional(lock->status()) : std::nullopt) << c.bytes;
    if (status) {
      EXPECT_EQ(status->locks(), c.locks) << c.bytes;
    }
  }
}

}  // namespace
}  // namespace sparefold
