// The helper in the user's language: its help, from the build tree's catalogues, while it still
// loads nothing but the C library.
#include <gtest/gtest.h>

#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/FinishedProgram.h"

namespace sparefold::notify {
namespace {

// A sanitizer's runtime, with the C++ runtime it needs, comes with every program of such a build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitizedBuild = true;
#elif defined(__has_feature)
// GCC defines the macro tested first; Clang answers through __has_feature instead.
constexpr bool sanitizedBuild = __has_feature(address_sanitizer);
#else
constexpr bool sanitizedBuild = false;
#endif

// The helper's help, run with `variables` set and no other chooser of the language.
std::string helperOutput(const std::vector<testing::FinishedProgram::Variable>& variables) {
  // gettext and setlocale put LANGUAGE, LC_ALL and LC_MESSAGES before LANG, so one of them left
  // over from the developer's shell would override the language under test. LOCPATH makes glibc
  // look in the tests' locales rather than the installed ones.
  std::vector<testing::FinishedProgram::Variable> changes{{"LANGUAGE", std::nullopt},
                                                          {"LC_ALL", std::nullopt},
                                                          {"LC_MESSAGES", std::nullopt},
                                                          {"LANG", std::nullopt},
                                                          {"LOCPATH", TEST_LOCALES}};
  // The caller's variables follow the entries above, so that a LANG given by a test has the last
  // word over the one that removes it.
  changes.insert(changes.end(), variables.begin(), variables.end());
  const testing::FinishedProgram helper = testing::FinishedProgram::run({HELPER_PROGRAM, "--help"}, changes);
  EXPECT_EQ(helper.status, 0) << helper.err;
  return helper.out;
}

TEST(HelperLanguage, TheHelpIsInTheUsersLanguage) {
  struct Case {
    const char* locale;
    std::vector<std::string> lines;
  };
  // The French lines hold U+202F, the narrow no-break space that French sets before a colon; an
  // ordinary space there would not match.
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
  // Settles first that this is the English help, as the comparison below would also hold for two
  // equally wrong outputs.
  ASSERT_TRUE(english.starts_with("usage: sparefold-notify [MODE] [OPTIONS]\n")) << english;
  EXPECT_EQ(helperOutput({{"LANG", "es_ES.UTF-8"}}), english);
}

TEST(HelperLanguage, SpeakingTheLanguageLoadsNothingButTheCLibrary) {
  if (sanitizedBuild) GTEST_SKIP() << "the sanitizers' runtimes are loaded by every program of this build";
  // With LD_TRACE_LOADED_OBJECTS set, glibc's loader lists the libraries and exits instead of
  // running the program, as ldd does, so this is a library list and no help text.
  const std::string loaded = helperOutput({{"LANG", "de_DE.UTF-8"}, {"LD_TRACE_LOADED_OBJECTS", "1"}});
  // Without this, an empty output would pass the loop below unnoticed.
  ASSERT_NE(loaded.find("libc.so"), std::string::npos) << loaded;
  std::vector<std::string> others;
  for (const auto& line : std::views::split(loaded, '\n')) {
    std::string library(line.begin(), line.end());
    // The newline at the end of the list leaves an empty last piece.
    if (library.empty()) continue;
    bool ofTheCLibrary = false;
    // The vdso comes from the kernel, and the loader and libm belong to glibc. A line for
    // libstdc++.so.6 holds none of these parts and is reported.
    for (const char* part : {"linux-vdso", "libc.so", "libm.so", "ld-linux"})
      ofTheCLibrary = ofTheCLibrary || library.find(part) != std::string::npos;
    if (!ofTheCLibrary) others.push_back(library);
  }
  EXPECT_EQ(others, std::vector<std::string>{}) << loaded;
}

}  // namespace
}  // namespace sparefold::notify
