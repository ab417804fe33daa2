/*
 * Adds, credits, archives, renames and deletes savings goals from the command line. Adding,
 * crediting and archiving are handed to GoalEdits, while renaming and deleting edit the state
 * themselves inside a LedgerChange::apply callback. Those two copy what they will report into
 * locals during the callback and read them only after apply has succeeded. Each handler ends by
 * answering with a sentence or the record's JSON.
 */
#include <algorithm>

#include "CommandSupport.h"
#include "GoalReference.h"
#include "sparefold/host/CommandRegistry.h"
#include "sparefold/host/GoalEdits.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/RecordCopies.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

using namespace commandsupport;
using translation::tr;
using translation::trf;
using translation::trnf;

// Passes the name, target and date on as typed and builds its answer from the goal that comes
// back, so the sentence shows the target as it was read, not as it was typed.
std::expected<void, CommandError> addGoal(HostSession& session, const Arguments& arguments) {
  GoalEdits::NewGoal typed{.name = arguments.positionals()[0],
                           .target = arguments.positionals()[1],
                           .date = arguments.value("date"),
                           .darkText = arguments.flag("dark-text")};
  // Assigned only when typed; otherwise photo keeps the value NewGoal gives it.
  if (auto photo = arguments.value("photo")) typed.photo = *photo;
  auto goal = GoalEdits::add(session, typed);
  if (!goal) return std::unexpected(goal.error());
  // TRANSLATORS: {0} is the new goal's id, {1} its name, {2} its target.
  answer(session, trf("Added goal {0}: {1}, {2}", {goal->id(), goal->name(), money(session, goal->targetCents())}),
         *goal);
  return {};
}

std::expected<void, CommandError> allocate(HostSession& session, const Arguments& arguments) {
  auto made = GoalEdits::credit(session, {.goal = arguments.positionals()[0],
                                          .amount = arguments.positionals()[1],
                                          .decisionId = arguments.value("decision"),
                                          .banked = arguments.flag("banked"),
                                          .transferId = arguments.value("transfer")});
  // The answer below is built from the allocation returned, so a goal typed by its name is
  // reported by its id.
  if (!made) return std::unexpected(made.error());
  // TRANSLATORS: {0} is the amount credited, {1} the goal's id.
  answer(session, trf("Credited {0} to goal {1}", {money(session, made->amountCents()), made->goalId()}), *made);
  return {};
}

std::expected<void, CommandError> archive(HostSession& session, const Arguments& arguments) {
  auto archived = GoalEdits::archive(session, arguments.positionals()[0]);
  if (!archived) return std::unexpected(archived.error());
  // TRANSLATORS: {0} is the goal's id, {1} its name.
  answer(session, trf("Archived goal {0}: {1}", {archived->id(), archived->name()}), *archived);
  return {};
}

std::expected<void, CommandError> rename(HostSession& session, const Arguments& arguments) {
  const std::string& name = arguments.positionals()[1];
  // Refuses a name that is empty or made only of spaces and tabs, before the ledger is touched.
  // Other names are stored as typed, with any spaces around them.
  if (name.find_first_not_of(" \t") == std::string::npos) {
    return std::unexpected(CommandError::input("name", tr("must not be empty")));
  }
  // Filled by the callback. Every path on which it succeeds sets renamed, so it can be
  // dereferenced once changed has been checked.
  std::optional<Goal> renamed;
  std::string before;
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        auto goal = GoalReference::find(state.goals, arguments.positionals()[0], "goal");
        if (!goal) return std::unexpected(goal.error());
        // Copied before the goal is overwritten, since the answer names both the old and the new
        // name.
        before = (*goal)->name();
        // Starting from a copy of all the fields and replacing one carries the id, target, money
        // held and the rest over to the rebuilt goal.
        Goal::Fields fields = (*goal)->fields();
        fields.name = name;
        **goal = Goal::restoring(std::move(fields));
        // A copy, because goal points into the state handed to the callback and the answer is made
        // after apply returns.
        renamed = **goal;
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  // TRANSLATORS: {0} is the goal's id, {1} its name before, {2} its new name.
  answer(session, trf("Renamed goal {0}: {1} is now {2}", {renamed->id(), before, renamed->name()}), *renamed);
  return {};
}

