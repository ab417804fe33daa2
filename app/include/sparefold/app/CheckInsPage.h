#pragma once

#include <adwaita.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "sparefold/app/CheckInsModel.h"
#include "sparefold/app/LogADiffForm.h"
#include "sparefold/app/RowList.h"
#include "sparefold/platform/Handles.h"

namespace sparefold::app {

// The Check-ins page: the plans waiting for their answer, the ones to come with the time left and the
// ones that repeat, in a list that grows with the ledger; above it the answer of the plan chosen
// (skipped it, bought it, for less if so, or ask again later), and a dialog to plan a purchase. It
// writes through the host's code for `sparefold plan`, and shows the ledger again once the folder's
// monitor sees the change, so nothing a press is still using is rebuilt under it.
class CheckInsPage {
 public:
  using LedgerNow = std::function<LogADiffForm::Ledger()>;
  using Notify = std::function<void(const std::string&)>;

  CheckInsPage(GtkWindow* window, LedgerNow ledger, Notify notify);
  CheckInsPage(const CheckInsPage&) = delete;
  CheckInsPage& operator=(const CheckInsPage&) = delete;

  [[nodiscard]] GtkWidget* widget() const { return page_.get(); }
  void show(const CheckInsModel& model);
  // Brings the answer of plan `planId` into view with the focus on it; false when the page shows no
  // check-in of that plan.
  bool answer(const std::string& planId);

 private:
  GtkWidget* answerPanel();
  GtkWidget* heading();
  [[nodiscard]] RowList::Texts texts(std::string_view planId) const;
  void choose(const std::string& planId);
  void showAnswering();
  void record(const char* outcome);
  void putOff(const std::string& choice);
  void planAPurchase();
  void clearErrors();
  void showError(const LogADiffForm::FieldError& error);
  static void skippedClicked(GtkButton* button, gpointer self);
  static void boughtClicked(GtkButton* button, gpointer self);
  static void snoozeClicked(GtkButton* button, gpointer self);
  static void planClicked(GtkButton* button, gpointer self);

  GtkWindow* window_;
  LedgerNow ledger_;
  Notify notify_;
  CheckInsModel model_;
  std::string answering_;  // the plan whose answer is shown; none when empty
  RowList list_;
  platform::GObjectHandle<GtkWidget> page_;
  GtkWidget* panel_ = nullptr;
  GtkLabel* answerTitle_ = nullptr;
  GtkLabel* answerWhen_ = nullptr;
  GtkWidget* spentBox_ = nullptr;
  GtkEntry* spent_ = nullptr;
  GtkWidget* skipped_ = nullptr;
  GtkWidget* snoozeBox_ = nullptr;
  std::map<std::string, GtkWidget*> snoozes_;  // by the snooze's name
  std::map<std::string, GtkLabel*> errors_;    // by the field they speak of; "ledger" for the rest
  GtkLabel* empty_ = nullptr;
};

}  // namespace sparefold::app
