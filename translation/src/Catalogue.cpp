#include "sparefold/translation/Catalogue.h"

#include <libintl.h>

#include <clocale>
#include <system_error>

namespace sparefold::translation {

namespace {

// The running program sits in <prefix>/bin, <prefix>/libexec/sparefold or a folder of the build
// tree, at most this many folders below the tree's root.
constexpr int deepestProgramFolder = 3;

}  // namespace

std::filesystem::path Catalogue::folder() {
  std::error_code error;
  std::filesystem::path above = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  if (error) return SPAREFOLD_LOCALE_FOLDER;
  for (int level = 0; level < deepestProgramFolder && above.has_relative_path(); ++level) {
    above = above.parent_path();
    std::filesystem::path candidate = above / "share" / "locale";
    if (std::filesystem::is_directory(candidate, error)) return candidate;
  }
  return SPAREFOLD_LOCALE_FOLDER;
}

void Catalogue::useUsersLanguage() {
  std::setlocale(LC_MESSAGES, "");
  ::bindtextdomain(domain, folder().c_str());
  // The catalogues are UTF-8 and so is everything the programs print and draw, whatever LC_CTYPE says.
  ::bind_textdomain_codeset(domain, "UTF-8");
}

}  // namespace sparefold::translation
