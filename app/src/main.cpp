/*
 * Starts the application and returns its exit status, or a usage error when the argument list is
 * empty.
 */
#include <iostream>

#include "sparefold/app/SparefoldApplication.h"
#include "sparefold/shell/ExitStatus.h"
#include "sparefold/translation/Catalogue.h"
#include "sparefold/translation/Text.h"

int main(int argc, char** argv) {
  // Comes first so that even the message for an empty argument list can be translated.
  sparefold::translation::Catalogue::useUsersLanguage();
  // GApplication reads its own name from the first word.
  if (argc == 0) {
    std::cerr << sparefold::translation::tr("sparefold-app: started without its name") << '\n';
    return sparefold::shell::ExitStatus::usageError;
  }
  sparefold::app::SparefoldApplication application;
  return application.run(argc, argv);
}
