/*
 * Adds goals to the ledger, credits money to them and archives them. Each typed edit makes its
 * change in a callback given to LedgerChange::apply, which takes the store's lock, passes in a
 * copy of the state and writes that copy only when the callback succeeds. The result is copied out
 * of the callback into a local and returned once the write is done. A typed credit and one for a
 * Diff meet in creditGoal, which changes the goal and the list of allocations together; the credit
 * for a Diff works on a state its caller holds and leaves the writing to that caller.
 */
#include "sparefold/host/GoalEdits.h"

#include <system_error>

#include "CommandSupport.h"
#include "GoalReference.h"
#include "sparefold/documents/SharedContainer.h"
#include "sparefold/goals/AllocationPolicy.h"
#include "sparefold/host/GoalCredit.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/RecordCopies.h"
#include "sparefold/host/TimeInput.h"

namespace sparefold::host {
namespace {

using namespace commandsupport;
using translation::tr;
using translation::trf;

// Names the option the user typed rather than the goal's field: a negative allocated sum is told
// as a bad "amount". The return after the switch answers for errors that have no case.
CommandError refusal(GoalConstructionError error) {
  switch (error) {
    case GoalConstructionError::targetNotPositive: return CommandError::input("target", tr("must be more than zero"));
    case GoalConstructionError::allocatedNegative: return CommandError::input("amount", tr("must not be below zero"));
  }
  return CommandError::input("target", tr("cannot be set"));
}

// Copies the picked picture into the goal photos' folder under a name of the goal's own, after checking
// that it is a picture the widgets can show; the name is the goal's photo reference.
std::expected<std::string, CommandError> keepPhoto(const HostSession& session, const std::filesystem::path& picked,
                                                   std::string_view goalId) {
  // Without a picture reader in the session the result is empty, so the photo is refused just like
  // a file that cannot be read as a picture.
  std::optional<std::string> bytes =
      session.drawing.readPicture ? session.drawing.readPicture(picked) : std::optional<std::string>();
  if (!bytes) {
    // TRANSLATORS: {} is the file picked.
    return std::unexpected(
        CommandError::input("photo", trf("{} is not a picture that can be shown", {picked.string()})));
  }
  // The extension brings its own dot: goal "a1" with "/tmp/cat.png" gives "a1.png". The picked
  // file's own name is dropped, so two goals can pick files of the same name.
  std::string name = std::string(goalId) + picked.extension().string();
  const std::filesystem::path photos = documents::SharedContainer::goalPhotosFolderName;
  std::error_code error;
  // Passing an error_code keeps a failure here from throwing; the error the user sees is the one
  // the write below returns.
  std::filesystem::create_directories(session.store.folder() / photos, error);
  if (auto written = session.store.write((photos / name).string(), *bytes); !written) {
    return std::unexpected(written.error());
  }
  // The reference is the bare name, without the photos' folder.
  return name;
}

// Needs no ledger state, so wrong input is refused before the store is locked. The checks run in
// order and the first that fails is the one reported.
std::expected<Goal, CommandError> draftGoal(const HostSession& session, const GoalEdits::NewGoal& typed) {
  // An empty name and one of only spaces and tabs both give npos. Other names are kept as typed,
  // with any spaces around them.
  if (typed.name.find_first_not_of(" \t") == std::string::npos) {
    return std::unexpected(CommandError::input("name", tr("must not be empty")));
  }
  auto target = session.amounts.read("target", typed.target);
  if (!target) return std::unexpected(target.error());
  // A new goal starts with nothing allocated; the sum grows only together with an allocation, in
  // creditGoal.
  Goal::Fields fields{
      .id = RecordCopies::newId(), .name = typed.name, .targetCents = *target, .allocatedCents = Money::zero};
  if (typed.date) {
    auto instant = TimeInput::read("date", *typed.date, session.calendar);
    if (!instant) return std::unexpected(instant.error());
    fields.targetDate = *instant;
  }
  if (typed.darkText) fields.photoTextColor = GoalPhotoTextColor::dark;
  auto goal = Goal::make(std::move(fields));
  if (!goal) return std::unexpected(refusal(goal.error()));
  return std::move(*goal);
}

// An archived goal takes no more credit and is archived once only.
std::expected<Goal*, CommandError> unlessArchived(std::expected<Goal*, CommandError> goal, std::string_view field) {
  // A failed lookup passes through unchanged, so callers can wrap a search directly and still get
  // its own error.
  if (goal && (*goal)->status() == GoalStatus::archived) {
    // TRANSLATORS: {} is the goal's id.
    return std::unexpected(CommandError::input(field, trf("goal \"{}\" is archived", {(*goal)->id()})));
  }
  return goal;
}

// The goal the user typed, by its id or its unique name, unless it is archived.
std::expected<Goal*, CommandError> activeGoal(documents::PersistedState& state, std::string_view typed,
                                              std::string_view field) {
  // The pointer reaches into state.goals and stays valid only while that vector is not resized.
  return unlessArchived(GoalReference::find(state.goals, typed, field), field);
}

// Credits `amount` to the goal through the credit limit: a Diff gives no more than it kept.
std::expected<Allocation, CommandError> creditGoal(const HostSession& session, documents::PersistedState& state,
                                                   Goal& goal, Money amount,
                                                   const std::optional<std::string>& decisionId, AllocationMode mode,
                                                   const std::optional<std::string>& transferId) {
  auto allocation = Allocation::make({.id = RecordCopies::newId(),
                                      .decisionId = decisionId,
                                      .goalId = goal.id(),
                                      .amountCents = amount,
                                      .mode = mode,
                                      .externalTransferId = transferId});
  if (!allocation) return std::unexpected(CommandError::input("amount", tr("must be more than zero")));
  // Without a Diff no credit limit applies; the amount then only has to make a valid allocation
  // and a valid goal.
  if (decisionId) {
    auto decision =
        findById(state.decisions, *decisionId, "decision", translation::translatable("no Diff has the id \"{}\""));
    if (!decision) return std::unexpected(decision.error());
    if ((*decision)->isDeleted()) {
      // TRANSLATORS: {} is the Diff's id.
      return std::unexpected(CommandError::input("decision", trf("Diff \"{}\" is deleted", {*decisionId})));
    }
    // The new allocation must not be in state.allocations yet: the policy gets it separately from
    // the earlier ones.
    if (!AllocationPolicy::validate(*allocation, state.allocations, **decision)) {
      // TRANSLATORS: {0} is the Diff's id, {1} all the money it kept.
      return std::unexpected(CommandError::input(
          "amount",
          trf("more than Diff \"{0}\" kept ({1} in all)", {*decisionId, money(session, (*decision)->diffCents())})));
    }
  }
  // Builds a changed copy first, so a refusal leaves the goal as it was. A goal holding 20.00 and
  // credited 5.00 gets 25.00.
  auto credited = goal.with({.allocatedCents = goal.allocatedCents() + amount});
  if (!credited) return std::unexpected(refusal(credited.error()));
  // The assignment goes through the reference into the state's own goal. From here nothing is
  // refused, so the goal's sum and the list of allocations change together.
  goal = std::move(*credited);
  state.allocations.push_back(*allocation);
  return std::move(*allocation);
}

}  // namespace

// The draft already has its id when the callback runs, and the photo's name is built from it.
std::expected<Goal, CommandError> GoalEdits::add(const HostSession& session, const NewGoal& typed) {
  auto goal = draftGoal(session, typed);
  if (!goal) return std::unexpected(goal.error());
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        // The photo is copied inside the callback, when the data folder is known to exist and the
        // lock is held. A photo that cannot be kept ends the whole edit, and no goal is added.
        if (typed.photo) {
          auto reference = keepPhoto(session, *typed.photo, goal->id());
          if (!reference) return std::unexpected(reference.error());
          Goal::Fields fields = goal->fields();
          fields.photoRef = *reference;
          goal = Goal::restoring(std::move(fields));
        }
        state.goals.push_back(*goal);
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  return std::move(*goal);
}

// The amount is read before the lock is taken; the goal and the Diff can only be looked up in the
// state the callback gets.
std::expected<Allocation, CommandError> GoalEdits::credit(const HostSession& session, const Credit& typed) {
  auto amount = session.amounts.read("amount", typed.amount);
  if (!amount) return std::unexpected(amount.error());
  // A transfer id implies banked even when that option was not given; with neither, the credit is
  // virtual.
  const AllocationMode mode = typed.banked || typed.transferId ? AllocationMode::banked : AllocationMode::virtual_;
  std::optional<Allocation> made;
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        auto goal = activeGoal(state, typed.goal, "goal");
        if (!goal) return std::unexpected(goal.error());
        auto allocation = creditGoal(session, state, **goal, *amount, typed.decisionId, mode, typed.transferId);
        if (!allocation) return std::unexpected(allocation.error());
        made = *allocation;
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  // apply succeeds only after the callback has run to its end, so the optional holds a value here.
  return std::move(*made);
}

std::expected<Goal, CommandError> GoalEdits::archive(const HostSession& session, std::string_view typed) {
  std::optional<Goal> archived;
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        auto goal = activeGoal(state, typed, "goal");
        if (!goal) return std::unexpected(goal.error());
        **goal = RecordCopies::withStatus(**goal, GoalStatus::archived);
        // Copied because the pointer leads into the state apply owns, which the returned goal must
        // not depend on.
        archived = **goal;
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  return std::move(*archived);
}

// Meant to be called on a state already being edited, as it neither locks nor writes. The goal is
// found by id alone, not by name, and the credit is always virtual, with no transfer id.
std::expected<Allocation, CommandError> GoalCredit::forDiff(const HostSession& session,
                                                            documents::PersistedState& state, std::string_view goalId,
                                                            Money amount, const std::string& decisionId) {
  auto goal = unlessArchived(
      findById(state.goals, goalId, "goal", translation::translatable("no goal has the id \"{}\"")), "goal");
  if (!goal) return std::unexpected(goal.error());
  return creditGoal(session, state, **goal, amount, decisionId, AllocationMode::virtual_, std::nullopt);
}

}  // namespace sparefold::host
