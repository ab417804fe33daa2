/*
 * Implements the ledger commands init, log, delete and undo, and registers them under those names.
 * The handlers share one shape: they take the session and the parsed arguments, pass an error back
 * as an unexpected value, and print their answer last, once the ledger work has gone through. init
 * works on the store directly and so takes the folder lock itself, while the other three hand
 * their change to LedgerChange or DiffDeletion. The positional limits given at registration are
 * what allow log and delete to read their first argument without checking that it is there.
 */
#include <iostream>
#include <string>
#include <system_error>

#include "CommandSupport.h"
#include "sparefold/documents/SharedContainer.h"
#include "sparefold/host/CommandRegistry.h"
#include "sparefold/host/DiffDeletion.h"
#include "sparefold/host/DiffInput.h"
#include "sparefold/host/FeedbackPromptFile.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/reports/DiffName.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

using namespace commandsupport;

// May be run again on a folder already in use: the ledger found there is read and kept, while the
// companion documents and the feedback prompt's record are handled the same way in both cases.
std::expected<void, CommandError> init(HostSession& session, const Arguments&) {
  std::error_code error;
  // Creating the photo folder creates the data folder above it too, and folders that already exist
  // are no error. This has to come before the lock, which is taken inside the data folder.
  std::filesystem::create_directories(session.store.folder() / documents::SharedContainer::goalPhotosFolderName, error);
  if (error)
    return std::unexpected(
        CommandError::input(translation::tr("data folder"), session.store.folder().string() + ": " + error.message()));
  // Held until the function returns, so the read, the first write and the companion documents
  // belong to one locked change. Taking the lock also settles a change that was cut short earlier,
  // which is why the ledger is read only afterwards.
  auto lock = session.store.lockForChange();
  if (!lock) return std::unexpected(lock.error());
  auto current = session.store.read();
  if (!current) return std::unexpected(current.error());
  // The bytes are absent only when there is no document at all. A file that exists but does not
  // read has already ended the command with an error above, so a damaged ledger is never replaced
  // by an empty one.
  bool fresh = !current->bytes.has_value();
  if (fresh) {
    documents::PersistedState empty{.trackingStartedAt = session.now};
    // The document just read is passed along as the base. As it has no bytes, the store records no
    // earlier version, and a new ledger starts without a step to undo.
    if (auto written = session.store.replace(*current, empty); !written) return written;
    // Moved only after the write succeeded; from here on the state in current is the one on disk,
    // whether new or kept.
    current->state = std::move(empty);
  }
  if (auto companions = LedgerChange::writeCompanionDocuments(session, current->state); !companions) return companions;
  // The feedback prompt counts the week before its first ask from here.
  const FeedbackPromptFile feedback(session.store);
  // A failure here is a warning and not the command's result, because the ledger and its
  // companions are already written.
  if (auto observed = feedback.record(FeedbackPromptFile::observed(current->state, session.now), session.now);
      !observed) {
    std::cerr << "sparefold: " << observed.error().message << '\n';
  }
  const std::string folder = session.store.folder().string();
  // TRANSLATORS: {} is the data folder.
  std::string sentence = fresh ? translation::trf("Started an empty ledger in {}", {folder})
                               // TRANSLATORS: {} is the data folder.
                               : translation::trf("The ledger in {} is kept as it is", {folder});
  answer(session, sentence, current->state);
  return {};
}

// Gathers the typed words as they are and leaves the parsing to DiffInput. It needs at least one
// positional argument, which the registration of "log" demands.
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
  // Built before the change is started, so input that cannot be understood is refused without
  // touching the ledger.
  auto decision = draftDecision(session, arguments);
  if (!decision) return std::unexpected(decision.error());
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        // Copied and not moved, since the answer below still reads the id, the money kept and the
        // kind from this decision.
        state.decisions.push_back(*decision);
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  // TRANSLATORS: {0} is the new Diff's id, {1} the money kept, {2} the Diff's kind (skipped, …).
  answer(session,
         translation::trf("Logged {0}: kept {1} ({2})", {decision->id(), money(session, decision->diffCents()),
                                                         DiffName::kindWord(decision->kind())}),
         *decision);
  return {};
}

