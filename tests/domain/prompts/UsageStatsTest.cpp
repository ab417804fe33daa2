/*
 * Fixes which usage events may be recorded, what their properties may hold and how free text is
 * cleaned. The catalogue maps each event to property specifications written as short texts;
 * PropertySpecification::parse reads such a text, and matches, refusal and isValid judge values
 * against them. crashContext and scrubTrace work from the other side: they filter and cut raw
 * input until it is fit to report, and a crash context must then pass isValid as part of an
 * app_error event. The remaining tests cover expiry, sessions, replies to a send and use from
 * several threads.
 */
#include "sparefold/prompts/UsageStats.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "sparefold/prompts/PropertySpecification.h"

namespace sparefold {
namespace {

using Properties = UsageStats::Properties;

// Counts pieces, not bytes: 64 times "é" is 128 bytes but 64 characters, a difference the length
// tests depend on.
std::string repeated(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t each = 0; each < times; ++each) text += piece;
  return text;
}

TEST(UsageStatsCatalogue, HoldsEveryEventAsWritten) {
  // Has to stay a reference. The last check of this test compares addresses, and a copy would have
  // one of its own.
  const auto& events = UsageStats::events();
  // Adding or removing an event means changing this number. The at calls below throw for an event
  // that has gone missing, which fails the test too.
  EXPECT_EQ(events.size(), 25U);
  EXPECT_TRUE(events.at("goal_created").empty());
  EXPECT_TRUE(events.at("first_diff_entered").empty());
  EXPECT_EQ(events.at("app_error").size(), 11U);
  EXPECT_EQ(events.at("intro_video").at("back5"), "int:0-120?");
  EXPECT_EQ(events.at("review_flow").at("via"), "enum:settings|menu_bar|tray");
  EXPECT_EQ(events.at("settings_row_tapped").at("row"),
            "enum:rate|share|send_feedback|visit_website|whats_new|language|welcome_guide|help_improve|reminders|"
            "weekly_recap|text_size|appearance|app_lock|sync|account|export|crash_reports|help|privacy|terms|other");
  // The shared text carries no question mark; the catalogue appends it, which makes install_source
  // optional on first_launch.
  EXPECT_EQ(events.at("first_launch").at("install_source"),
            std::string(UsageStats::installSourcePropertySpecification) + "?");
  EXPECT_EQ(&UsageStats::events(), &events) << "built once";
}

// Every property specification of the catalogue parses, and accepts exactly what it names: each name of an
// enumeration, the bounds of a range but nothing beyond them.
TEST(UsageStatsCatalogue, EveryPropertySpecificationParsesAndAcceptsWhatItNames) {
  for (const auto& [event, properties] : UsageStats::events()) {
    for (const auto& [property, text] : properties) {
      auto propertySpecification = PropertySpecification::parse(text);
      // ASSERT, because the lines below dereference the result and must not run when parsing
      // failed.
      ASSERT_TRUE(propertySpecification.has_value()) << event << "." << property << ": " << text;
      EXPECT_EQ(propertySpecification->isOptional(), text.ends_with("?")) << text;
      // The pointer leads into the parsed specification, so it may be used only while that object
      // lives, here until the end of the loop body.
      if (auto* names = std::get_if<PropertySpecification::OneOf>(&propertySpecification->kind())) {
        for (const std::string& name : names->names)
          EXPECT_TRUE(UsageStats::matches(text, name)) << text << " " << name;
        // Expects that no enumeration has both its first name and that same name with an x added;
        // such a pair would fail here although the catalogue is right.
        EXPECT_FALSE(UsageStats::matches(text, names->names.front() + "x")) << text;
      }
      if (auto* range = std::get_if<PropertySpecification::IntegerRange>(&propertySpecification->kind())) {
        // For "int:0-120?" this tries 0 and 120, which must match, then -1 and 121, which must
        // not. Adding 1 to the upper bound assumes that no range in the catalogue ends at
        // INT64_MAX, where the sum would overflow.
        EXPECT_TRUE(UsageStats::matches(text, std::to_string(range->lo))) << text;
        EXPECT_TRUE(UsageStats::matches(text, std::to_string(range->hi))) << text;
        EXPECT_FALSE(UsageStats::matches(text, std::to_string(range->lo - 1))) << text;
        EXPECT_FALSE(UsageStats::matches(text, std::to_string(range->hi + 1))) << text;
      }
    }
  }
}

TEST(UsageStatsCatalogue, ReadsPropertySpecificationsIntoTheirKinds) {
  using Rule = PropertySpecification;
  struct Case {
    const char* text;
    Rule::Kind kind;
    bool isOptional;
  };
  // The question mark sets only isOptional and is not part of the kind. Bounds may carry a plus
  // sign, and empty names between bars are dropped, so "enum:|a||b|" holds just a and b.
  const Case cases[] = {
      {"bool", Rule::Boolean{}, false},
      {"str?", Rule::Text{}, true},
      {"int:1-11", Rule::IntegerRange{.lo = 1, .hi = 11}, false},
      {"int:+0-+9?", Rule::IntegerRange{.lo = 0, .hi = 9}, true},
      {"int:0-9223372036854775807", Rule::IntegerRange{.lo = 0, .hi = INT64_MAX}, false},
      {"enum:store|direct?", Rule::OneOf{{"store", "direct"}}, true},
      {"enum:|a||b|", Rule::OneOf{{"a", "b"}}, false},
      {"enum:<5s|>5m", Rule::OneOf{{"<5s", ">5m"}}, false},
  };
  for (const Case& c : cases) {
    auto parsed = Rule::parse(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(parsed->kind(), c.kind) << c.text;
    EXPECT_EQ(parsed->isOptional(), c.isOptional) << c.text;
  }
}

// Texts the grammar does not describe, among them mutations of the catalogue's own, are refused and
// match no value at all.
TEST(UsageStatsCatalogue, RefusesPropertySpecificationsOutsideTheGrammar) {
  // A table of texts in columns, laid out by hand.
  // clang-format off
  const char* refused[] = {
      "",          "?",          "??",         "str??",       "Str",          "string",       " str",
      "str ",      "bool?x",     "boolean",    "enum",        "enum:",        "enum:|||",     "enum:?",
      "Enum:a|b",  "int:",       "int:1",      "int:1-",      "int:-1",       "int:-5-5",     "int:1-2-3",
      "int:1_11",  "int:a-b",    "int:1-1e3",  "int: 1-11",   "int:1-11 ",    "int:0x1-0x9",  "int:+-1-5",
      "int:0-9223372036854775808", "int:1–11",  "int:１-１１",  "number:1-11",  "int:1-11?x",
  };
  // clang-format on
  const char* values[] = {"", "1", "5", "a", "b", "true", "str", "enum", "-1", "1-11"};
  for (const char* text : refused) {
    EXPECT_FALSE(PropertySpecification::parse(text).has_value()) << '"' << text << '"';
    // matches takes the specification as text and has no error to return, so a text it cannot read
    // must let no value through, not even one that resembles the text, such as "str" or "1-11".
    for (const char* value : values) EXPECT_FALSE(UsageStats::matches(text, value)) << text << " " << value;
  }
}

// A text holds 1 to 64 characters and must be valid UTF-8. An integer may have a sign and leading
// zeros, so "007" and "-0" match, but spaces, decimals, exponents and digits of other scripts do
// not. A number too large for 64 bits is refused and does not wrap around into the range.
TEST(UsageStatsValues, MatchOnlyWhatTheGrammarDescribes) {
  struct Case {
    std::string propertySpecification;
    // The length limit counts what a reader sees as one character. The family emoji is five code
    // points and 18 bytes, so 64 of them take 1152 bytes and still match.
    std::string value;
    bool matches;
  };
  const Case cases[] = {
      {"bool", "true", true},
      {"bool", "false", true},
      {"bool", "TRUE", false},
      {"bool", "True", false},
      {"bool", "1", false},
      {"bool", "true ", false},
      {"str", "x", true},
      {"str", "", false},
      {"str", repeated("a", 64), true},
      {"str", repeated("a", 65), false},
      // Characters as the user sees them: an accented letter or a family emoji is one character.
      {"str", repeated("é", 64), true},
      {"str", repeated("e\u0301", 64), true},
      {"str", repeated("e\u0301", 65), false},
      {"str", repeated("\U0001F468\u200D\U0001F469\u200D\U0001F467", 64), true},
      {"str", repeated("日本", 32), true},
      {"str", "caf\xC3", false},
      {"str", "\xFF", false},
      {"int:1-11", "11", true},
      {"int:1-11", "12", false},
      {"int:1-11", "0", false},
      {"int:1-11", "x", false},
      {"int:0-86400", "+5", true},
      {"int:0-86400", "-0", true},
      {"int:0-86400", "007", true},
      {"int:0-86400", "-1", false},
      {"int:0-86400", "", false},
      {"int:0-86400", "+", false},
      {"int:0-86400", "+-5", false},
      {"int:0-86400", " 5", false},
      {"int:0-86400", "5 ", false},
      {"int:0-86400", "5.0", false},
      {"int:0-86400", "1e2", false},
      {"int:0-86400", "0x10", false},
      {"int:0-86400", "\u0665", false},  // Arabic-Indic five
      {"int:0-86400", "\uFF15", false},  // full-width five
      {"int:0-9223372036854775807", "9223372036854775807", true},
      {"int:0-9223372036854775807", "9223372036854775808", false},
      {"int:0-9223372036854775807", "99999999999999999999999", false},
      {"enum:a||b", "", false},
      {"enum:a||b", "b", true},
      {"enum:a|b", "A", false},
      {"enum:a|b", "a|b", false},
      {"enum:a|b?", "a", true},
      {"int:5-1", "3", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UsageStats::matches(c.propertySpecification, c.value), c.matches)
        << c.propertySpecification << " \"" << c.value << '"';
  }
}

// first_diff_entered has an empty entry in the catalogue, yet it accepts install_source and
// app_language. These two are therefore allowed by rules outside an event's own entry:
// app_language also on diff_logged, install_source not there but on first_diff_logged.
TEST(UsageStatsValidation, RefusesWithTheReason) {
  struct Case {
    const char* event;
    Properties props;
    std::optional<UsageEventRefusal> refusal;
  };
  using enum UsageEventRefusal;
  // Each refused row has a single fault, so the table does not settle which reason is given when
  // several apply. Event names are compared exactly, capitals included.
  const Case cases[] = {
      {"diff_logged", {{"kind", "skipped"}}, std::nullopt},
      {"diff_logged", {{"kind", "skip"}}, malformedValue},
      {"diff_logged", {}, missingRequiredProperty},
      {"diff_logged", {{"kind", "skipped"}, {"foo", "1"}}, propertyNotAllowed},
      {"diff_logged", {{"kind", "skipped"}, {"app_language", "de"}}, std::nullopt},
      {"diff_logged", {{"kind", "skipped"}, {"app_language", ""}}, malformedValue},
      {"diff_logged", {{"kind", "skipped"}, {"app_language", repeated("x", 65)}}, malformedValue},
      {"diff_logged", {{"kind", "skipped"}, {"install_source", "flatpak"}}, propertyNotAllowed},
      {"first_diff_logged", {{"kind", "not_sure"}, {"install_source", "flatpak"}}, std::nullopt},
      {"first_diff_logged", {{"kind", "not_sure"}, {"install_source", "sideload"}}, malformedValue},
      {"first_diff_entered", {{"install_source", "snap_store"}, {"app_language", "fr"}}, std::nullopt},
      {"first_launch", {{"install_source", "debug"}}, std::nullopt},
      {"first_launch", {{"install_source", "steam"}}, malformedValue},
      {"onboarding_left_app", {{"step", "11"}}, std::nullopt},
      {"onboarding_left_app", {{"step", "12"}}, malformedValue},
      {"onboarding_left_app", {{"step", "x"}}, malformedValue},
      {"onboarding_left_app", {{"step", "3"}, {"secs", "+5"}}, std::nullopt},
      {"onboarding_left_app", {{"step", "3"}, {"secs", "86401"}}, malformedValue},
      {"onboarding_left_app", {{"secs", "5"}}, missingRequiredProperty},
      {"notification_permission", {{"granted", "TRUE"}}, malformedValue},
      {"notification_permission", {{"granted", "true"}}, std::nullopt},
      {"button_tapped", {{"button", repeated("b", 64)}}, std::nullopt},
      {"button_tapped", {{"button", repeated("b", 65)}}, malformedValue},
      {"feedback_prompt", {{"step", "shown"}, {"before", "home"}, {"ask_number", "4"}}, malformedValue},
      {"feedback_prompt", {{"step", "shown"}, {"before", "home"}, {"ask_number", "3"}}, std::nullopt},
      {"goal_created", {}, std::nullopt},
      {"goal_created", {{"goal_name", "Holiday"}}, propertyNotAllowed},
      {"goal_deleted", {}, unknownEvent},
      {"Diff_Logged", {{"kind", "skipped"}}, unknownEvent},
      {"", {}, unknownEvent},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UsageStats::refusal(c.event, c.props), c.refusal) << c.event;
    // isValid must agree with refusal on every row, so a caller may use either one.
    EXPECT_EQ(UsageStats::isValid(c.event, c.props), !c.refusal.has_value()) << c.event;
  }
}

TEST(UsageStatsBuckets, Boundaries) {
  // A bucket includes its lower bound and excludes its upper one: 4999 ms is still "<5s" and 5000
  // ms is already "5-15s". Negative durations fall into the lowest bucket.
  const std::pair<std::int64_t, const char*> milliseconds[] = {
      {INT64_MIN, "<5s"}, {-1, "<5s"},       {0, "<5s"},      {4999, "<5s"},    {5000, "5-15s"}, {14999, "5-15s"},
      {15000, "15-60s"},  {59999, "15-60s"}, {60000, "1-5m"}, {299999, "1-5m"}, {300000, ">5m"}, {INT64_MAX, ">5m"}};
  for (auto [ms, bucket] : milliseconds) EXPECT_EQ(UsageStats::msBucket(ms), bucket) << ms;
  // Here the upper bound belongs to the bucket: 30 days is "8-30", and "30+" begins at 31.
  const std::pair<std::int64_t, const char*> days[] = {{INT64_MIN, "0"}, {-3, "0"},    {0, "0"},    {1, "1"},
                                                       {2, "2"},         {3, "3"},     {4, "4-7"},  {7, "4-7"},
                                                       {8, "8-30"},      {30, "8-30"}, {31, "30+"}, {INT64_MAX, "30+"}};
  for (auto [count, bucket] : days) EXPECT_EQ(UsageStats::daysBucket(count), bucket) << count;
  // The bucket names exist both in msBucket and in the catalogue's enumeration for ms_bucket. This
  // ties them together: a name changed in one place alone would get the event refused.
  for (auto [ms, bucket] : milliseconds) {
    EXPECT_TRUE(UsageStats::isValid("onboarding_completed", {{"ms_bucket", bucket}})) << bucket;
  }
}

TEST(UsageStatsCrashContext, KeepsOnlyCleanedContext) {
  // Crumbs may hold lower-case letters, digits and hyphens. Seven of them are two more than are
  // kept, so home and goals at the front fall away and the later home stays.
  const std::vector<std::string> sevenCrumbs = {"home", "goals", "history", "settings", "add-diff", "goal-2", "home"};
  struct Case {
    const char* label;
    UsageStats::CrashInputs inputs;
    Properties context;
  };
  // The crumbs text may have 64 characters, commas included. Lengths 24, 24 and 15 make 24 + 1 +
  // 24 + 1 + 15 = 65, so the oldest crumb goes and 40 characters remain; with 14 in place of 15
  // the text has exactly 64 and stays whole. Seconds since launch are limited to 0 through 30 ×
  // 86400 = 2592000.
  const Case cases[] = {
      {"nothing given", {}, {}},
      {"every field",
       {.build = "1.4.0 (212)",
        .screen = "history",
        .osBuild = "Debian 12 (6.1.0-18)",
        .language = "pt_BR",
        .sinceLaunchSeconds = 42,
        .crumbs = {"home", "history"}},
       {{"build", "1.4.0 (212)"},
        {"screen", "history"},
        {"os_build", "Debian 12 (6.1.0-18)"},
        {"display_lang", "pt_BR"},
        {"since_launch", "42"},
        {"crumbs", "home,history"}}},
      {"the last five crumbs of seven", {.crumbs = sevenCrumbs}, {{"crumbs", "history,settings,add-diff,goal-2,home"}}},
      {"crumbs with an underscore, capitals or too long are skipped",
       {.crumbs = {"add_diff", "Home", "", repeated("a", 25), repeated("b", 24), "goals"}},
       {{"crumbs", repeated("b", 24) + ",goals"}}},
      {"the oldest crumbs go until the text is under 65",
       {.crumbs = {repeated("a", 24), repeated("b", 24), repeated("c", 15)}},
       {{"crumbs", repeated("b", 24) + "," + repeated("c", 15)}}},
      {"64 characters of crumbs stay",
       {.crumbs = {repeated("a", 24), repeated("b", 24), repeated("c", 14)}},
       {{"crumbs", repeated("a", 24) + "," + repeated("b", 24) + "," + repeated("c", 14)}}},
      {"a screen name with a capital is left out", {.screen = "History"}, {}},
      {"a screen name over 24 characters is left out", {.screen = repeated("s", 25)}, {}},
      {"since launch below zero", {.sinceLaunchSeconds = -5}, {{"since_launch", "0"}}},
      {"since launch beyond 30 days", {.sinceLaunchSeconds = 3000000}, {{"since_launch", "2592000"}}},
      {"since launch at the extremes", {.sinceLaunchSeconds = INT64_MIN}, {{"since_launch", "0"}}},
      {"texts cleaned to nothing are left out", {.build = " ~~ ", .osBuild = "\t", .language = "中文"}, {}},
      {"version texts lose other characters and edge spaces",
       {.build = "  v2.0-beta+5 [Ünïcode] ", .language = " de-DE.UTF-8@euro "},
       {{"build", "v2.0-beta+5 ncode"}, {"display_lang", "de-DEUTF-8euro"}}},
      {"cut to their lengths",
       {.build = repeated("7", 70), .language = repeated("x", 20)},
       {{"build", repeated("7", 64)}, {"display_lang", repeated("x", 16)}}},
  };
  for (const Case& c : cases) {
    const Properties context = UsageStats::crashContext(c.inputs);
    EXPECT_EQ(context, c.context) << c.label;
    Properties event = context;
    // Adds the properties of the error itself. These five and the six possible context keys make
    // the eleven that the catalogue lists for app_error. insert does not overwrite a key that is
    // already there, so the cleaned context is what gets validated.
    event.insert({{"kind", "native"}, {"area", "widgets"}, {"code", "E1"}, {"sig", "abc"}, {"count", "1"}});
    EXPECT_TRUE(UsageStats::isValid("app_error", event)) << c.label;
  }
}

// Works on whole visible characters: an "a" followed by a combining accent is dropped together
// with its accent, not reduced to a plain "a".
TEST(UsageStatsPlain, KeepsAsciiLettersDigitsAndTheExtraCharacters) {
  struct Case {
    const char* text;
    const char* extra;
    std::int64_t max;
    const char* plain;
  };
  // Edge spaces are trimmed before the text is cut, and not again afterwards: " x y " becomes "x
  // y", and cutting that to two characters leaves "x " with its space. A limit of zero or less
  // gives an empty text.
  const Case cases[] = {
      {"  a b\t", " ", 10, "a b"},
      {"\t a-b_c \t", "-", 10, "a-bc"},
      {"ábc", "", 10, "bc"},
      {"a\u0301bc", "", 10, "bc"},   // an accent makes another character of the letter it follows
      {"Ａｂｃ１２３", "", 10, ""},  // full-width forms are not ASCII
      {"abcdef", "", 3, "abc"},
      {"abcdef", "", 0, ""},
      {"abcdef", "", -2, ""},
      {" x y ", " ", 2, "x "},
  };
  for (const Case& c : cases) EXPECT_EQ(UsageStats::plain(c.text, c.extra, c.max), c.plain) << c.text;
}

// What a trace must never carry once scrubbed: paths, links, e-mail addresses, memory addresses and
// numbers, in any script and with the characters that stand in for "/", "@" and "\".
TEST(UsageStatsScrubTrace, LeavesNoPathAddressOrNumber) {
  struct Case {
    const char* label;
    std::string trace;
    // Empty when nothing is left after scrubbing, also for an empty trace; an empty string is not
    // returned.
    std::optional<std::string> scrubbed;
  };
  // A word that holds a path, link or address goes as a whole, so "~/Documents/taxes.txt:12"
  // leaves no file name behind. Other words lose just the characters that are not kept: "render()"
  // becomes "render". Look-alike signs count as the ASCII sign they resemble, while look-alike
  // letters are simply dropped.
  const Case cases[] = {
      {"path, address and number among words", "alpha /usr/local/lib/libsecret.so beta 0x7ffee3 12345", "alpha beta"},
      {"e-mail address", "sync failed for alice.smith@example.com at login", "sync failed for at login"},
      {"link", "open https://example.com/u/alice?token=9 failed", "open failed"},
      {"relative path and home", "at ~/Documents/taxes.txt:12", "at"},
      {"Windows path", "in C:\\Users\\alice\\AppData crash", "in crash"},
      {"full-width at sign", "mail alice\uFF20example.com sent", "mail sent"},
      {"small at sign", "mail alice\uFE6Bexample.com sent", "mail sent"},
      {"full-width solidus", "read \uFF0Fhome\uFF0Falice\uFF0Fsecret.txt done", "read done"},
      {"division slash link", "open https:\u2215\u2215evil.example\u2215alice now", "open now"},
      {"fraction slash path", "at home\u2044alice\u2044notes end", "at end"},
      {"big solidus", "at home\u29F8alice end", "at end"},
      {"full-width reverse solidus", "in C:\uFF3CUsers\uFF3Calice end", "in end"},
      {"reverse solidus operator", "in C:\u29F5Users\u29F5alice end", "in end"},
      {"full-width hexadecimal address",
       "frame \uFF10\uFF58"
       "7ffee3 main",
       "frame main"},
      {"full-width zero with ASCII x", "frame \uFF10x7ffee3 main", "frame main"},
      {"Arabic-Indic digits", "code \u0661\u0662\u0663\u0664\u0665\u0666 end", "code end"},
      {"Devanagari digits", "code \u0967\u0968\u0969\u096A end", "code end"},
      {"full-width digits", "pin \uFF11\uFF12\uFF13\uFF14 end", "pin end"},
      {"digits of two scripts", "pin 12\u0663\u0664 end", "pin end"},
      {"a number split by single spaces", "card 4111 1111 1111 1111 end", "card end"},
      {"Han numerals", "room \u4E09\u56DB end", "room end"},
      {"vulgar fraction", "take \u00BD end", "take end"},
      {"non-Latin words leave nothing", "\u041E\u0448\u0438\u0431\u043A\u0430 \u0444\u0430\u0439\u043B\u0430",
       std::nullopt},
      {"Greek and Cyrillic look-alike letters are not ASCII", "\u0415rror in m\u0430in", "rror in min"},
      {"accents are dropped with their letters", "caf\u00E9 cafe\u0301 ok", "caf caf ok"},
      {"an ASCII percent is no slash", "at 100% load", "at 100 load"},
      {"line numbers beside a name stay", "Widget.swift:42 render()", "Widget.swift:42 render"},
      {"only what must go", "/tmp/x 0xdead 42 a@b", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(UsageStats::scrubTrace(c.trace), c.scrubbed) << c.label;
}

TEST(UsageStatsScrubTrace, LinesAndLengths) {
  struct Case {
    const char* label;
    std::string trace;
    std::optional<std::string> scrubbed;
  };
  std::string thirtyLines;
  for (int line = 1; line <= 30; ++line)
    thirtyLines += "frame" + std::string(1, static_cast<char>('a' + line % 26)) + "\n";
  // The hexadecimal escapes for vertical tab and form feed work here because h and i are not
  // hexadecimal digits; a letter from a to f right after them would be read as part of the escape.
  // A tab is dropped without separating words, so "a" and "b" join.
  const Case cases[] = {
      {"every kind of line break", "a\nb\rc\r\nd\u0085e\u2028f\u2029g\x0Bh\x0Ci", "a\nb\nc\nd\ne\nf\ng\nh\ni"},
      {"empty and emptied lines disappear", "\n\n  \none\n/x/y\n\r\ntwo\n", "one\ntwo"},
      {"ten lines at most", thirtyLines,
       "frameb\nframec\nframed\nframee\nframef\nframeg\nframeh\nframei\nframej\nframek"},
      {"words split at single spaces only", "a\tb  c", "ab c"},
      {"cut to 120 characters, then trimmed", repeated("x", 119) + " yz", repeated("x", 119)},
      {"cut to 120 characters", repeated("x", 130), repeated("x", 120)},
      {"leading spaces from dropped characters are trimmed", "\u00E9 abc", "abc"},
  };
  // Trimming follows the cut here, unlike in plain: 119 times x, a space and "yz" is cut after the
  // space, and the space is then removed, leaving 119 characters.
  for (const Case& c : cases) EXPECT_EQ(UsageStats::scrubTrace(c.trace), c.scrubbed) << c.label;
}

TEST(UsageStats, EventAgeSessionsAndReplies) {
  // An event expires once it is older than 7 × 86400 = 604800 seconds; at exactly that age it is
  // still kept. One dated after now, as when the clock was set back, is not expired.
  const Instant at{700000000};
  EXPECT_FALSE(UsageStats::isExpired(at, at + 604800));
  EXPECT_TRUE(UsageStats::isExpired(at, at + 604800.001));
  EXPECT_FALSE(UsageStats::isExpired(at, at + -5));
  // Without an earlier time a session is new. Otherwise a gap of 1800 seconds, half an hour, is
  // enough, and unlike the expiry this limit is inclusive.
  EXPECT_TRUE(UsageStats::startsNewSession(std::nullopt, at));
  EXPECT_FALSE(UsageStats::startsNewSession(at, at + 1799));
  EXPECT_TRUE(UsageStats::startsNewSession(at, at + 1800));

  using enum UsageStats::SendOutcome;
  // No status at all means that no reply came, and the events are kept. So they are for 429 and
  // for 500 through 599. Everything from 200 to 299 counts as sent, 401 stops sending until an
  // update, and the other codes tried here drop the events.
  const std::pair<std::optional<std::int64_t>, UsageStats::SendOutcome> replies[] = {
      {std::nullopt, keepAndRetry}, {200, sent},         {204, sent},         {299, sent}, {300, drop},
      {401, stopUntilUpdate},       {404, drop},         {429, keepAndRetry}, {499, drop}, {500, keepAndRetry},
      {503, keepAndRetry},          {599, keepAndRetry}, {600, drop},         {199, drop}, {-1, drop}};
  for (auto [status, outcome] : replies) {
    // A missing status is printed as 0 in a failure message; no row uses 0 as a real status.
    EXPECT_EQ(caseName(UsageStats::outcome(status)), caseName(outcome)) << status.value_or(0);
  }
}

// The catalogue, the confusable data and the character rules are shared by every thread that checks
// or scrubs events, and each thread's answers are the same as one thread's.
TEST(UsageStats, ThreadsCheckingAndScrubbingAtOnceAgree) {
  const std::string trace = "load alice\uFF20example.com \u2215home\u2215alice Widget.swift:42\nframe \u0661\u0662 ok";
  const Properties props = {{"kind", "skipped"}, {"app_language", "\u65E5\u672C\u8A9E"}};
  // One slot per thread, sized before the threads start. Each thread writes only to its own slot,
  // so the vector needs no lock and must not grow while they run.
  std::vector<std::optional<std::string>> scrubbed(4);
  // Counts in int rather than flags in bool: a vector of bool packs neighbouring elements into
  // shared storage, and writing them from several threads would be a data race.
  std::vector<int> valid(4, 0);
  {
    // A jthread joins when it is destroyed. The enclosing block ends before the results are read,
    // so every thread has finished by then.
    std::vector<std::jthread> threads;
    for (std::size_t index = 0; index < scrubbed.size(); ++index) {
      // The index is captured by value because the loop goes on changing its variable while the
      // threads run. The references are fine, since everything they name outlives the block.
      threads.emplace_back([&, index] {
        for (int round = 0; round < 200; ++round) {
          // Each round overwrites the result, so the check below sees the last of the 200. The
          // validity count adds up over all rounds and shows a single wrong answer.
          scrubbed[index] = UsageStats::scrubTrace(trace);
          valid[index] += UsageStats::isValid("diff_logged", props) ? 1 : 0;
        }
      });
    }
  }
  for (std::size_t index = 0; index < scrubbed.size(); ++index) {
    // The e-mail address and the path go although they use look-alike signs, and so does the
    // Arabic-Indic number. The 42 stays because it is attached to a name.
    EXPECT_EQ(scrubbed[index], "load Widget.swift:42\nframe ok") << index;
    EXPECT_EQ(valid[index], 200) << index;
  }
}

}  // namespace
}  // namespace sparefold
