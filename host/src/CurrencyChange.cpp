#include "sparefold/host/CurrencyChange.h"

#include <algorithm>

#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/LedgerCurrency.h"
#include "sparefold/money/CurrencyDigits.h"
#include "sparefold/presentation/format/MoneyFormatting.h"
#include "sparefold/sync/CurrencyRescale.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

using translation::tr;
using translation::trf;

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
      // TRANSLATORS: {} is the goal's name.
      lines.push_back(trf("goal \"{}\" dropped: its target is below one unit", {goal.name()}));
  }
  for (const Allocation& allocation : before.allocations) {
    // TRANSLATORS: {} is the credit's id.
    if (!hasId(after.allocations, allocation.id())) lines.push_back(trf("credit {} dropped", {allocation.id()}));
  }
  for (std::size_t index = 0; index < after.recurringRules.size(); ++index) {
    const RecurringRule& rule = after.recurringRules[index];
    if (rule == before.recurringRules[index] && rule.previousCents() != Money{0}) {
      // TRANSLATORS: {} is the recurring Diff's label (or its id).
      lines.push_back(trf("recurring rule \"{}\" kept in the old amounts", {rule.label().value_or(rule.id())}));
    }
  }
  return lines;
}

// The record as the user knows it from sparefold's other messages.
std::string_view recordWords(CurrencyRescale::RecordKind kind) {
  // TRANSLATORS: the kinds of record a currency change can refuse on, as the error names them.
  switch (kind) {
    case CurrencyRescale::RecordKind::decision: return tr("Diff");
    case CurrencyRescale::RecordKind::goal: return translation::trc("a kind of record", "goal");
    case CurrencyRescale::RecordKind::allocation: return translation::trc("a kind of record", "credit");
    case CurrencyRescale::RecordKind::plan: return translation::trc("a kind of record", "plan");
    case CurrencyRescale::RecordKind::recurringRule: return translation::trc("a kind of record", "recurring rule");
  }
  return translation::trc("a kind of record", "record");
}

// The ledger changes currency whole or not at all: one amount too large for the new minor unit keeps
// every amount as it is.
CommandError overflowRefusal(const CurrencyRescale::Overflow& overflow, std::string_view code) {
  // TRANSLATORS: {0} is the kind of record, {1} its id, {2} the name of its amount as stored (baselineCents,
  // …), which stays as it is, {3} that amount in minor units, {4} the currency's code.
  return CommandError::input("CODE",
                             trf("{0} \"{1}\" holds {2} {3}, too large for the minor unit of {4}; nothing was changed",
                                 {recordWords(overflow.recordKind), overflow.recordId, overflow.field,
                                  std::to_string(overflow.amountCents.cents), code}));
}

}  // namespace

std::expected<CurrencyChange::Preview, CommandError> CurrencyChange::preview(const HostSession& session,
                                                                             std::string_view code,
                                                                             std::optional<std::string_view> from) {
  if (auto folder = LedgerChange::requireFolder(session); !folder) return std::unexpected(folder.error());
  auto to = LedgerCurrency::readCode("CODE", code);
  if (!to) return std::unexpected(to.error());
  auto current = from ? LedgerCurrency::readCode("--from", *from)
                      : std::expected<std::string, CommandError>(session.money.currencyCode());
  if (!current) return std::unexpected(current.error());
  Preview preview{.from = *current,
                  .to = *to,
                  .fromDigits = CurrencyDigits::minorUnitDigits(*current),
                  .toDigits = CurrencyDigits::minorUnitDigits(*to)};
  auto document = session.store.read();
  if (!document) return std::unexpected(document.error());
  CurrencyRescale::Ledger before = ledgerOf(document->state);
  auto after = CurrencyRescale::apply(before, preview.fromDigits, preview.toDigits);
  if (!after) return std::unexpected(overflowRefusal(after.error(), preview.to));
  if (preview.fromDigits != preview.toDigits) preview.consequences = consequences(before, *after);
  return preview;
}

std::expected<void, CommandError> CurrencyChange::apply(HostSession& session, const Preview& preview) {
  auto currencyFile = LedgerCurrency::file(preview.to);
  if (!currencyFile) return std::unexpected(currencyFile.error());
  // What the change writes beside the ledger (the voice sentences, the notifications) speaks the new
  // currency already.
  std::optional<presentation::MoneyFormatter> money = presentation::MoneyFormatting::inCurrency(preview.to);
  if (!money) {
    return std::unexpected(CommandError::input("CODE", trf("\"{}\" cannot be written in your locale", {preview.to})));
  }
  presentation::MoneyFormatter previous = std::move(session.money);
  session.money = std::move(*money);
  session.amounts = AmountInput::like(session.money);
  auto changed = LedgerChange::apply(
      session,
      [&](documents::PersistedState& next) -> std::expected<void, CommandError> {
        // The ledger as it is now, brought up to date, may hold more than the one previewed.
        auto rescaled = CurrencyRescale::apply(ledgerOf(next), preview.fromDigits, preview.toDigits);
        if (!rescaled) return std::unexpected(overflowRefusal(rescaled.error(), preview.to));
        if (auto current = session.store.read(); current && current->bytes) {
          if (auto kept = session.store.write(backupFileName, *current->bytes); !kept) return kept;
        }
        takeLedger(next, std::move(*rescaled));
        return {};
      },
      LedgerChange::Timers::follow, std::span(&*currencyFile, 1));
  if (!changed) {
    // Nothing was written: the session keeps speaking the currency the ledger is still in.
    session.money = std::move(previous);
    session.amounts = AmountInput::like(session.money);
    return std::unexpected(changed.error());
  }
  return {};
}

}  // namespace sparefold::host
