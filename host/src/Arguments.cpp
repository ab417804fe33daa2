#include "sparefold/host/Arguments.h"

#include <algorithm>

namespace sparefold::host {
namespace {

const AcceptedOption* find(std::span<const AcceptedOption> accepted, std::string_view name) {
  auto found = std::ranges::find(accepted, name, &AcceptedOption::name);
  return found == accepted.end() ? nullptr : &*found;
}

}  // namespace

std::expected<Arguments, CommandError> Arguments::parse(std::span<const std::string> words,
                                                        std::span<const AcceptedOption> accepted) {
  Arguments parsed;
  bool optionsEnded = false;
  for (std::size_t index = 0; index < words.size(); ++index) {
    std::string_view word = words[index];
    if (optionsEnded || !word.starts_with("--") || word.size() == 2) {
      if (word == "--" && !optionsEnded) {
        optionsEnded = true;
        continue;
      }
      parsed.positionals_.emplace_back(word);
      continue;
    }
    std::string_view name = word.substr(2);
    std::optional<std::string> inlineValue;
    if (auto equals = name.find('='); equals != std::string_view::npos) {
      inlineValue = std::string(name.substr(equals + 1));
      name = name.substr(0, equals);
    }
    const AcceptedOption* option = find(accepted, name);
    if (option == nullptr) return std::unexpected(CommandError::usage("unknown option --" + std::string(name)));
    if (parsed.options_.contains(name))
      return std::unexpected(CommandError::usage("--" + std::string(name) + " given twice"));
    if (!option->takesValue && inlineValue) {
      return std::unexpected(CommandError::usage("--" + std::string(name) + " takes no value"));
    }
    std::string value;
    if (option->takesValue) {
      if (inlineValue) {
        value = std::move(*inlineValue);
      } else if (index + 1 < words.size()) {
        value = words[++index];
      } else {
        return std::unexpected(CommandError::usage("--" + std::string(name) + " needs a value"));
      }
    }
    parsed.options_.emplace(std::string(name), std::move(value));
  }
  return parsed;
}

std::optional<std::string> Arguments::value(std::string_view option) const {
  auto found = options_.find(option);
  if (found == options_.end()) return std::nullopt;
  return found->second;
}

}  // namespace sparefold::host