// What deleting a goal takes with it: the credits it holds (the Diffs they came from keep their money,
// free to be credited again) and the goal of the plans still to be answered.
struct Removal {
  // A copy of the goal as it was before deletion; the sentence and the JSON are made from it once
  // the goal has left the state.
  Goal goal;
  std::size_t credits = 0;
  // Counts only the plans whose link was cleared, not answered plans that still name the goal.
  std::size_t plansUnlinked = 0;
};

// Removes the goal and its credits and unlinks its open plans in one pass over the state. The
// Diffs in state.decisions are not touched, which is why their money can be credited again.
Removal removeGoal(documents::PersistedState& state, const Goal& goal) {
  // The copy must come first: the caller's goal refers to an element of state.goals, and the erase
  // below moves or destroys that element. For the same reason id is taken from the copy.
  Removal removal{.goal = goal};
  const std::string& id = removal.goal.id();
  removal.credits = std::erase_if(state.allocations, [&](const Allocation& each) { return each.goalId() == id; });
  std::erase_if(state.goals, [&](const Goal& each) { return each.id() == id; });
  for (Plan& plan : state.plans) {
    // An answered plan keeps the id of the deleted goal, so a plan's goalId may name a goal that
    // is no longer in state.goals.
    if (plan.goalId != id || plan.answeredAt) continue;
    plan.goalId.reset();
    ++removal.plansUnlinked;
  }
  return removal;
}

// Builds the sentence in two steps: the goal with what it held, then the plans around it. With no
// credits, no money and two open plans, the result reads "Deleted goal ID: NAME; 2 plans no longer
// credit it".
std::string deletedSentence(const HostSession& session, const Removal& removal) {
  const std::string& id = removal.goal.id();
  const std::string& name = removal.goal.name();
  std::string sentence;
  // Either test is enough, because a goal can hold money with no allocation pointing at it. It is
  // then reported with 0 credits and its amount.
  if (removal.credits > 0 || removal.goal.allocatedCents() != Money::zero) {
    // TRANSLATORS: {0} is the goal's id, {1} its name, {2} the number of credits deleted with it, {3} the
    // money they held.
    sentence = trnf("Deleted goal {0}: {1}, with its {2} credit ({3}; the Diffs keep that money)",
                    "Deleted goal {0}: {1}, with its {2} credits ({3}; the Diffs keep that money)", removal.credits,
                    {id, name, std::to_string(removal.credits), money(session, removal.goal.allocatedCents())});
  } else {
    // TRANSLATORS: {0} is the goal's id, {1} its name.
    sentence = trf("Deleted goal {0}: {1}", {id, name});
  }
  // The first sentence becomes value {0} of this one, so translations can place it freely.
  if (removal.plansUnlinked > 0) {
    // TRANSLATORS: after the sentence saying which goal was deleted: {0} is that sentence, {1} the number
    // of plans that credited the goal.
    sentence = trnf("{0}; {1} plan no longer credits it", "{0}; {1} plans no longer credit it", removal.plansUnlinked,
                    {sentence, std::to_string(removal.plansUnlinked)});
  }
  return sentence;
}

// Finds the goal, asks for --yes if it holds anything, and removes it, all within one callback, so
// the check and the removal see the same state.
std::expected<void, CommandError> deleteGoal(HostSession& session, const Arguments& arguments) {
  std::optional<Removal> removal;
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        auto goal = GoalReference::find(state.goals, arguments.positionals()[0], "goal");
        if (!goal) return std::unexpected(goal.error());
        // Valid only until removeGoal erases the goal; nothing after that call may use it.
        const Goal& found = **goal;
        // Counts the allocations by their goalId, the same match removeGoal uses, so the number in
        // the refusal is the number --yes would delete.
        auto credits = std::ranges::count(state.allocations, found.id(), &Allocation::goalId);
        // An empty goal is deleted without --yes. The refusal returns before the state is altered.
        if ((credits > 0 || found.allocatedCents() != Money::zero) && !arguments.flag("yes")) {
          // Picks the singular or plural wording: 1 gives "credit", while 2 gives "credits".
          const auto count = static_cast<unsigned long>(credits);
          // TRANSLATORS: {0} is the goal's id, {1} the money it holds, {2} the number of its credits;
          // --yes and "goal archive" stay as they are.
          return std::unexpected(CommandError::input(
              "goal",
              trnf("goal \"{0}\" holds {1} ({2} credit); --yes deletes them with it, \"goal archive\" keeps them",
                   "goal \"{0}\" holds {1} ({2} credits); --yes deletes them with it, \"goal archive\" keeps "
                   "them",
                   count, {found.id(), money(session, found.allocatedCents()), std::to_string(credits)})));
        }
        // The copy inside Removal outlives the callback and is what the answer prints.
        removal = removeGoal(state, found);
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  // With --json this prints the deleted goal with the money it held, not the numbers of credits
  // and plans, which only the sentence tells.
  answer(session, deletedSentence(session, *removal), removal->goal);
  return {};
}

}  // namespace

