/*
 * Implements the commands that list, add and end recurring Diffs, and registers them. The handlers
 * hand their arguments to RecurringInput or read the caught-up ledger through RecordListing, pass
 * failures on unchanged and report the rule concerned. As they index positionals directly, they
 * depend on the counts set in the registrations.
 */
#include <algorithm>

#include "CommandSupport.h"
#include "RecordListing.h"
#include "sparefold/host/CommandRegistry.h"
#include "sparefold/host/RecurringInput.h"
#include "sparefold/host/reports/CaseWords.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

using namespace commandsupport;
using translation::tr;
using translation::trf;
using translation::trnf;

// Passes everything on as typed and leaves defaults to RecurringInput: an option that was left out
// stays an empty optional. Per the help text that means monthly, 12 periods and a start today.
std::expected<void, CommandError> addRule(HostSession& session, const Arguments& arguments) {
  auto rule = RecurringInput{.label = arguments.positionals()[0],
                             .previous = arguments.positionals()[1],
                             .now = arguments.positionals()[2],
                             .every = arguments.value("every"),
                             .periods = arguments.value("periods"),
                             .starts = arguments.value("starts"),
                             .category = arguments.value("category")}
                  .add(session);
  // The sentence is built from the stored rule, not the arguments, so it shows the period really
  // in force when --every was left out, and the amount kept rather than the two costs typed.
  if (!rule) return std::unexpected(rule.error());
  // TRANSLATORS: {0} is the new recurring Diff's id, {1} the money it keeps each period, {2} the period
  // (weekly, monthly, …).
  answer(session,
         trf("Added recurring Diff {0}: keeps {1} {2}",
             {rule->id(), money(session, rule->diffCents()), CaseWords::of(rule->periodUnit())}),
         *rule);
  return {};
}

// "3 of 12": the periods turned into Diffs so far (those since deleted included) and the rule's count.
std::string periodsText(const documents::PersistedState& state, const RecurringRule& rule) {
  // TRANSLATORS: in the list of recurring Diffs: {0} periods kept so far of the {1} the rule runs.
  return trf("{0} of {1}",
             {std::to_string(RecurringInput::periodsKept(state, rule)), std::to_string(rule.maxPeriods())});
}

// Lists the rules in ledger order, without filter or sorting, so ended ones stay visible with
// their status. The ledger is caught up first, so the counts and last days include periods that
// have elapsed but are not yet written.
std::expected<void, CommandError> listRules(HostSession& session, const Arguments&) {
  auto state = RecordListing::current(session);
  if (!state) return std::unexpected(state.error());
  // TRANSLATORS: the list of recurring Diffs' column headings: the label, the money kept a period, the
  // period, the periods kept so far, the status, the first day, the day of the last Diff and the id.
  TerminalTable table({{.heading = tr("Recurring Diff")},
                       {.heading = tr("Kept"), .align = TerminalTable::Align::right, .money = true},
                       {.heading = translation::trc("how often a recurring Diff keeps", "Every")},
                       {.heading = tr("Periods"), .align = TerminalTable::Align::right},
                       {.heading = tr("Status")},
                       {.heading = tr("Since")},
                       {.heading = tr("Last Diff")},
                       {.heading = tr("Id")}});
  for (const RecurringRule& rule : state->recurringRules) {
    // The cells follow the headings by position. A rule without a label, or one that has made no
    // Diff yet, gets an empty cell.
    table.add({rule.label().value_or(""), session.money.rawString(rule.diffCents().cents, false),
               CaseWords::of(rule.periodUnit()), periodsText(*state, rule), CaseWords::of(rule.status()),
               rule.startsOn().value(), rule.lastMaterialisedKey() ? rule.lastMaterialisedKey()->value() : "",
               rule.id()});
  }
  // With --json the rules go out as stored, so the periods kept, which are counted from the ledger
  // for the table, are not a field added to them.
  return RecordListing::print(session, "recurringRules", state->recurringRules, table, tr("No recurring Diffs"));
}

// Ends the rule through RecurringInput, which returns both the rule and the number of periods it
// kept; the sentence needs both.
std::expected<void, CommandError> endRule(HostSession& session, const Arguments& arguments) {
  const std::string& id = arguments.positionals()[0];
  auto ended = RecurringInput::end(session, id);
  if (!ended) return std::unexpected(ended.error());
  // This number picks the singular or plural form, since the noun follows the total and not the
  // periods kept: "after 1 of 12 periods", but "after 1 of 1 period".
  const auto periods = static_cast<unsigned long>(ended->rule.maxPeriods());
  // TRANSLATORS: {0} is the recurring Diff's id, {1} the periods it kept, {2} the periods it was to run.
  answer(session,
         trnf("Ended recurring Diff {0} after {1} of {2} period", "Ended recurring Diff {0} after {1} of {2} periods",
              periods, {id, std::to_string(ended->periodsKept), std::to_string(ended->rule.maxPeriods())}),
         ended->rule);
  return {};
}

}  // namespace

// Registers the three commands; as with the plan commands, the texts are only marked for
// translation at this point.
void addRecurringCommands(CommandRegistry& registry) {
  // Sets neither options nor positional counts, as listRules ignores its arguments.
  registry.add({
      .name = "recurring",
      .summary = translation::translatable("the recurring Diffs: what each keeps a period, and how far it has run"),
      .details = translation::translatable(
          "Each rule's label, the money it keeps each period, the period, the periods turned into Diffs\n"
          "so far out of its count, whether it is active or ended, its start day, the day of its last\n"
          "Diff and its id, with the ledger brought up to now. --json: {{\"recurringRules\": [...]}}, each\n"
          "rule in its stored form."),
      .run = listRules,
  });
  // Exactly three positionals, which addRule reads as label, previous cost and new cost. Swapping
  // the two costs in the synopsis would need the same swap in addRule.
  registry.add({
      .name = "recurring add",
      .synopsis =
          "LABEL PREVIOUS NEW [--every weekly|monthly|annual] [--periods N] [--starts YYYY-MM-DD] [--category C]",
      .summary = translation::translatable("record a recurring cost you cut: a Diff every period"),
      .details = translation::translatable(
          "PREVIOUS is what it cost each period before, NEW what it costs now. The first Diff appears\n"
          "one period after --starts (today when left out), then one every period (monthly unless\n"
          "--every says otherwise) for N periods (12 when left out). Every command brings the Diffs\n"
          "up to date. --json prints the rule."),
      .options = {{"every"}, {"periods"}, {"starts"}, {"category"}},
      .minimumPositionals = 3,
      .maximumPositionals = 3,
      .run = addRule,
  });
  // Exactly one positional, the rule's id, which endRule reads without checking that it is there.
  registry.add({
      .name = "recurring end",
      .synopsis = "ID",
      .summary = translation::translatable("end a recurring Diff: no more periods from now on"),
      .details = translation::translatable(
          "The Diffs of the periods that have elapsed, today's included, stay in the ledger (\"delete\"\n"
          "removes one); no later period becomes a Diff. --json prints the rule."),
      .minimumPositionals = 1,
      .maximumPositionals = 1,
      .run = endRule,
  });
}

}  // namespace sparefold::host
