#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>

#include "sparefold/host/CommandRegistry.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/LedgerCurrency.h"
#include "sparefold/money/CurrencyDigits.h"
#include "sparefold/presentation/format/MoneyFormatting.h"
#include "sparefold/sync/CurrencyRescale.h"

namespace sparefold::host {
namespace {

// The document as it was before the last currency change.
constexpr std::string_view backupFileName = "state.json.before-currency-change";

CurrencyRescale::Ledger ledgerOf(const documents::PersistedState& state) {
  return {.decisions = state.decisions,
          .goals = state.goals,
          .allocations = state.allocations,
          .plans = state.plans,
          .recurringRules = state.recurringRules};
}

void takeLedger(documents::PersistedState& state, CurrencyRescale::Ledger ledger) {
  state.decisions = std::move(ledger.decisions);
  state.goals = std::move(ledger.goals);
  state.allocations = std::move(ledger.allocations);
  state.plans = std::move(ledger.plans);
  state.recurringRules = std::move(ledger.recurringRules);
}

template <class Record>
bool hasId(const std::vector<Record>& records, std::string_view id) {
  return std::ranges::any_of(records, [&](const Record& record) { return record.id() == id; });
}

// What a rescale drops or leaves alone, one line each: the goals whose target falls below one unit,
// the credits that fall to nothing or belonged to such a goal, and the recurring rules whose amounts
// would no longer make a rule and so keep their old ones.
std::vector<std::string> consequences(const CurrencyRescale::Ledger& before, const CurrencyRescale::Ledger& after) {
  std::vector<std::string> lines;
  for (const Goal& goal : before.goals) {
    if (!hasId(after.goals, goal.id()))
      lines.push_back("goal \"" + goal.name() + "\" dropped: its target is below one unit");
  }
  for (const Allocation& allocation : before.allocations) {
    if (!hasId(after.allocations, allocation.id())) lines.push_back("credit " + allocation.id() + " dropped");
  }
  for (std::size_t index = 0; index < after.recurringRules.size(); ++index) {
    const RecurringRule& rule = after.recurringRules[index];
    if (rule == before.recurringRules[index] && rule.previousCents() != Money{0}) {
      lines.push_back("recurring rule \"" + rule.label().value_or(rule.id()) + "\" kept in the old amounts");
    }
  }
  return lines;
}

// The record as the user knows it from sparefold's other messages.
std::string_view recordWords(CurrencyRescale::RecordKind kind) {
  switch (kind) {
    case CurrencyRescale::RecordKind::decision: return "Diff";
    case CurrencyRescale::RecordKind::goal: return "goal";
    case CurrencyRescale::RecordKind::allocation: return "credit";
    case CurrencyRescale::RecordKind::plan: return "plan";
    case CurrencyRescale::RecordKind::recurringRule: return "recurring rule";
  }
  return "record";
}

// The ledger changes currency whole or not at all: one amount too large for the new minor unit keeps
// every amount as it is.
CommandError overflowRefusal(const CurrencyRescale::Overflow& overflow, std::string_view code) {
  return CommandError::input(
      "CODE", std::string(recordWords(overflow.recordKind)) + " \"" + overflow.recordId + "\" holds " + overflow.field +
                  " " + std::to_string(overflow.amountCents.cents) + ", too large for the minor unit of " +
                  std::string(code) + "; nothing was changed");
}

bool confirmed() {
  if (::isatty(STDIN_FILENO) != 1) return false;
  std::cout << "Change the currency? [y/N] " << std::flush;
  std::string answer;
  std::getline(std::cin, answer);
  return answer == "y" || answer == "Y" || answer == "yes";
}

std::expected<void, CommandError> setCurrency(HostSession& session, const Arguments& arguments) {
  if (auto folder = LedgerChange::requireFolder(session); !folder) return folder;
  auto to = LedgerCurrency::readCode("CODE", arguments.positionals().front());
  if (!to) return std::unexpected(to.error());
  auto from = arguments.value("from") ? LedgerCurrency::readCode("--from", *arguments.value("from"))
                                      : std::expected<std::string, CommandError>(session.money.currencyCode());
  if (!from) return std::unexpected(from.error());
  std::int64_t fromDigits = CurrencyDigits::minorUnitDigits(*from);
  std::int64_t toDigits = CurrencyDigits::minorUnitDigits(*to);
  auto preview = session.store.read();
  if (!preview) return std::unexpected(preview.error());
  CurrencyRescale::Ledger before = ledgerOf(preview->state);
  auto after = CurrencyRescale::apply(before, fromDigits, toDigits);
  if (!after) return std::unexpected(overflowRefusal(after.error(), *to));
  std::vector<std::string> lines;
  if (fromDigits != toDigits) lines = consequences(before, *after);
  session.out << *from << " (" << fromDigits << " digits) to " << *to << " (" << toDigits
              << " digits): every amount keeps its face value, no exchange rate applies\n";
  for (const std::string& line : lines) session.out << "  " << line << '\n';
  if (arguments.flag("dry-run")) return {};
  if (!arguments.flag("yes") && !confirmed()) {
    return std::unexpected(CommandError::input("currency", "not changed (confirm on a terminal, or add --yes)"));
  }
  auto currencyFile = LedgerCurrency::file(*to);
  if (!currencyFile) return std::unexpected(currencyFile.error());
  // What the change writes beside the ledger (the voice sentences, the notifications) speaks the new
  // currency already.
  std::optional<presentation::MoneyFormatter> money = presentation::MoneyFormatting::inCurrency(*to);
  if (!money) return std::unexpected(CommandError::input("CODE", "\"" + *to + "\" cannot be written in your locale"));
  session.money = std::move(*money);
  session.amounts = AmountInput::like(session.money);
  auto changed = LedgerChange::apply(
      session,
      [&](documents::PersistedState& next) -> std::expected<void, CommandError> {
        // The ledger as it is now, brought up to date, may hold more than the one shown above.
        auto rescaled = CurrencyRescale::apply(ledgerOf(next), fromDigits, toDigits);
        if (!rescaled) return std::unexpected(overflowRefusal(rescaled.error(), *to));
        if (auto current = session.store.read(); current && current->bytes) {
          if (auto kept = session.store.write(backupFileName, *current->bytes); !kept) return kept;
        }
        takeLedger(next, std::move(*rescaled));
        return {};
      },
      LedgerChange::Timers::follow, std::span(&*currencyFile, 1));
  if (!changed) return std::unexpected(changed.error());
  session.out << "The ledger is now in " << *to << " (the previous document is kept as \"" << backupFileName
              << "\"). sparefold, the widgets and the voice answers show amounts in " << *to << ".\n";
  return {};
}

}  // namespace

void addCurrencyCommands(CommandRegistry& registry) {
  registry.add(
      {.name = "currency set",
       .synopsis = "CODE [--from CODE] [--dry-run | --yes]",
       .summary = "keep the ledger in another currency (amounts keep their face value)",
       .details = "Re-expresses every amount in the minor unit of CODE (12.34 in a two-digit currency becomes 12\n"
                  "in yen; no exchange rate applies). First shows what the change drops: goals whose target\n"
                  "falls below one unit, credits that fall to nothing, recurring rules left in the old amounts.\n"
                  "An amount too large for the minor unit of CODE refuses the change: nothing is converted.\n"
                  "--dry-run shows only; otherwise a terminal is asked to confirm, and --yes confirms for\n"
                  "scripts. The replaced document is kept as \"state.json.before-currency-change\" (and for\n"
                  "\"sparefold undo\"); the ledger's currency is kept in \"currency.json\". --from names the\n"
                  "current currency (by default the one last set, else the one of your locale). sparefold, the\n"
                  "widgets and the voice answers then show amounts in CODE, written your locale's way.",
       .options = {{.name = "from"}, {.name = "dry-run", .takesValue = false}, {.name = "yes", .takesValue = false}},
       .minimumPositionals = 1,
       .maximumPositionals = 1,
       .run = setCurrency});
}

}  // namespace sparefold::host
