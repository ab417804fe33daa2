#include "sparefold/intents/cli/Speech.h"

#include <glib.h>

#include <optional>
#include <vector>

#include "sparefold/platform/Handles.h"
#include "sparefold/platform/ProcessStart.h"
#include "sparefold/translation/Text.h"

namespace sparefold::intents {
namespace {

struct Speaker {
  std::string_view program;
  std::vector<std::string> options;  // before the text
};

// A name without "/" is looked up on PATH; a path must be an executable file.
std::optional<std::string> installed(std::string_view program) {
  platform::GTextHandle found(g_find_program_in_path(std::string(program).c_str()));
  if (!found) return std::nullopt;
  return std::string(found.get());
}

}  // namespace

std::expected<void, std::string> speak(std::string_view text) {
  // spd-say waits until the text is said, so that the program does not end before its answer is heard.
  const Speaker speakers[] = {{SPAREFOLD_SPD_SAY, {"--wait"}}, {SPAREFOLD_ESPEAK_NG, {}}};
  std::string why;
  for (const Speaker& speaker : speakers) {
    auto program = installed(speaker.program);
    if (!program) {
      // TRANSLATORS: {} is a speech program, such as spd-say.
      why += (why.empty() ? "" : "; ") + translation::trf("{} is not installed", {speaker.program});
      continue;
    }
    std::vector<std::string> arguments{*program};
    arguments.insert(arguments.end(), speaker.options.begin(), speaker.options.end());
    arguments.insert(arguments.end(), {"--", std::string(text)});
    auto status = platform::runAndWait(arguments);
    if (status == 0) return {};
    // TRANSLATORS: {} is a speech program, such as spd-say.
    why += (why.empty() ? "" : "; ") + translation::trf("{} failed", {speaker.program});
  }
  // TRANSLATORS: {} is why, for each speech program in turn, separated by "; ".
  return std::unexpected(translation::trf("nothing said aloud: {}", {why}));
}

}  // namespace sparefold::intents
