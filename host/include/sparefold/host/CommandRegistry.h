#pragma once

#include <span>
#include <string>
#include <vector>

#include "sparefold/host/Command.h"

namespace sparefold::host {

// Every command `sparefold` knows, found by its words. Each group of commands adds itself with one
// function, so a new group is one more line where the program builds its registry.
class CommandRegistry {
 public:
  void add(Command command);

  // The command named by the first words of `words` (the longest name wins: "goal add" before a
  // "goal"), and how many words its name took; nothing when no command starts them.
  struct Match {
    const Command* command;
    std::size_t nameWords;
  };
  [[nodiscard]] std::optional<Match> find(std::span<const std::string> words) const;

  [[nodiscard]] const std::vector<Command>& commands() const { return commands_; }

 private:
  std::vector<Command> commands_;
};

// The commands that change the ledger and the documents beside it.
void addLedgerCommands(CommandRegistry& registry);     // init, log, delete, undo
void addGoalCommands(CommandRegistry& registry);       // goal add, allocate, archive, rename, delete
void addPlanCommands(CommandRegistry& registry);       // plans; plan add, answer, snooze
void addRecurringCommands(CommandRegistry& registry);  // recurring; recurring add, end
void addLockCommands(CommandRegistry& registry);       // lock on, off, now, unlock
void addSyncCommands(CommandRegistry& registry);       // sync export, merge, folder, now, status
void addScheduleCommands(CommandRegistry& registry);   // reminders on, off, set; schedule
void addCurrencyCommands(CommandRegistry& registry);   // currency set
// The reports, which read the ledger and write nothing.
void addReportCommands(CommandRegistry& registry);  // summary, week, history, year, goals, milestones, open

}  // namespace sparefold::host
