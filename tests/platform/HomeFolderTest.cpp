/*
 * Checks the choice between the home folder from the user database and the one from the
 * environment. Both values are passed in, so no real account or variable is read.
 */
#include "sparefold/platform/HomeFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace sparefold::platform {
namespace {

// The database's value is passed over if it is absent, empty or not valid UTF-8; the lone byte
// \xeb is a sequence cut short. With neither source the result is an empty string, not an error.
TEST(HomeFolder, TheUserDatabaseWinsUnlessItsHomeIsUnusable) {
  struct Case {
    const char* why;
    std::optional<std::string_view> database;
    std::optional<std::string_view> environment;
    const char* expected;
  };
  const Case cases[] = {
      {"the database's home", "/home/ana", "/var/app/sandbox", "/home/ana"},
      {"a UTF-8 home", "/home/zoë", "/var/app/sandbox", "/home/zoë"},
      {"no entry", std::nullopt, "/var/app/sandbox", "/var/app/sandbox"},
      {"an entry without a home", "", "/var/app/sandbox", "/var/app/sandbox"},
      {"a home that is not UTF-8", "/home/zo\xeb", "/var/app/sandbox", "/var/app/sandbox"},
      {"neither", std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(homeFrom(c.database, c.environment), c.expected) << c.why;
}

}  // namespace
}  // namespace sparefold::platform
