#include "sparefold/platform/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace sparefold::platform {
namespace {

class RegularFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("regular-file-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

TEST_F(RegularFileTest, ReadsAWholeFileThroughALink) {
  const std::string content(70000, 'x');
  std::ofstream(folder_ / "document") << content;
  std::filesystem::create_symlink(folder_ / "document", folder_ / "link");
  EXPECT_EQ(readRegularFile(folder_ / "document"), content);
  EXPECT_EQ(readRegularFile(folder_ / "link"), content);
  std::ofstream(folder_ / "empty").flush();
  EXPECT_EQ(readRegularFile(folder_ / "empty"), "");
}

TEST_F(RegularFileTest, RefusesWhatIsNotARegularFileWithoutWaiting) {
  ASSERT_EQ(mkfifo((folder_ / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(readRegularFile(folder_ / "fifo"), std::nullopt);
  EXPECT_EQ(readRegularFile(folder_), std::nullopt);
  EXPECT_EQ(readRegularFile("/dev/zero"), std::nullopt);
  EXPECT_EQ(readRegularFile(folder_ / "missing"), std::nullopt);
}

TEST_F(RegularFileTest, RefusesAFileBeyondTheBound) {
  std::ofstream(folder_ / "document") << "0123456789";
  EXPECT_EQ(readRegularFile(folder_ / "document", 10), "0123456789");
  EXPECT_EQ(readRegularFile(folder_ / "document", 9), std::nullopt);
}

// A parser that reads past the end of what it parses takes the text where it was read, so the room
// asked for must be there however the file was read: at its measured size, empty, or grown past its
// measured size (a file of the proc file system measures 0 bytes and holds more).
TEST_F(RegularFileTest, LeavesTheSpareCapacityAskedFor) {
  constexpr std::size_t spare = 64;
  const std::string content(70000, 'x');
  std::ofstream(folder_ / "document") << content;
  std::ofstream(folder_ / "empty").flush();
  struct Case {
    std::filesystem::path path;
    std::optional<std::string> content;
  };
  const Case cases[] = {{folder_ / "document", content}, {folder_ / "empty", ""}, {"/proc/self/status", std::nullopt}};
  for (const Case& c : cases) {
    auto read = readRegularFile(c.path, maxDocumentBytes, spare);
    ASSERT_TRUE(read.has_value()) << c.path;
    if (c.content) {
      EXPECT_EQ(*read, *c.content) << c.path;
    } else {
      EXPECT_NE(read->find("Name:"), std::string::npos) << c.path;
    }
    EXPECT_GE(read->capacity() - read->size(), spare) << c.path;
  }
}

}  // namespace
}  // namespace sparefold::platform
