/*
 * Sorts the words of a command line into named options and positionals, judged against a table of
 * options. A word starting with two dashes is split at its first "=" and looked up by name, a dash
 * with one letter is looked up by alias, and other words are positionals. The caller's rules
 * decide on repeats, empty values and unknown names, and a breach ends parsing with a translated
 * message instead of a result.
 */
#include "sparefold/shell/Arguments.h"

#include <algorithm>

#include "sparefold/shell/Printable.h"
#include "sparefold/translation/Text.h"

namespace sparefold::shell {
namespace {

const Option* named(std::span<const Option> options, std::string_view name) {
  const auto found = std::ranges::find(options, name, &Option::name);
  return found == options.end() ? nullptr : &*found;
}

const Option* aliased(std::span<const Option> options, char alias) {
  const auto found = std::ranges::find(options, alias, &Option::alias);
  return found == options.end() ? nullptr : &*found;
}

// One option word as written: its name, and the value after "=" when there is one.
struct Written {
  std::string_view name;
  std::optional<std::string_view> value;
};

Written written(std::string_view word) {
  std::string_view name = word.substr(2);
  // "goal=a=b" splits at the first "=" into "goal" and "a=b". "goal=" has an empty value, which is
  // not the same as having none.
  const std::size_t equals = name.find('=');
  if (equals == std::string_view::npos) return {name, std::nullopt};
  return {name.substr(0, equals), name.substr(equals + 1)};
}

std::string dashed(std::string_view name) { return "--" + printable(name); }

using translation::trf;

}  // namespace

std::expected<Arguments, std::string> Arguments::parse(std::span<const std::string_view> words,
                                                       std::span<const Option> options, ParseRules rules) {
  Arguments parsed;
  for (std::size_t index = 0; index < words.size(); ++index) {
    const std::string_view word = words[index];
    if (word == "--") {
      // With passesOn the "--" itself is kept, so a later parse of the positionals stops there
      // too.
      parsed.positionals_.insert(parsed.positionals_.end(),
                                 words.begin() + static_cast<std::ptrdiff_t>(rules.passesOn ? index : index + 1),
                                 words.end());
      break;
    }
    const Option* option = nullptr;
    Written given;
    if (word.starts_with("--")) {
      given = written(word);
      option = named(options, given.name);
      if (option == nullptr && !rules.passesOn) {
        // TRANSLATORS: {} is the option as typed, such as --colour.
        return std::unexpected(trf("unknown option {}", {dashed(given.name)}));
      }
    } else if (word.size() == 2 && word[0] == '-' && word[1] != '\0') {
      // An unknown letter is no error: "-5" stays a positional. A NUL letter is kept out above, as
      // it would match the first option without an alias.
      option = aliased(options, word[1]);
    }
    if (option == nullptr) {
      parsed.positionals_.emplace_back(word);
      continue;
    }
    if (!rules.repeatsAllowed && parsed.has(option->name)) {
      // TRANSLATORS: {} is an option, such as --goal.
      return std::unexpected(trf("{} given twice", {dashed(option->name)}));
    }
    if (!option->takesValue && given.value) {
      // TRANSLATORS: {} is an option, such as --speak.
      return std::unexpected(trf("{} takes no value", {dashed(option->name)}));
    }
    std::string_view value;
    if (option->takesValue) {
      const bool missing = !given.value && index + 1 == words.size();
      // The next word is taken whatever it looks like: "--goal --speak" gives goal the value
      // "--speak". Stepping index past it keeps it from being read again.
      if (!missing) value = given.value ? *given.value : words[++index];
      if (missing || (value.empty() && !rules.emptyValuesAllowed)) {
        // TRANSLATORS: {} is an option, such as --goal.
        return std::unexpected(trf("{} needs a value", {dashed(option->name)}));
      }
    }
    // A flag is stored with an empty value, so value() returns "" for it and not nullopt.
    parsed.options_.insert_or_assign(std::string(option->name), std::string(value));
  }
  return parsed;
}

std::optional<std::string> Arguments::value(std::string_view option) const {
  const auto found = options_.find(option);
  if (found == options_.end()) return std::nullopt;
  return found->second;
}

Arguments::Request Arguments::request() const {
  // When both are given, version wins over help.
  if (has("version")) return Request::version;
  if (has("help")) return Request::help;
  return Request::work;
}

}  // namespace sparefold::shell
