#include <algorithm>
#include <system_error>

#include "CommandSupport.h"
#include "GoalReference.h"
#include "sparefold/documents/SharedContainer.h"
#include "sparefold/goals/AllocationPolicy.h"
#include "sparefold/host/CommandRegistry.h"
#include "sparefold/host/GoalCredit.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/RecordCopies.h"
#include "sparefold/host/TimeInput.h"
#include "sparefold/platform/RegularFile.h"

namespace sparefold::host {
namespace {

using namespace commandsupport;

CommandError refusal(GoalConstructionError error) {
  switch (error) {
    case GoalConstructionError::targetNotPositive: return CommandError::input("target", "must be more than zero");
    case GoalConstructionError::allocatedNegative: return CommandError::input("amount", "must not be below zero");
  }
  return CommandError::input("target", "cannot be set");
}

// Copies the picked picture into the goal photos' folder under a name of the goal's own, after checking
// that it is a picture the widgets can show; the name is the goal's photo reference.
std::expected<std::string, CommandError> keepPhoto(const HostSession& session, const std::filesystem::path& picked,
                                                   std::string_view goalId) {
  std::optional<std::string> bytes =
      session.drawing.readPicture ? session.drawing.readPicture(picked) : std::optional<std::string>();
  if (!bytes) {
    return std::unexpected(CommandError::input("photo", picked.string() + " is not a picture that can be shown"));
  }
  std::string name = std::string(goalId) + picked.extension().string();
  const std::filesystem::path photos = documents::SharedContainer::goalPhotosFolderName;
  std::error_code error;
  std::filesystem::create_directories(session.store.folder() / photos, error);
  if (auto written = session.store.write((photos / name).string(), *bytes); !written) {
    return std::unexpected(written.error());
  }
  return name;
}

std::expected<Goal, CommandError> draftGoal(const HostSession& session, const Arguments& arguments) {
  auto target = session.amounts.read("target", arguments.positionals()[1]);
  if (!target) return std::unexpected(target.error());
  Goal::Fields fields{.id = RecordCopies::newId(),
                      .name = arguments.positionals()[0],
                      .targetCents = *target,
                      .allocatedCents = Money::zero};
  if (auto date = arguments.value("date")) {
    auto instant = TimeInput::read("date", *date, session.calendar);
    if (!instant) return std::unexpected(instant.error());
    fields.targetDate = *instant;
  }
  if (arguments.flag("dark-text")) fields.photoTextColor = GoalPhotoTextColor::dark;
  auto goal = Goal::make(std::move(fields));
  if (!goal) return std::unexpected(refusal(goal.error()));
  return std::move(*goal);
}

std::expected<void, CommandError> addGoal(HostSession& session, const Arguments& arguments) {
  auto goal = draftGoal(session, arguments);
  if (!goal) return std::unexpected(goal.error());
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        if (auto photo = arguments.value("photo")) {
          auto reference = keepPhoto(session, *photo, goal->id());
          if (!reference) return std::unexpected(reference.error());
          Goal::Fields fields = goal->fields();
          fields.photoRef = *reference;
          goal = Goal::restoring(std::move(fields));
        }
        state.goals.push_back(*goal);
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  answer(session, "Added goal " + goal->id() + ": " + goal->name() + ", " + money(session, goal->targetCents()), *goal);
  return {};
}

// An archived goal takes no more credit and is archived once only.
std::expected<Goal*, CommandError> unlessArchived(std::expected<Goal*, CommandError> goal, std::string_view field) {
  if (goal && (*goal)->status() == GoalStatus::archived) {
    return std::unexpected(CommandError::input(field, "goal \"" + (*goal)->id() + "\" is archived"));
  }
  return goal;
}

// The goal the user typed, by its id or its unique name, unless it is archived.
std::expected<Goal*, CommandError> activeGoal(documents::PersistedState& state, std::string_view typed,
                                              std::string_view field) {
  return unlessArchived(GoalReference::find(state.goals, typed, field), field);
}

// Credits `amount` to the goal through the credit limit: a Diff gives no more than it kept.
std::expected<Allocation, CommandError> credit(const HostSession& session, documents::PersistedState& state, Goal& goal,
                                               Money amount, const std::optional<std::string>& decisionId,
                                               AllocationMode mode, const std::optional<std::string>& transferId) {
  auto allocation = Allocation::make({.id = RecordCopies::newId(),
                                      .decisionId = decisionId,
                                      .goalId = goal.id(),
                                      .amountCents = amount,
                                      .mode = mode,
                                      .externalTransferId = transferId});
  if (!allocation) return std::unexpected(CommandError::input("amount", "must be more than zero"));
  if (decisionId) {
    auto decision = findById(state.decisions, *decisionId, "decision", "Diff");
    if (!decision) return std::unexpected(decision.error());
    if ((*decision)->isDeleted()) {
      return std::unexpected(CommandError::input("decision", "Diff \"" + *decisionId + "\" is deleted"));
    }
    if (!AllocationPolicy::validate(*allocation, state.allocations, **decision)) {
      return std::unexpected(CommandError::input("amount", "more than Diff \"" + *decisionId + "\" kept (" +
                                                               money(session, (*decision)->diffCents()) + " in all)"));
    }
  }
  auto credited = goal.with({.allocatedCents = goal.allocatedCents() + amount});
  if (!credited) return std::unexpected(refusal(credited.error()));
  goal = std::move(*credited);
  state.allocations.push_back(*allocation);
  return std::move(*allocation);
}

std::expected<void, CommandError> allocate(HostSession& session, const Arguments& arguments) {
  auto amount = session.amounts.read("amount", arguments.positionals()[1]);
  if (!amount) return std::unexpected(amount.error());
  AllocationMode mode =
      arguments.flag("banked") || arguments.value("transfer") ? AllocationMode::banked : AllocationMode::virtual_;
  std::optional<Allocation> made;
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        auto goal = activeGoal(state, arguments.positionals()[0], "goal");
        if (!goal) return std::unexpected(goal.error());
        auto allocation =
            credit(session, state, **goal, *amount, arguments.value("decision"), mode, arguments.value("transfer"));
        if (!allocation) return std::unexpected(allocation.error());
        made = *allocation;
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  answer(session, "Credited " + money(session, *amount) + " to goal " + made->goalId(), *made);
  return {};
}

std::expected<void, CommandError> archive(HostSession& session, const Arguments& arguments) {
  std::optional<Goal> archived;
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        auto goal = activeGoal(state, arguments.positionals()[0], "goal");
        if (!goal) return std::unexpected(goal.error());
        **goal = RecordCopies::withStatus(**goal, GoalStatus::archived);
        archived = **goal;
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  answer(session, "Archived goal " + archived->id() + ": " + archived->name(), *archived);
  return {};
}

std::expected<void, CommandError> rename(HostSession& session, const Arguments& arguments) {
  const std::string& name = arguments.positionals()[1];
  if (name.find_first_not_of(" \t") == std::string::npos) {
    return std::unexpected(CommandError::input("name", "must not be empty"));
  }
  std::optional<Goal> renamed;
  std::string before;
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        auto goal = GoalReference::find(state.goals, arguments.positionals()[0], "goal");
        if (!goal) return std::unexpected(goal.error());
        before = (*goal)->name();
        Goal::Fields fields = (*goal)->fields();
        fields.name = name;
        **goal = Goal::restoring(std::move(fields));
        renamed = **goal;
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  answer(session, "Renamed goal " + renamed->id() + ": " + before + " is now " + renamed->name(), *renamed);
  return {};
}

// What deleting a goal takes with it: the credits it holds (the Diffs they came from keep their money,
// free to be credited again) and the goal of the plans still to be answered.
struct Removal {
  Goal goal;
  std::size_t credits = 0;
  std::size_t plansUnlinked = 0;
};

Removal removeGoal(documents::PersistedState& state, const Goal& goal) {
  Removal removal{.goal = goal};
  const std::string& id = removal.goal.id();
  removal.credits = std::erase_if(state.allocations, [&](const Allocation& each) { return each.goalId() == id; });
  std::erase_if(state.goals, [&](const Goal& each) { return each.id() == id; });
  for (Plan& plan : state.plans) {
    if (plan.goalId != id || plan.answeredAt) continue;
    plan.goalId.reset();
    ++removal.plansUnlinked;
  }
  return removal;
}

std::string deletedSentence(const HostSession& session, const Removal& removal) {
  std::string sentence = "Deleted goal " + removal.goal.id() + ": " + removal.goal.name();
  if (removal.credits > 0 || removal.goal.allocatedCents() != Money::zero) {
    sentence += ", with its " + std::to_string(removal.credits) + (removal.credits == 1 ? " credit" : " credits") +
                " (" + money(session, removal.goal.allocatedCents()) + "; the Diffs keep that money)";
  }
  if (removal.plansUnlinked > 0) {
    sentence += "; " + std::to_string(removal.plansUnlinked) +
                (removal.plansUnlinked == 1 ? " plan no longer credits it" : " plans no longer credit it");
  }
  return sentence;
}

std::expected<void, CommandError> deleteGoal(HostSession& session, const Arguments& arguments) {
  std::optional<Removal> removal;
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        auto goal = GoalReference::find(state.goals, arguments.positionals()[0], "goal");
        if (!goal) return std::unexpected(goal.error());
        const Goal& found = **goal;
        auto credits = std::ranges::count(state.allocations, found.id(), &Allocation::goalId);
        if ((credits > 0 || found.allocatedCents() != Money::zero) && !arguments.flag("yes")) {
          return std::unexpected(CommandError::input(
              "goal", "goal \"" + found.id() + "\" holds " + money(session, found.allocatedCents()) + " (" +
                          std::to_string(credits) + (credits == 1 ? " credit" : " credits") +
                          "); --yes deletes them with it, \"goal archive\" keeps them"));
        }
        removal = removeGoal(state, found);
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  answer(session, deletedSentence(session, *removal), removal->goal);
  return {};
}

}  // namespace

std::expected<Allocation, CommandError> GoalCredit::forDiff(const HostSession& session,
                                                            documents::PersistedState& state, std::string_view goalId,
                                                            Money amount, const std::string& decisionId) {
  auto goal = unlessArchived(findById(state.goals, goalId, "goal", "goal"), "goal");
  if (!goal) return std::unexpected(goal.error());
  return credit(session, state, **goal, amount, decisionId, AllocationMode::virtual_, std::nullopt);
}

void addGoalCommands(CommandRegistry& registry) {
  registry.add({
      .name = "goal add",
      .synopsis = "NAME TARGET [--date D] [--photo FILE] [--dark-text]",
      .summary = "add a savings goal",
      .details = "TARGET is typed as in your locale. --date is when you want to reach it (YYYY-MM-DD).\n"
                 "--photo copies a picture into \"GoalPhotos\" for the widgets and voice cards; --dark-text\n"
                 "draws text over it in black. --json prints the goal.",
      .options = {{"date"}, {"photo"}, {"dark-text", false}},
      .minimumPositionals = 2,
      .maximumPositionals = 2,
      .run = addGoal,
  });
  registry.add({
      .name = "goal allocate",
      .synopsis = "GOAL AMOUNT [--decision ID] [--banked] [--transfer ID]",
      .summary = "credit money to a goal",
      .details = "GOAL is the goal's id, or its name when no other goal has it. With --decision the money comes from "
                 "that Diff, which can give no\n"
                 "more than it kept. --banked says the money was really moved; --transfer names the\n"
                 "transfer (and implies --banked). --json prints the allocation.",
      .options = {{"decision"}, {"banked", false}, {"transfer"}},
      .minimumPositionals = 2,
      .maximumPositionals = 2,
      .run = allocate,
  });
  registry.add({
      .name = "goal archive",
      .synopsis = "GOAL",
      .summary = "archive a goal (the widgets and voice answers leave it out)",
      .details = "GOAL is the goal's id, or its name when no other goal has it. The goal keeps its credits.\n"
                 "--json prints the goal.",
      .minimumPositionals = 1,
      .maximumPositionals = 1,
      .run = archive,
  });
  registry.add({
      .name = "goal rename",
      .synopsis = "GOAL NAME",
      .summary = "give a goal a new name",
      .details = "GOAL is the goal's id, or its name when no other goal has it. Everything else about the goal\n"
                 "stays as it was. --json prints the goal.",
      .minimumPositionals = 2,
      .maximumPositionals = 2,
      .run = rename,
  });
  registry.add({
      .name = "goal delete",
      .synopsis = "GOAL [--yes]",
      .summary = "remove a goal from the ledger",
      .details = "GOAL is the goal's id, or its name when no other goal has it. A goal holding credits is\n"
                 "deleted only with --yes, and its credits go with it: the Diffs they came from keep their\n"
                 "money, which can then be credited to another goal (\"goal archive\" keeps a goal and its\n"
                 "credits out of sight instead). Plans still to be answered stop crediting it. The goal's\n"
                 "photo stays in \"GoalPhotos\", so \"undo\" brings everything back; a sync merge with a\n"
                 "machine that still has the goal brings it back too. --json prints the deleted goal.",
      .options = {{"yes", false}},
      .minimumPositionals = 1,
      .maximumPositionals = 1,
      .run = deleteGoal,
  });
}

}  // namespace sparefold::host
