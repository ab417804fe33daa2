/*
 * Reports which shared folder this device has joined, and joins or leaves one. A choice reads the
 * sync inputs, publishes the new state and then starts or stops the systemd watch, so a folder is
 * watched once the choice is stored. The inputs hold the data folder's lock and live until the
 * return, so every step after the folder check runs under it.
 */
#include "sparefold/host/SyncFolderChoice.h"

#include <system_error>

#include "SyncSupport.h"
#include "sparefold/host/SyncFolder.h"
#include "sparefold/host/SyncWatch.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {

std::expected<std::optional<std::string>, CommandError> SyncFolderChoice::joined(const HostSession& session) {
  auto stored = SyncFolder::readState(session.store);
  if (!stored) return std::unexpected(stored.error());
  return stored->folder;
}

std::expected<SyncFolderChoice::Chosen, CommandError> SyncFolderChoice::choose(
    const HostSession& session, const std::optional<std::filesystem::path>& folder) {
  std::optional<std::string> path;
  if (folder) {
    std::error_code error;
    std::filesystem::path real = std::filesystem::weakly_canonical(std::filesystem::absolute(*folder), error);
    if (error || !std::filesystem::is_directory(real, error))
      return std::unexpected(CommandError::input(folder->string(), translation::tr("is not a folder")));
    path = real.string();
  }
  auto inputs = syncsupport::syncInputs(session);
  if (!inputs) return std::unexpected(inputs.error());
  documents::SyncState state = inputs->stored;
  if (state.folder != path) {
    // What was seen in another folder says nothing of this one.
    state = documents::SyncState{.synced = std::move(state.synced), .folder = path};
  }
  if (auto published = syncsupport::publish(session, state, inputs->writer, std::nullopt); !published)
    return std::unexpected(published.error());
  // `left` is filled when a folder is given up for none, from the state read before publishing.
  // Moving from one folder to another leaves it empty.
  Chosen chosen{.folder = path,
                .left = path ? std::nullopt : inputs->stored.folder,
                .ownFile = SyncFolder::fileName(inputs->writer)};
  SyncWatch watch(SyncWatch::forThisUser(session.store.folder()));
  auto watched = path ? watch.watch(*path) : watch.stop();
  if (watched && path) chosen.watchedBy = watch.unitLabel();
  // A failed watch does not undo the choice: the state is already published, so the message
  // travels in a successful result.
  if (!watched) chosen.watchProblem = watched.error().message;
  return chosen;
}

}  // namespace sparefold::host
