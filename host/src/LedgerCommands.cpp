#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "CommandSupport.h"
#include "sparefold/documents/SharedContainer.h"
#include "sparefold/host/CommandRegistry.h"
#include "sparefold/host/DiffInput.h"
#include "sparefold/host/FeedbackPromptFile.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/RecordCopies.h"

namespace sparefold::host {
namespace {

using namespace commandsupport;

std::expected<void, CommandError> init(HostSession& session, const Arguments&) {
  std::error_code error;
  std::filesystem::create_directories(session.store.folder() / documents::SharedContainer::goalPhotosFolderName, error);
  if (error)
    return std::unexpected(
        CommandError::input("data folder", session.store.folder().string() + ": " + error.message()));
  auto lock = session.store.lockForChange();
  if (!lock) return std::unexpected(lock.error());
  auto current = session.store.read();
  if (!current) return std::unexpected(current.error());
  bool fresh = !current->bytes.has_value();
  if (fresh) {
    documents::PersistedState empty{.trackingStartedAt = session.now};
    if (auto written = session.store.replace(*current, empty); !written) return written;
    current->state = std::move(empty);
  }
  if (auto companions = LedgerChange::writeCompanionDocuments(session, current->state); !companions) return companions;
  // The feedback prompt counts the week before its first ask from here.
  const FeedbackPromptFile feedback(session.store);
  if (auto observed = feedback.record(feedback.observed(current->state, session.now), session.now); !observed) {
    std::cerr << "sparefold: " << observed.error().message << '\n';
  }
  std::string sentence = fresh ? "Started an empty ledger in " + session.store.folder().string()
                               : "The ledger in " + session.store.folder().string() + " is kept as it is";
  answer(session, sentence, current->state);
  return {};
}

std::expected<Decision, CommandError> draftDecision(const HostSession& session, const Arguments& arguments) {
  return DiffInput{.amount = arguments.positionals()[0],
                   .actual = arguments.value("actual"),
                   .category = arguments.value("category"),
                   .label = arguments.value("label"),
                   .note = arguments.value("note"),
                   .confidence = arguments.value("confidence"),
                   .swap = arguments.value("swap"),
                   .to = arguments.value("to"),
                   .at = arguments.value("at")}
      .decision(session);
}

std::expected<void, CommandError> log(HostSession& session, const Arguments& arguments) {
  auto decision = draftDecision(session, arguments);
  if (!decision) return std::unexpected(decision.error());
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        state.decisions.push_back(*decision);
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  answer(session,
         "Logged " + decision->id() + ": kept " + money(session, decision->diffCents()) + " (" +
             std::string(caseName(decision->kind())) + ")",
         *decision);
  return {};
}

// What a deleted Diff had credited to one goal.
struct Withdrawn {
  std::string goalName;
  Money amount;
};

// Takes back the credits of Diff `id`: its allocations go, and each goal holds what they had added
// less (never below zero, should the goal already hold less than its credits).
std::vector<Withdrawn> withdrawCredits(documents::PersistedState& state, std::string_view id) {
  std::vector<Withdrawn> withdrawn;
  for (Goal& goal : state.goals) {
    Money credited = Money::zero;
    for (const Allocation& allocation : state.allocations) {
      if (allocation.decisionId() == id && allocation.goalId() == goal.id())
        credited = credited + allocation.amountCents();
    }
    if (credited == Money::zero) continue;
    const Money left = goal.allocatedCents() - credited;
    goal = goal.with({.allocatedCents = left < Money::zero ? Money::zero : left}).value_or(goal);
    withdrawn.push_back({.goalName = goal.name(), .amount = credited});
  }
  std::erase_if(state.allocations, [&](const Allocation& allocation) { return allocation.decisionId() == id; });
  return withdrawn;
}

std::string withdrawnSentence(const HostSession& session, const std::vector<Withdrawn>& withdrawn) {
  std::string sentence;
  for (std::size_t index = 0; index < withdrawn.size(); ++index) {
    sentence += index == 0 ? " and its " : index + 1 == withdrawn.size() ? " and " : ", ";
    sentence += money(session, withdrawn[index].amount) + (index == 0 ? " credited to " : " to ");
    sentence += withdrawn[index].goalName;
  }
  return sentence;
}

std::expected<void, CommandError> remove(HostSession& session, const Arguments& arguments) {
  const std::string& id = arguments.positionals()[0];
  std::optional<Decision> removed;
  std::vector<Withdrawn> withdrawn;
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        auto decision = findById(state.decisions, id, "id", "Diff");
        if (!decision) return std::unexpected(decision.error());
        if ((*decision)->isDeleted())
          return std::unexpected(CommandError::input("id", "Diff \"" + id + "\" is deleted already"));
        **decision = RecordCopies::deleted(**decision, session.now);
        removed = **decision;
        // Money a deleted Diff never kept cannot stay credited to a goal.
        withdrawn = withdrawCredits(state, id);
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  answer(session, "Deleted " + id + withdrawnSentence(session, withdrawn), *removed);
  return {};
}

std::expected<void, CommandError> undo(HostSession& session, const Arguments&) {
  auto restored = LedgerChange::undoLast(session);
  if (!restored) return std::unexpected(restored.error());
  answer(session, "Restored the ledger as it was before the last change", *restored);
  return {};
}

}  // namespace

void addLedgerCommands(CommandRegistry& registry) {
  registry.add({
      .name = "init",
      .synopsis = "",
      .summary = "create the folder, an empty ledger and the preferences",
      .details = "Creates the data folder with \"GoalPhotos\", an empty \"state.json\" (native form), \"voice.json\"\n"
                 "and the preference keys the widgets read. A ledger already there is kept as it is.\n"
                 "--json prints the ledger's state document.",
      .run = init,
  });
  registry.add({
      .name = "log",
      .synopsis =
          "AMOUNT [--actual A] [--category C] [--label L] [--note N] [--confidence certain|likely|considering]\n"
          "    [--swap FROM=PRICE --to TO=PRICE] [--at WHEN]",
      .summary = "log a Diff: AMOUNT is what it would have cost",
      .details = "AMOUNT and --actual (what was spent, 0 when left out) are typed as in your locale (\"12.50\",\n"
                 "\"1,234.50\"); the money kept is their difference. --swap and --to name the dearer option\n"
                 "first considered and the one chosen, with their prices (they must match AMOUNT and the\n"
                 "actual amount, which --to gives when --actual is left out). WHEN is YYYY-MM-DD (noon),\n"
                 "YYYY-MM-DDTHH:MM in your time zone, or an RFC 3339 time, on a day from 0001-01-01 to 9999-12-31.\n"
                 "--json prints the Diff.",
      .options = {{"actual"}, {"category"}, {"label"}, {"note"}, {"confidence"}, {"swap"}, {"to"}, {"at"}},
      .minimumPositionals = 1,
      .maximumPositionals = 1,
      .run = log,
  });
  registry.add({
      .name = "delete",
      .synopsis = "ID",
      .summary = "delete a Diff (it stays in the ledger, marked deleted)",
      .details = "What the Diff credited to goals is taken back with it (\"undo\" brings both back).\n"
                 "--json prints the deleted Diff.",
      .minimumPositionals = 1,
      .maximumPositionals = 1,
      .run = remove,
  });
  registry.add({
      .name = "undo",
      .synopsis = "",
      .summary = "put back the ledger as it was before the last change",
      .details = "One change can be undone, whole: the ledger and every file the change wrote beside it\n"
                 "(\"currency.json\" after \"currency set\", \"sync.json\" after \"sync merge\"), kept as\n"
                 "\"state.json.undo\". A ledger replaced since by another program is not undone.\n"
                 "--json prints the restored state document.",
      .run = undo,
  });
}

}  // namespace sparefold::host
