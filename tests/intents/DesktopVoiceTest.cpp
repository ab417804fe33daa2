/*
 * Checks what DesktopVoice reads from its folder: the app lock in lock.json, the snapshot in
 * voice.json and the pictures in GoalPhotos. A test fills a VoiceFolder with files and asks the
 * voice object it hands out. The two documents fail in opposite directions: a lock file that
 * cannot be understood keeps the lock on, while a voice document that cannot be used gives no
 * snapshot at all.
 */
#include "sparefold/intents/DesktopVoice.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "sparefold/intents/GoalSiriCard.h"
#include "sparefold/platform/DrawHandles.h"
#include "tests/intents/RecordingDesktop.h"
#include "tests/intents/VoiceFolder.h"

namespace sparefold::intents {
namespace {

using testing::VoiceFolder;

// An absent or null hash leaves the lock off, but an empty string counts as a hash. A value of the
// wrong type makes the whole file unreadable and so locks, even where lockEnabled is false, as in
// the last case.
TEST(DesktopVoice, TheLockIsOnOnlyWhenEnabledWithAHashOrWhenTheFileCannotBeUnderstood) {
  struct Case {
    std::string name;
    std::optional<std::string> lockFile;  // none: no "lock.json"
    bool locked;
  };
  const Case cases[] = {
      {"no lock file", std::nullopt, false},
      {"enabled with a hash", R"({"lockEnabled": true, "hashBase64": "c2VjcmV0"})", true},
      {"enabled with an empty hash", R"({"lockEnabled": true, "hashBase64": ""})", true},
      {"enabled without a hash", R"({"lockEnabled": true})", false},
      {"enabled with a null hash", R"({"lockEnabled": true, "hashBase64": null})", false},
      {"disabled with a hash", R"({"lockEnabled": false, "hashBase64": "c2VjcmV0"})", false},
      {"a hash without the switch", R"({"hashBase64": "c2VjcmV0"})", false},
      {"an empty object", "{}", false},
      {"other keys beside", R"({"lockEnabled": true, "hashBase64": "x", "salt": 3})", true},
      {"an empty file", "", true},
      {"not JSON", "lockEnabled=true", true},
      {"cut short", R"({"lockEnabled": true, "hashBa)", true},
      {"an array", "[true]", true},
      {"the switch as text", R"({"lockEnabled": "false"})", true},
      {"the switch as a number", R"({"lockEnabled": 0, "hashBase64": "x"})", true},
      {"the hash as a number", R"({"lockEnabled": false, "hashBase64": 12})", true},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that no lock file is left over from the case before.
    VoiceFolder folder;
    folder.voiceDocument(testing::threeGoals);
    // No file and an empty file are different cases: the first means no lock, the second a file
    // that cannot be understood.
    if (c.lockFile) folder.lockFile(*c.lockFile);
    EXPECT_EQ(folder.voice().appLockIsOn(), c.locked) << c.name;
  }
}

TEST(DesktopVoice, ALockFileThatIsThereButCannotBeReadKeepsTheLockOn) {
  VoiceFolder folder;
  std::filesystem::create_directory(folder.path() / "lock.json");
  EXPECT_TRUE(folder.voice().appLockIsOn()) << "a folder in its place";

  VoiceFolder dangling;
  // A check that follows links would report no file here and turn the lock off. The link itself
  // has to count as a lock file that is there.
  std::filesystem::create_symlink(dangling.path() / "gone.json", dangling.path() / "lock.json");
  EXPECT_TRUE(dangling.voice().appLockIsOn()) << "a link to nothing";

  EXPECT_FALSE(DesktopVoice(folder.path() / "no such folder").appLockIsOn());
}

// The reading rules themselves are the document's own (tests/documents); here the folder's file goes
// through them.
TEST(DesktopVoice, TheVoiceDocumentInTheFolderIsUsableWholeOrNotAtAll) {
  using Goal = documents::VoiceDocument::Goal;
  VoiceFolder folder;
  folder.voiceDocument(testing::oneGoal);
  // The week is missing from this document and comes back as nullopt, so it is optional, unlike
  // the line of a goal below.
  EXPECT_EQ(folder.voice().loadSnapshot(),
            (documents::VoiceDocument{std::nullopt, {Goal{"bike", "Bike", "Your bike is 40% there."}}}));
  folder.voiceDocument(R"({"week": "W", "goals": [{"id": "a", "name": "A", "line": "L"}, {"id": "b", "name": "B"}]})");
  EXPECT_EQ(folder.voice().loadSnapshot(), std::nullopt) << "one goal without a line spoils all";
}

TEST(DesktopVoice, AMissingDocumentOrOneThatIsNotASmallFileIsNoSnapshot) {
  VoiceFolder folder;
  EXPECT_EQ(folder.voice().loadSnapshot(), std::nullopt);
  std::filesystem::create_directory(folder.path() / "voice.json");
  EXPECT_EQ(folder.voice().loadSnapshot(), std::nullopt) << "a folder in its place";

  VoiceFolder large;
  // Spaces after the object are still valid JSON, so the size alone, the document plus 4194304
  // bytes, is the reason for refusing it.
  large.voiceDocument(testing::oneGoal + std::string(std::size_t{4} << 20, ' '));
  EXPECT_EQ(large.voice().loadSnapshot(), std::nullopt) << "more than 4 MiB";
}

TEST(DesktopVoice, TheDefaultFolderIsInTheRealHomeWhateverTheSandboxSays) {
  // The value is copied into a string because setenv may invalidate the pointer from getenv. It is
  // put back at the end, as the environment is shared with the other tests of the process.
  std::string desktopData = std::getenv("XDG_DATA_HOME");
  setenv("XDG_DATA_HOME", "/sandbox/data", 1);
  std::filesystem::path folder = DesktopVoice::defaultFolder();
  EXPECT_TRUE(folder.string().ends_with("/.local/share/Sparefold/")) << folder;
  EXPECT_FALSE(folder.string().starts_with("/sandbox")) << folder;
  EXPECT_EQ(DesktopVoice().folder(), folder);
  setenv("XDG_DATA_HOME", desktopData.c_str(), 1);
}

// A photo of `width` × `height` pixels, left half red and right half blue, written as a PNG.
void writePhoto(const std::filesystem::path& path, int width, int height) {
  std::filesystem::create_directories(path.parent_path());
  platform::CairoSurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  platform::CairoHandle cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 1, 0, 0);
  cairo_paint(cr.get());
  cairo_set_source_rgb(cr.get(), 0, 0, 1);
  cairo_rectangle(cr.get(), width / 2.0, 0, width / 2.0, height);
  cairo_fill(cr.get());
  // A failing ASSERT leaves only this helper, not the test that called it.
  ASSERT_EQ(cairo_surface_write_to_png(surface.get(), path.c_str()), CAIRO_STATUS_SUCCESS);
}

// outside.png really exists one level above GoalPhotos, so a reference that climbed out of the
// folder would find a picture and fail the test.
TEST(DesktopVoice, APhotoIsLookedUpByItsFileNameInsideGoalPhotosOnly) {
  VoiceFolder folder;
  writePhoto(folder.path() / "GoalPhotos" / "bike.png", 1200, 800);
  writePhoto(folder.path() / "outside.png", 40, 40);
  writePhoto(folder.path() / "GoalPhotos" / "small.png", 90, 30);
  struct Case {
    std::optional<std::string> ref;
    std::optional<std::pair<int, int>> size;  // none: no photo
  };
  // 1200 by 800 is scaled by 600 / 1200 to 600 by 400. Only the last part of a reference is looked
  // up, so photos/ leaves an empty name, and the two dot entries name folders rather than
  // pictures.
  const Case cases[] = {
      {"bike.png", std::pair{600, 400}},                      // the longer side brought down to 600
      {"/Users/ana/Pictures/bike.png", std::pair{600, 400}},  // a full path: its file name only
      {"../outside.png", std::nullopt},                       // never outside the folder: "outside.png" there
      {"GoalPhotos/../../outside.png", std::nullopt},
      {"small.png", std::pair{90, 30}},  // never enlarged
      {"..", std::nullopt},
      {".", std::nullopt},
      {"photos/", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
      {"missing.png", std::nullopt},
  };
  for (const Case& c : cases) {
    auto photo = GoalSiriCard::photoOf(folder.voice(), c.ref);
    std::string name = c.ref.value_or("(none)");
    // Stops the test on a mismatch, so after the next line both the photo and the expected size
    // are known to be there.
    ASSERT_EQ(photo.has_value(), c.size.has_value()) << name;
    if (!photo) continue;
    EXPECT_EQ(cairo_image_surface_get_width(photo->get()), c.size->first) << name;
    EXPECT_EQ(cairo_image_surface_get_height(photo->get()), c.size->second) << name;
  }
}

TEST(DesktopVoice, APictureThatCannotBeDecodedIsNoPhoto) {
  VoiceFolder folder;
  // The file is found under its name and starts like a JPEG, so it is the decoding that has to
  // fail, and it must end in no photo rather than an error.
  folder.write("GoalPhotos/broken.jpg", "\xFF\xD8\xFF\xE0 not really a JPEG");
  EXPECT_FALSE(GoalSiriCard::photoOf(folder.voice(), "broken.jpg").has_value());
}

}  // namespace
}  // namespace sparefold::intents