// Binds each command name to its handler. The handlers index the positionals without checking, so
// minimumPositionals must cover the highest index used: 2 for a handler that reads
// positionals()[1]. Options read with flag are listed with false, those read with value without
// it, and the names must be the same in both places.
void addGoalCommands(CommandRegistry& registry) {
  registry.add({
      .name = "goal add",
      .synopsis = "NAME TARGET [--date D] [--photo FILE] [--dark-text]",
      .summary = translation::translatable("add a savings goal"),
      .details = translation::translatable(
          "TARGET is typed as in your locale. --date is when you want to reach it (YYYY-MM-DD).\n"
          "--photo copies a picture into \"GoalPhotos\" for the widgets and voice cards; --dark-text\n"
          "draws text over it in black. --json prints the goal."),
      .options = {{"date"}, {"photo"}, {"dark-text", false}},
      .minimumPositionals = 2,
      .maximumPositionals = 2,
      .run = addGoal,
  });
  // Neither --decision nor --transfer is required; allocate passes on whatever value returns for
  // each.
  registry.add({
      .name = "goal allocate",
      .synopsis = "GOAL AMOUNT [--decision ID] [--banked] [--transfer ID]",
      .summary = translation::translatable("credit money to a goal"),
      .details = translation::translatable(
          "GOAL is the goal's id, or its name when no other goal has it. With --decision the money comes from "
          "that Diff, which can give no\n"
          "more than it kept. --banked says the money was really moved; --transfer names the\n"
          "transfer (and implies --banked). --json prints the allocation."),
      .options = {{"decision"}, {"banked", false}, {"transfer"}},
      .minimumPositionals = 2,
      .maximumPositionals = 2,
      .run = allocate,
  });
  // Takes no options: archiving asks for no --yes, even for a goal that holds money.
  registry.add({
      .name = "goal archive",
      .synopsis = "GOAL",
      .summary = translation::translatable("archive a goal (the widgets and voice answers leave it out)"),
      .details = translation::translatable(
          "GOAL is the goal's id, or its name when no other goal has it. The goal keeps its credits.\n"
          "--json prints the goal."),
      .minimumPositionals = 1,
      .maximumPositionals = 1,
      .run = archive,
  });
  // NAME is a single positional, so a name with spaces has to be quoted; two loose words would
  // make three positionals, above the maximum of 2.
  registry.add({
      .name = "goal rename",
      .synopsis = "GOAL NAME",
      .summary = translation::translatable("give a goal a new name"),
      .details = translation::translatable(
          "GOAL is the goal's id, or its name when no other goal has it. Everything else about the goal\n"
          "stays as it was. --json prints the goal."),
      .minimumPositionals = 2,
      .maximumPositionals = 2,
      .run = rename,
  });
  // The yes option is the flag deleteGoal tests, and its refusal names it, so renaming the option
  // means changing both.
  registry.add({
      .name = "goal delete",
      .synopsis = "GOAL [--yes]",
      .summary = translation::translatable("remove a goal from the ledger"),
      .details = translation::translatable(
          "GOAL is the goal's id, or its name when no other goal has it. A goal holding credits is\n"
          "deleted only with --yes, and its credits go with it: the Diffs they came from keep their\n"
          "money, which can then be credited to another goal (\"goal archive\" keeps a goal and its\n"
          "credits out of sight instead). Plans still to be answered stop crediting it. The goal's\n"
          "photo stays in \"GoalPhotos\", so \"undo\" brings everything back; a sync merge with a\n"
          "machine that still has the goal brings it back too. --json prints the deleted goal."),
      .options = {{"yes", false}},
      .minimumPositionals = 1,
      .maximumPositionals = 1,
      .run = deleteGoal,
  });
}

}  // namespace sparefold::host
