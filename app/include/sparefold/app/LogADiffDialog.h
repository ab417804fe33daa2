#pragma once

#include <adwaita.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sparefold/app/LogADiffForm.h"

namespace sparefold::app {

// The Log a Diff dialog over the window: the fields of a Diff, saved by Enter or its Save button. A
// refused value shows its reason under its field and nothing is written; a saved Diff closes it.
class LogADiffDialog {
 public:
  using GoalChoice = LogADiffForm::GoalChoice;
  using LedgerNow = std::function<LogADiffForm::Ledger()>;

  // Opens the dialog over `parent`, which owns it; `saved` runs once a Diff is written.
  static void open(GtkWindow* parent, LedgerNow ledger, std::vector<GoalChoice> goals, std::function<void()> saved);

  LogADiffDialog(const LogADiffDialog&) = delete;
  LogADiffDialog& operator=(const LogADiffDialog&) = delete;

 private:
  // An entry with its caption above and its error below.
  struct Field {
    GtkWidget* box;
    GtkLabel* caption;
    GtkEntry* entry;
  };

  LogADiffDialog(GtkWindow* parent, LedgerNow ledger, std::vector<GoalChoice> goals, std::function<void()> saved);
  Field entryField(const char* caption, const char* field);
  GtkWidget* captioned(const char* caption, GtkWidget* control, const char* field, GtkLabel** captionLabel = nullptr);
  GtkWidget* categoryChoice();
  GtkWidget* whenField();
  GtkWidget* whenPicker();
  GtkWidget* content();
  [[nodiscard]] LogADiffForm form() const;
  void showKind();
  void showPick();
  void usePick();
  void save();
  void showError(const LogADiffForm::FieldError& error);
  static void kindChanged(GObject* dropDown, GParamSpec* property, gpointer self);
  static void saveClicked(GtkButton* button, gpointer self);
  static void pickerShown(GtkPopover* picker, gpointer self);
  static void pickClicked(GtkButton* button, gpointer self);
  static void nowClicked(GtkButton* button, gpointer self);

  LedgerNow ledger_;
  std::vector<GoalChoice> goals_;
  std::function<void()> saved_;
  GtkWindow* window_;
  std::map<std::string, GtkLabel*> errors_;  // by the field they speak of; "ledger" for the documents
  Field amount_{};
  GtkDropDown* kind_ = nullptr;
  Field actual_{};
  Field consideredName_{};
  Field chosenName_{};
  std::vector<std::pair<GtkToggleButton*, std::optional<std::string>>> categories_;  // none for no category
  Field label_{};
  Field note_{};
  GtkDropDown* confidence_ = nullptr;
  Field at_{};
  GtkPopover* picker_ = nullptr;  // the day and time picked for the When field
  GtkCalendar* day_ = nullptr;
  GtkSpinButton* hour_ = nullptr;
  GtkSpinButton* minute_ = nullptr;
  GtkDropDown* goal_ = nullptr;
};

}  // namespace sparefold::app
