#include <system_error>

#include "CommandSupport.h"
#include "sparefold/documents/SharedContainer.h"
#include "sparefold/goals/AllocationPolicy.h"
#include "sparefold/host/CommandRegistry.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/RecordCopies.h"
#include "sparefold/host/TimeInput.h"
#include "sparefold/platform/PhotoThumbnail.h"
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
  std::optional<std::string> bytes = platform::readRegularFile(picked, platform::PhotoThumbnail::maxFileBytes);
  if (!bytes || !platform::PhotoThumbnail::load(picked, 1)) {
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

std::expected<Goal*, CommandError> activeGoal(documents::PersistedState& state, std::string_view id,
                                              std::string_view field) {
  auto goal = findById(state.goals, id, field, "goal");
  if (goal && (*goal)->status() == GoalStatus::archived) {
    return std::unexpected(CommandError::input(field, "goal \"" + std::string(id) + "\" is archived"));
  }
  return goal;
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

}  // namespace

std::expected<Allocation, CommandError> commandsupport::creditGoal(const HostSession& session,
                                                                   documents::PersistedState& state,
                                                                   std::string_view goalId, Money amount,
                                                                   const std::string& decisionId) {
  auto goal = activeGoal(state, goalId, "goal");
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
      .details = "GOAL is the goal's id. With --decision the money comes from that Diff, which can give no\n"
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
      .details = "--json prints the goal.",
      .minimumPositionals = 1,
      .maximumPositionals = 1,
      .run = archive,
  });
}

}  // namespace sparefold::host
