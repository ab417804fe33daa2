#include "sparefold/presentation/links/WebsiteLink.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sparefold/presentation/links/FixedLinks.h"

namespace sparefold {
namespace {

using Medium = presentation::WebsiteLink::Medium;

TEST(WebsiteLink, MediumComesOnlyFromItsExactText) {
  struct Case {
    const char* text;
    std::optional<Medium> expected;
  };
  // Case, a trailing space and spelling all matter: "mac-app-store" gives Medium::macAppStore,
  // while the enumerator's own spelling "macAppStore" gives nothing.
  const Case cases[] = {
      {"iphone", Medium::iphone}, {"ipad", Medium::ipad},   {"mac-app-store", Medium::macAppStore},
      {"watch", Medium::watch},   {"share", Medium::share}, {"macAppStore", std::nullopt},
      {"IPhone", std::nullopt},   {"Share", std::nullopt},  {"MAC-APP-STORE", std::nullopt},
      {"", std::nullopt},         {"share ", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(presentation::WebsiteLink::medium(c.text), c.expected) << c.text;
  EXPECT_EQ(presentation::WebsiteLink::currentMedium(), Medium::iphone);
}

// What follows the website address; nothing when the link falls back to the bare address.
TEST(WebsiteLink, CarriesExactlyTheThreeAttributionItemsInOrder) {
  struct Case {
    const char* name;
    // Campaign and source are raw text and get escaped by their UTF-8 bytes: "é" becomes %C3%A9,
    // "/" becomes %2F, and a space becomes %20 rather than "+". The path may already hold escapes:
    // "%20" in it stays as it is, while "%zz" is no valid escape and yields no link.
    presentation::WebsiteLink::Attribution attribution;
    std::string expectedAfterAddress;
  };
  // The path follows the host directly, so text that does not start with "/" could alter the host,
  // user or port; ".example.com/x", "@example.com" and ":8080/x" therefore expect the bare
  // address. A query in the path is dropped, not merged: "/pricing?ref=old&utm_source=x" keeps
  // "/pricing" alone. The NUL case passes its length, 4, because a plain literal would end at the
  // NUL and test "/a" instead.
  const Case cases[] = {
      {"an empty path",
       {.campaign = "c", .path = "", .medium = Medium::share, .source = "s"},
       "?utm_source=s&utm_medium=share&utm_campaign=c"},
      {"a path",
       {.campaign = "spring", .path = "/blog/kyoto", .medium = Medium::macAppStore, .source = "widget"},
       "/blog/kyoto?utm_source=widget&utm_medium=mac-app-store&utm_campaign=spring"},
      {"a path whose query is replaced",
       {.campaign = "c", .path = "/pricing?ref=old&utm_source=x", .medium = Medium::iphone, .source = "s"},
       "/pricing?utm_source=s&utm_medium=iphone&utm_campaign=c"},
      {"a fragment is kept after the query",
       {.campaign = "c", .path = "/faq?x=1#sync", .medium = Medium::watch, .source = "s"},
       "/faq?utm_source=s&utm_medium=watch&utm_campaign=c#sync"},
      {"empty values keep their items",
       {.campaign = "", .path = "/", .medium = Medium::ipad, .source = ""},
       "/?utm_source=&utm_medium=ipad&utm_campaign="},
      {"values are escaped",
       {.campaign = "a b&c=d+e#f", .path = "", .medium = Medium::share, .source = "café/1"},
       "?utm_source=caf%C3%A9%2F1&utm_medium=share&utm_campaign=a%20b%26c%3Dd%2Be%23f"},
      {"an escaped path stays as written",
       {.campaign = "c", .path = "/a%20b", .medium = Medium::share, .source = "s"},
       "/a%20b?utm_source=s&utm_medium=share&utm_campaign=c"},
      {"a space in the path is escaped",
       {.campaign = "c", .path = "/a b", .medium = Medium::share, .source = "s"},
       "/a%20b?utm_source=s&utm_medium=share&utm_campaign=c"},
      {"a path that makes no link", {.campaign = "c", .path = "/%zz", .medium = Medium::share, .source = "s"}, ""},
      {"a path that would change the host",
       {.campaign = "c", .path = ".example.com/x", .medium = Medium::share, .source = "s"},
       ""},
      {"a path that would add a user",
       {.campaign = "c", .path = "@example.com", .medium = Medium::share, .source = "s"},
       ""},
      {"a path that would add a port",
       {.campaign = "c", .path = ":8080/x", .medium = Medium::share, .source = "s"},
       ""},
      {"a path that is a query",
       {.campaign = "c", .path = "?x=1", .medium = Medium::share, .source = "s"},
       "?utm_source=s&utm_medium=share&utm_campaign=c"},
      {"a path with a NUL",
       {.campaign = "c", .path = std::string_view("/a\0b", 4), .medium = Medium::share, .source = "s"},
       ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(presentation::WebsiteLink::url(c.attribution),
              std::string(presentation::WebsiteLink::websiteAddress()) + c.expectedAfterAddress)
        << c.name;
  }
}

TEST(WebsiteLink, SettingsAndShareText) {
  const std::string address(presentation::WebsiteLink::websiteAddress());
  ASSERT_TRUE(address.starts_with("https://"));
  // Paths such as "/blog/kyoto" bring their own slash, so one at the end of the address would be
  // doubled.
  EXPECT_FALSE(address.ends_with("/"));
  EXPECT_NE(std::string(presentation::WebsiteLink::appStoreReviewURL()).find("action=write-review"), std::string::npos);
  EXPECT_EQ(presentation::WebsiteLink::shareMessage(),
            "Sparefold gives you credit for the things you decide not to buy. Every skipped purchase adds up toward "
            "something you actually want. Get Sparefold for every device at " +
                address.substr(std::string("https://").size()));
}

TEST(FixedLinks, AreTheFourPlacesOfTheApplication) {
  EXPECT_EQ(FixedLinks::log, "sparefold://log");
  EXPECT_EQ(FixedLinks::week, "sparefold://week");
  EXPECT_EQ(FixedLinks::goals, "sparefold://goals");
  EXPECT_EQ(FixedLinks::feedback, "sparefold://feedback");
}

}  // namespace
}  // namespace sparefold
