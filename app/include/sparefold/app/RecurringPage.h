#pragma once

#include <adwaita.h>

#include <functional>
#include <string>
#include <string_view>

#include "sparefold/app/LogADiffForm.h"
#include "sparefold/app/RecurringModel.h"
#include "sparefold/app/RowList.h"
#include "sparefold/platform/Handles.h"

namespace sparefold::app {

// The Recurring Diffs page: each recurring cost the user cut, what it keeps a period and how far it
// has run, with End beside the active ones, in a list that grows with the ledger; and a dialog to add
// one. It writes through the host's code for `sparefold recurring add` and `recurring end`, and shows
// the ledger again once the folder's monitor sees the change.
class RecurringPage {
 public:
  using LedgerNow = std::function<LogADiffForm::Ledger()>;
  using Notify = std::function<void(const std::string&)>;

  RecurringPage(GtkWindow* window, LedgerNow ledger, Notify notify);
  RecurringPage(const RecurringPage&) = delete;
  RecurringPage& operator=(const RecurringPage&) = delete;

  [[nodiscard]] GtkWidget* widget() const { return page_.get(); }
  void show(const RecurringModel& model);

 private:
  [[nodiscard]] RowList::Texts texts(std::string_view ruleId) const;
  [[nodiscard]] const RecurringModel::Row* find(std::string_view ruleId) const;
  void end(const std::string& ruleId);
  void addRule();
  static void addClicked(GtkButton* button, gpointer self);

  GtkWindow* window_;
  LedgerNow ledger_;
  Notify notify_;
  RecurringModel model_;
  RowList list_;
  platform::GObjectHandle<GtkWidget> page_;
  GtkLabel* error_ = nullptr;  // why a rule did not end
  GtkLabel* empty_ = nullptr;
};

}  // namespace sparefold::app
