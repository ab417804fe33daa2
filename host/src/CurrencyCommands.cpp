/*
 * Offers the command that moves the ledger to another currency. The handler first asks
 * CurrencyChange for a preview, which writes nothing, and prints it. A dry run ends there;
 * otherwise --yes or an answer typed on a terminal is needed before the same preview is handed to
 * CurrencyChange::apply.
 */
#include <unistd.h>

#include <iostream>
#include <string>

#include "sparefold/host/CommandRegistry.h"
#include "sparefold/host/CurrencyChange.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

using translation::tr;
using translation::trf;

bool confirmed() {
  // Without a terminal on standard input nothing is asked or read, so a piped "y" does not
  // confirm; scripts need --yes.
  if (::isatty(STDIN_FILENO) != 1) return false;
  // TRANSLATORS: the answer is typed y (or yes) whatever the language: keep "[y/N]" as it is.
  std::cout << tr("Change the currency? [y/N] ") << std::flush;
  std::string answer;
  // At end of input answer stays empty, which counts as no, as does every answer but the three
  // compared below.
  std::getline(std::cin, answer);
  return answer == "y" || answer == "Y" || answer == "yes";
}

std::expected<void, CommandError> setCurrency(HostSession& session, const Arguments& arguments) {
  auto preview = CurrencyChange::preview(session, arguments.positionals().front(), arguments.value("from"));
  if (!preview) return std::unexpected(preview.error());
  // TRANSLATORS: {0} and {2} are currency codes (EUR), {1} and {3} the digits of their minor unit (2).
  session.out
      << trf("{0} ({1} digits) to {2} ({3} digits): every amount keeps its face value, no exchange rate applies",
             {preview->from, std::to_string(preview->fromDigits), preview->to, std::to_string(preview->toDigits)})
      << '\n';
  // Empty when both currencies have as many minor unit digits, as with 2 and 2, since no amount
  // changes then.
  for (const std::string& line : preview->consequences) session.out << "  " << line << '\n';
  // Tested before --yes, so typing both still changes nothing.
  if (arguments.flag("dry-run")) return {};
  if (!arguments.flag("yes") && !confirmed()) {
    return std::unexpected(CommandError::input("currency", tr("not changed (confirm on a terminal, or add --yes)")));
  }
  // apply rescales the ledger anew as it stands by then, so it can still refuse an overflow that
  // the preview did not meet.
  if (auto changed = CurrencyChange::apply(session, *preview); !changed) return changed;
  // TRANSLATORS: {0} is the new currency's code, {1} the file name of the document kept.
  session.out << trf("The ledger is now in {0} (the previous document is kept as \"{1}\"). sparefold, the widgets and "
                     "the voice answers show amounts in {0}.",
                     {preview->to, CurrencyChange::backupFileName})
              << '\n';
  return {};
}

}  // namespace

void addCurrencyCommands(CommandRegistry& registry) {
  // setCurrency takes the first positional without a check, so minimumPositionals must stay at 1
  // or more. The option names are the ones it looks up.
  registry.add(
      {.name = "currency set",
       .synopsis = "CODE [--from CODE] [--dry-run | --yes]",
       .summary = translation::translatable("keep the ledger in another currency (amounts keep their face value)"),
       .details = translation::translatable(
           "Re-expresses every amount in the minor unit of CODE (12.34 in a two-digit currency becomes 12\n"
           "in yen; no exchange rate applies). First shows what the change drops: goals whose target\n"
           "falls below one unit, credits that fall to nothing, recurring rules left in the old amounts.\n"
           "An amount too large for the minor unit of CODE refuses the change: nothing is converted.\n"
           "--dry-run shows only; otherwise a terminal is asked to confirm, and --yes confirms for\n"
           "scripts. The replaced document is kept as \"state.json.before-currency-change\" (and for\n"
           "\"sparefold undo\"); the ledger's currency is kept in \"currency.json\". --from names the\n"
           "current currency (by default the one last set, else the one of your locale). sparefold, the\n"
           "widgets and the voice answers then show amounts in CODE, written your locale's way."),
       .options = {{.name = "from"}, {.name = "dry-run", .takesValue = false}, {.name = "yes", .takesValue = false}},
       .minimumPositionals = 1,
       .maximumPositionals = 1,
       .run = setCurrency});
}

}  // namespace sparefold::host