std::expected<void, CommandError> remove(HostSession& session, const Arguments& arguments) {
  auto deletion = DiffDeletion::apply(session, arguments.positionals()[0]);
  if (!deletion) return std::unexpected(deletion.error());
  // The sentence and the JSON answer both come from the record the deletion returned, so they
  // describe the Diff as it was deleted and not as it was typed.
  answer(session, deletion->sentence(deletion->deleted.id(), session.money), deletion->deleted);
  return {};
}

// The store keeps a single step, and restoring it leaves none behind, so undo does not walk back
// through several changes.
std::expected<void, CommandError> undo(HostSession& session, const Arguments&) {
  auto restored = LedgerChange::undoLast(session);
  if (!restored) return std::unexpected(restored.error());
  answer(session, translation::tr("Restored the ledger as it was before the last change"), *restored);
  return {};
}

}  // namespace

void addLedgerCommands(CommandRegistry& registry) {
  registry.add({
      .name = "init",
      .synopsis = "",
      .summary = translation::translatable("create the folder, an empty ledger and the preferences"),
      .details = translation::translatable(
          "Creates the data folder with \"GoalPhotos\", an empty \"state.json\" (native form), \"voice.json\"\n"
          "and the preference keys the widgets read. A ledger already there is kept as it is.\n"
          "--json prints the ledger's state document."),
      .run = init,
  });
  // The option names must match the ones draftDecision asks for: a name listed here but not read
  // there would be accepted and then have no effect.
  registry.add({
      .name = "log",
      .synopsis =
          "AMOUNT [--actual A] [--category C] [--label L] [--note N] [--confidence certain|likely|considering]\n"
          "    [--swap FROM=PRICE --to TO=PRICE] [--at WHEN]",
      .summary = translation::translatable("log a Diff: AMOUNT is what it would have cost"),
      .details = translation::translatable(
          "AMOUNT and --actual (what was spent, 0 when left out) are typed as in your locale (\"12.50\",\n"
          "\"1,234.50\"); the money kept is their difference. --swap and --to name the dearer option\n"
          "first considered and the one chosen, with their prices (they must match AMOUNT and the\n"
          "actual amount, which --to gives when --actual is left out). WHEN is YYYY-MM-DD (noon),\n"
          "YYYY-MM-DDTHH:MM in your time zone, or an RFC 3339 time, on a day from 0001-01-01 to 9999-12-31.\n"
          "--json prints the Diff."),
      .options = {{"actual"}, {"category"}, {"label"}, {"note"}, {"confidence"}, {"swap"}, {"to"}, {"at"}},
      .minimumPositionals = 1,
      .maximumPositionals = 1,
      .run = log,
  });
  // Exactly one positional is demanded because remove reads index 0 and nothing else.
  registry.add({
      .name = "delete",
      .synopsis = "ID",
      .summary = translation::translatable("delete a Diff (it stays in the ledger, marked deleted)"),
      .details = translation::translatable(
          "What the Diff credited to goals is taken back with it (\"undo\" brings both back).\n"
          "--json prints the deleted Diff."),
      .minimumPositionals = 1,
      .maximumPositionals = 1,
      .run = remove,
  });
  registry.add({
      .name = "undo",
      .synopsis = "",
      .summary = translation::translatable("put back the ledger as it was before the last change"),
      .details = translation::translatable(
          "One change can be undone, whole: the ledger and every file the change wrote beside it\n"
          "(\"currency.json\" after \"currency set\", \"sync.json\" after \"sync merge\"), kept as\n"
          "\"state.json.undo\". A ledger replaced since by another program is not undone.\n"
          "--json prints the restored state document."),
      .run = undo,
  });
}

}  // namespace sparefold::host
