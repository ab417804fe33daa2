// The helper in the user's language: its help, from the build tree's catalogues, while it still
// loads nothing but the C library.
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "sparefold/platform/Handles.h"

namespace sparefold::notify {
namespace {

// The helper's output, run with `variables` set and no other chooser of the language.
std::string helperOutput(const std::vector<std::pair<const char*, const char*>>& variables) {
  gchar** environment = g_get_environ();
  for (const char* chooser : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    environment = g_environ_unsetenv(environment, chooser);
  environment = g_environ_setenv(environment, "LOCPATH", TEST_LOCALES, TRUE);
  for (auto [name, value] : variables) environment = g_environ_setenv(environment, name, value, TRUE);
  platform::GStrvHandle ownedEnvironment(environment);
  std::string program = HELPER_PROGRAM;
  std::string help = "--help";
  char* argv[] = {program.data(), help.data(), nullptr};
  gchar* out = nullptr;
  gint waitStatus = 0;
  bool started = g_spawn_sync(nullptr, argv, environment, G_SPAWN_STDERR_TO_DEV_NULL, nullptr, nullptr, &out, nullptr,
                              &waitStatus, nullptr);
  platform::GTextHandle ownedOut(out);
  EXPECT_TRUE(started && WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0);
  return started ? out : "";
}

TEST(HelperLanguage, TheHelpIsInTheUsersLanguage) {
  struct Case {
    const char* locale;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"de_DE.UTF-8",
       {"Aufruf: sparefold-notify [MODUS] [OPTIONEN]\n",
        "  --clear        alle zugestellten Benachrichtigungen zurückziehen\n",
        "  (keiner)       8 s auf einen Klick auf eine Benachrichtigung warten\n", "Optionen von --post:\n",
        "Der Exit-Status ist immer 0.\n"}},
      {"fr_FR.UTF-8",
       {"usage\u202f: sparefold-notify [MODE] [OPTIONS]\n",
        "  --clear        retirer toutes les notifications remises\n",
        "  (aucun)        attendre 8 s un clic sur une notification\n", "Options de --post\u202f:\n",
        "Le code de sortie est toujours 0.\n"}},
  };
  for (const Case& each : cases) {
    const std::string help = helperOutput({{"LANG", each.locale}});
    for (const std::string& line : each.lines) EXPECT_NE(help.find(line), std::string::npos) << line << help;
  }
}

TEST(HelperLanguage, ALanguageWithoutACatalogueReadsTheEnglish) {
  const std::string english = helperOutput({});
  ASSERT_TRUE(english.starts_with("usage: sparefold-notify [MODE] [OPTIONS]\n")) << english;
  EXPECT_EQ(helperOutput({{"LANG", "es_ES.UTF-8"}}), english);
}

TEST(HelperLanguage, SpeakingTheLanguageLoadsNothingButTheCLibrary) {
  const std::string loaded = helperOutput({{"LANG", "de_DE.UTF-8"}, {"LD_TRACE_LOADED_OBJECTS", "1"}});
  ASSERT_NE(loaded.find("libc.so"), std::string::npos) << loaded;
  std::vector<std::string> others;
  for (const auto& line : std::views::split(loaded, '\n')) {
    std::string library(line.begin(), line.end());
    if (library.empty()) continue;
    bool ofTheCLibrary = false;
    for (const char* part : {"linux-vdso", "libc.so", "libm.so", "ld-linux"})
      ofTheCLibrary = ofTheCLibrary || library.find(part) != std::string::npos;
    if (!ofTheCLibrary) others.push_back(library);
  }
  EXPECT_EQ(others, std::vector<std::string>{}) << loaded;
}

}  // namespace
}  // namespace sparefold::notify
