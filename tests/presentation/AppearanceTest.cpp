#include "sparefold/presentation/style/Appearance.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace sparefold {
namespace {

// GSettings keeps its schemas and its back end for the process once it has looked them up, so each
// case runs in a child process of its own with its own environment.
constexpr const char* installedSchemas = "/usr/share/glib-2.0/schemas";

[[noreturn]] void exitWith(presentation::Appearance appearance) {
  std::exit(appearance == presentation::Appearance::dark ? 2 : 1);
}

TEST(DesktopAppearance, FollowsTheColourScheme) {
  if (!g_file_test((std::string(installedSchemas) + "/gschemas.compiled").c_str(), G_FILE_TEST_EXISTS)) {
    GTEST_SKIP() << "no compiled schemas in " << installedSchemas;
  }
  const struct {
    const char* colorScheme;
    presentation::Appearance appearance;
  } cases[] = {{"prefer-dark", presentation::Appearance::dark},
               {"prefer-light", presentation::Appearance::light},
               {"default", presentation::Appearance::light}};
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          setenv("GSETTINGS_SCHEMA_DIR", installedSchemas, 1);
          setenv("GSETTINGS_BACKEND", "memory", 1);
          GSettings* settings = g_settings_new("org.gnome.desktop.interface");
          g_settings_set_string(settings, "color-scheme", c.colorScheme);
          g_object_unref(settings);
          exitWith(presentation::desktopAppearance());
        },
        ::testing::ExitedWithCode(c.appearance == presentation::Appearance::dark ? 2 : 1), "")
        << c.colorScheme;
  }
}

// Without the schema, asking for it would abort the process; the lookup answers light instead.
TEST(DesktopAppearance, IsLightWhenTheDesktopHasNoSuchSetting) {
  EXPECT_EXIT(
      {
        setenv("GSETTINGS_SCHEMA_DIR", "/nonexistent", 1);
        setenv("XDG_DATA_DIRS", "/nonexistent", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        exitWith(presentation::desktopAppearance());
      },
      ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace sparefold
