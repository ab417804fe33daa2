/*
 * Runs Arguments::parse over lists of words with one shared option table and checks either what
 * was read or the error text. The helper read() flattens a parse result into plain containers, so
 * a case can state its whole outcome as one value. The request cases skip that helper and ask the
 * parsed result directly what the line amounts to. The words carry no program name; the first one
 * is already an argument.
 */
#include "sparefold/shell/Arguments.h"

#include <gtest/gtest.h>

#include <map>

namespace sparefold::shell {
namespace {

// An entry takes a value unless it says otherwise, as "label" and "output" do here. read() walks
// this same table, so an option added here shows up in its results without further change.
const Option table[] = {
    {.name = "label"}, {.name = "output", .alias = 'o'}, {.name = "banked", .takesValue = false}, helpOption(),
    versionOption(),
};

using Rules = ParseRules;

// What a line was read into, or the one line that refused it.
struct Read {
  // Kept in the order of the line. Under passesOn they also hold the unknown options and
  // everything from "--" on.
  std::vector<std::string> positionals;
  // Keyed by the full name even when the alias was used: "-o face.png" is stored under "output". A
  // flag that was given maps to an empty string, just as "--label=" does; an option that was not
  // given has no entry.
  std::map<std::string, std::string> options;
};

// With the default rules a repeated or unknown option is refused and an empty value is accepted.
std::expected<Read, std::string> read(std::vector<std::string_view> words, Rules rules = {}) {
  auto parsed = Arguments::parse(words, table, rules);
  if (!parsed) return std::unexpected(parsed.error());
  Read result{parsed->positionals(), {}};
  for (const Option& option : table) {
    if (parsed->has(option.name)) result.options[std::string(option.name)] = parsed->value(option.name).value();
  }
  return result;
}

TEST(ArgumentsParse, ReadsEveryFormAndRefusesWithOneLine) {
  struct Case {
    const char* what;
    std::vector<std::string_view> words;
    Rules rules;
    std::expected<Read, std::string> read;
  };
  // An option that needs a value takes the next word whatever it looks like, so "--label --banked"
  // sets the label and leaves the flag unset. An alias matches as a whole word: "-oo" is a
  // positional. Errors use the full name, also when the alias was typed. With passesOn, the line
  // "log --colour red --label a -- --banked" loses just "--label a"; the "--" stays, whereas the
  // default rules drop it.
  const Case cases[] = {
      {"value after a space", {"5", "--label", "coffee"}, {}, Read{{"5"}, {{"label", "coffee"}}}},
      {"value after =, which may hold =", {"--label=a=b"}, {}, Read{{}, {{"label", "a=b"}}}},
      {"empty value after =", {"--label="}, {}, Read{{}, {{"label", ""}}}},
      {"value that looks like an option", {"--label", "--banked"}, {}, Read{{}, {{"label", "--banked"}}}},
      {"flag", {"--banked", "x"}, {}, Read{{"x"}, {{"banked", ""}}}},
      {"alias with its value", {"-o", "face.png"}, {}, Read{{}, {{"output", "face.png"}}}},
      {"alias of a flag", {"-h"}, {}, Read{{}, {{"help", ""}}}},
      {"a dash and a letter that is no alias", {"-x", "-", "-oo"}, {}, Read{{"-x", "-", "-oo"}, {}}},
      {"-- ends the options", {"--", "--label", "-o", "--"}, {}, Read{{"--label", "-o", "--"}, {}}},
      {"options anywhere",
       {"a", "--banked", "b", "--label", "c", "d"},
       {},
       Read{{"a", "b", "d"}, {{"banked", ""}, {"label", "c"}}}},
      {"unknown option", {"--colour", "red"}, {}, std::unexpected("unknown option --colour")},
      {"unknown option with a value after =", {"--colour=red"}, {}, std::unexpected("unknown option --colour")},
      {"unknown option made printable", {"--a\nb"}, {}, std::unexpected("unknown option --a\\x0ab")},
      {"missing value", {"--label"}, {}, std::unexpected("--label needs a value")},
      {"missing value of an alias", {"x", "-o"}, {}, std::unexpected("--output needs a value")},
      {"flag given a value", {"--banked=yes"}, {}, std::unexpected("--banked takes no value")},
      {"given twice", {"--label", "a", "--label", "b"}, {}, std::unexpected("--label given twice")},
      {"given twice, once by alias", {"--output=a", "-o", "b"}, {}, std::unexpected("--output given twice")},
      {"flag given twice", {"--banked", "--banked"}, {}, std::unexpected("--banked given twice")},
      {"repeats allowed: the last counts",
       {"--label", "a", "--label", "b", "--banked", "--banked"},
       {.repeatsAllowed = true},
       Read{{}, {{"banked", ""}, {"label", "b"}}}},
      {"empty value refused", {"--label", ""}, {.emptyValuesAllowed = false}, std::unexpected("--label needs a value")},
      {"empty value after = refused",
       {"--label="},
       {.emptyValuesAllowed = false},
       std::unexpected("--label needs a value")},
      {"passed on: unknown options and -- with the rest stay in place",
       {"log", "--colour", "red", "--label", "a", "--", "--banked"},
       {.passesOn = true},
       Read{{"log", "--colour", "red", "--", "--banked"}, {{"label", "a"}}}},
      {"passed on: a known option's errors still count",
       {"log", "--label"},
       {.passesOn = true},
       std::unexpected("--label needs a value")},
  };
  for (const Case& c : cases) {
    auto got = read(c.words, c.rules);
    // Both sides must agree on success before either is opened, since reading the value of an
    // expected that holds an error is undefined behaviour. The ASSERT therefore ends the test at
    // the first mismatch.
    ASSERT_EQ(got.has_value(), c.read.has_value()) << c.what << ": " << (got ? "read" : got.error());
    if (got) {
      EXPECT_EQ(got->positionals, c.read->positionals) << c.what;
      EXPECT_EQ(got->options, c.read->options) << c.what;
    } else {
      EXPECT_EQ(got.error(), c.read.error()) << c.what;
    }
  }
}

TEST(ArgumentsRequest, TheVersionWinsOverTheHelp) {
  struct Case {
    std::vector<std::string_view> words;
    Arguments::Request request;
  };
  // The order of the words does not matter to the version: it wins although "--help" comes first.
  // Behind "--" the same word is a positional, so the line is ordinary work.
  const Case cases[] = {
      {{"log"}, Arguments::Request::work},
      {{"log", "--help"}, Arguments::Request::help},
      {{"-h"}, Arguments::Request::help},
      {{"--help", "--version"}, Arguments::Request::version},
      {{"--", "--version"}, Arguments::Request::work},
  };
  for (const Case& c : cases) {
    auto parsed = Arguments::parse(c.words, table);
    // The streamed error() is evaluated only when the assertion fails, which is when there is an
    // error to read.
    ASSERT_TRUE(parsed.has_value()) << parsed.error();
    EXPECT_EQ(parsed->request(), c.request) << testing::PrintToString(c.words);
  }
}

}  // namespace
}  // namespace sparefold::shell
