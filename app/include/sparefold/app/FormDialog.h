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

// A small dialog over the window for one record a page adds: captioned fields, each typed text or a
// choice from a list, saved by Enter or its button. A refused value shows its reason under its field
// and nothing is written; a saved record closes the dialog.
class FormDialog {
 public:
  struct Option {
    std::string value;  // as the host's input takes it; empty for a value left out
    std::string caption;
  };
  struct Field {
    std::string key;  // the name the domain's refusals give the field
    std::string caption;
    std::vector<Option> options = {};  // none: the field is typed
    std::string placeholder = {};
    // Shown only while the choice field `first` holds `second`; a hidden field is left out.
    std::optional<std::pair<std::string, std::string>> shownWhen = std::nullopt;
  };
  using Values = std::map<std::string, std::string>;  // by key; empty for a value left out
  // Writes the record; the refusal when nothing was written.
  using Save = std::function<std::optional<LogADiffForm::FieldError>(const Values&)>;

  // Opens the dialog over `parent`, which owns it; `action` names its button ("Add").
  static void open(GtkWindow* parent, const std::string& title, const std::string& action, std::vector<Field> fields,
                   Save save);
  FormDialog(const FormDialog&) = delete;
  FormDialog& operator=(const FormDialog&) = delete;

  // The value a page reads from `values`: none when it was left out.
  [[nodiscard]] static std::optional<std::string> given(const Values& values, const std::string& key);

 private:
  struct Control {
    Field field;
    GtkWidget* box;
    GtkWidget* input;  // a GtkEntry or a GtkDropDown
    GtkLabel* error;
  };

  FormDialog(GtkWindow* parent, const std::string& title, const std::string& action, std::vector<Field> fields,
             Save save);
  GtkWidget* content(std::vector<Field> fields);
  [[nodiscard]] Values values() const;
  void showChoices();
  void save();
  void showError(const LogADiffForm::FieldError& error);
  static void choiceChanged(GObject* dropDown, GParamSpec* property, gpointer self);
  static void saveClicked(GtkButton* button, gpointer self);

  Save save_;
  GtkWindow* window_;
  GtkLabel* generalError_ = nullptr;  // a refusal of no field shown here
  std::vector<Control> controls_;
};

}  // namespace sparefold::app
