/*
 * Turns the typed fields of a Diff into a Decision. A draft starts from the amount, the session's
 * time and an actual of zero; each optional field that was typed then overwrites its part of the
 * draft. Decision::make judges the finished draft, and its refusal is turned into an error naming
 * the input to correct. The first field that cannot be read ends the work, so one error is
 * reported at a time.
 */
#include "sparefold/host/DiffInput.h"

#include <utility>

#include "CommandSupport.h"
#include "sparefold/host/RecordCopies.h"
#include "sparefold/host/TimeInput.h"
#include "sparefold/ledger/DecisionConstructionError.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

// "LABEL=PRICE", the label being everything before the last "=".
std::expected<DecisionOption, CommandError> readOption(const HostSession& session, std::string_view field,
                                                       std::string_view text, DecisionOptionRole role) {
  // Searching from the end lets a label hold "=" itself: "A=B=3" gives the label "A=B" and the
  // price "3". An equals sign at position 0 would leave the label empty and is refused.
  std::size_t equals = text.rfind('=');
  if (equals == std::string_view::npos || equals == 0) {
    return std::unexpected(CommandError::input(field, translation::trf("\"{}\" is not NAME=PRICE", {text})));
  }
  // The price error carries the caller's field, so it names "swap" or "to", whichever was typed.
  auto price = session.amounts.read(field, text.substr(equals + 1));
  if (!price) return std::unexpected(price.error());
  return DecisionOption{.role = role, .label = std::string(text.substr(0, equals)), .amountCents = *price};
}

// Ties each construction error to the option the user typed. The switch has no default; the return
// after it answers for a value that matches no case.
CommandError refusal(DecisionConstructionError error) {
  switch (error) {
    case DecisionConstructionError::baselineNotPositive:
      return CommandError::input("amount", translation::tr("must be more than zero"));
    case DecisionConstructionError::actualNegative:
      return CommandError::input("actual", translation::tr("must not be below zero"));
    case DecisionConstructionError::notADiff:
      return CommandError::input("actual", translation::tr("must be below the amount, or nothing was kept"));
    case DecisionConstructionError::swappedOptionsInconsistent:
      return CommandError::input("swap", translation::tr("the two prices must be the amount and the actual amount"));
  }
  return CommandError::input("amount", translation::tr("cannot be logged"));
}

}  // namespace

std::expected<Decision, CommandError> DiffInput::decision(const HostSession& session) const {
  auto baseline = session.amounts.read("amount", amount);
  if (!baseline) return std::unexpected(baseline.error());
  Decision::Draft draft{.id = RecordCopies::newId(),
                        .occurredAt = session.now,
                        .calendar = session.calendar,
                        .label = label,
                        .categoryKey = category,
                        .baselineCents = *baseline,
                        .actualCents = Money::zero,
                        .note = note};
  // One without the other is a usage error. Past this line, a set swap means that to is set too,
  // which makes the *to below valid.
  if (swap.has_value() != to.has_value())
    return std::unexpected(CommandError::usage(translation::tr("--swap and --to go together")));
  if (swap) {
    auto considered = readOption(session, "swap", *swap, DecisionOptionRole::considered);
    if (!considered) return std::unexpected(considered.error());
    auto chosen = readOption(session, "to", *to, DecisionOptionRole::chosen);
    if (!chosen) return std::unexpected(chosen.error());
    // The chosen price becomes the actual amount. The considered price does not replace the
    // baseline, which stays the typed amount.
    draft.actualCents = chosen->amountCents;
    draft.baselineSource = BaselineSource::alternativeOption;
    draft.options = {*considered, *chosen};
  }
  // Comes after the swap, so an actual typed as well replaces the chosen price in actualCents,
  // while the options keep their own prices.
  if (actual) {
    auto spent = session.amounts.read("actual", *actual);
    if (!spent) return std::unexpected(spent.error());
    draft.actualCents = *spent;
  }
  // Replaces the session's time set in the draft above.
  if (at) {
    auto instant = TimeInput::read("at", *at, session.calendar);
    if (!instant) return std::unexpected(instant.error());
    draft.occurredAt = *instant;
  }
  if (confidence) {
    auto named = commandsupport::readCase<Confidence>("confidence", *confidence);
    if (!named) return std::unexpected(named.error());
    draft.confidence = *named;
  }
  auto made = Decision::make(std::move(draft));
  if (!made) return std::unexpected(refusal(made.error()));
  return std::move(*made);
}

}  // namespace sparefold::host
