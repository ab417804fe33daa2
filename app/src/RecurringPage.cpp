/*
 * Builds the page of recurring Diffs and turns its buttons into ledger changes. show stores a
 * model and hands only the rule ids to the list, which asks texts for a row's words as it binds
 * that row. End reaches end through the list's callback, and the Add button reaches addRule, which
 * opens a form dialog; both call ledger_ when the change is made and report success through
 * notify_. Neither touches model_ itself, so the rows stay as they were until show is called
 * again. A failed end appears in the page's error label, while a failed add is handed back to the
 * dialog.
 */
#include "sparefold/app/RecurringPage.h"

#include <algorithm>
#include <vector>

#include "sparefold/app/FormDialog.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {
namespace {

using translation::tr;
using translation::trf;
using translation::trnf;

// Sets the name a screen reader speaks. The -1 ends GTK's variable argument list and must stay
// last.
void named(GtkWidget* widget, const std::string& name) {
  gtk_accessible_update_property(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_PROPERTY_LABEL, name.c_str(), -1);
}

// GTK centres a label's text by default, which shows once a wrapping label is wider than its
// words; xalign 0 keeps it at the start.
GtkWidget* leftLabel(const char* text, const char* styleClass) {
  GtkWidget* label = gtk_label_new(text);
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  gtk_label_set_wrap(GTK_LABEL(label), true);
  gtk_widget_add_css_class(label, styleClass);
  return label;
}

// The keys here are the ones ruleOf reads back, so a key renamed in one place must be renamed in
// the other.
std::vector<FormDialog::Field> ruleFields() {
  std::vector<FormDialog::Option> units;
  for (const auto& [unit, caption] : RecurringModel::periodUnits) {
    // Only the caption is translated. The value stays as periodUnits spells it, so the rule reads
    // the same in any language.
    units.push_back({.value = std::string(unit), .caption = tr(caption)});
  }
  return {{.key = "label", .caption = tr("What you cut")},
          {.key = "previous", .caption = tr("It cost each period")},
          {.key = "new", .caption = tr("It costs now")},
          {.key = "every", .caption = tr("Period"), .options = std::move(units)},
          {.key = "periods", .caption = tr("For how many periods"), .placeholder = "12"},
          // TRANSLATORS: the day is typed as YYYY-MM-DD whatever the language; translate only "Today".
          {.key = "starts", .caption = tr("Since"), .placeholder = tr("Today (YYYY-MM-DD)")}};
}

// The rule the dialog's values describe, as `sparefold recurring add` reads its options.
host::RecurringInput ruleOf(const FormDialog::Values& values) {
  // at throws on a missing key, so these three fields must be in the form. The other three go
  // through FormDialog::given instead.
  return {.label = values.at("label"),
          .previous = values.at("previous"),
          .now = values.at("new"),
          .every = FormDialog::given(values, "every"),
          .periods = FormDialog::given(values, "periods"),
          .starts = FormDialog::given(values, "starts")};
}

}  // namespace

// The list's callbacks and the Add button's handler hold this, so the page must stay at one
// address while they can run. Sinking the new box's floating reference makes page_ an owner of it,
// whether or not it has a parent yet.
RecurringPage::RecurringPage(GtkWindow* window, LedgerNow ledger, Notify notify)
    : window_(window),
      ledger_(std::move(ledger)),
      notify_(std::move(notify)),
      list_(
          tr("Recurring Diffs"), [this](std::string_view id) { return texts(id); },
          [this](const std::string& id) { end(id); }, RowList::Activation::none),
      page_(GTK_WIDGET(g_object_ref_sink(gtk_box_new(GTK_ORIENTATION_VERTICAL, 12)))) {
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
  gtk_widget_set_margin_top(column, 18);
  gtk_widget_set_margin_start(column, 12);
  gtk_widget_set_margin_end(column, 12);
  GtkWidget* heading = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  GtkWidget* title = leftLabel(tr("Recurring Diffs"), "heading");
  gtk_widget_set_hexpand(title, true);
  gtk_box_append(GTK_BOX(heading), title);
  GtkWidget* add = gtk_button_new_with_label(tr("Add a recurring Diff…"));
  named(add, tr("Add a recurring Diff"));
  // The button passes this back as a plain pointer, which addClicked casts to RecurringPage.
  g_signal_connect(add, "clicked", G_CALLBACK(addClicked), this);
  gtk_box_append(GTK_BOX(heading), add);
  gtk_box_append(GTK_BOX(column), heading);
  gtk_box_append(GTK_BOX(column),
                 leftLabel(tr("A cost you cut keeps the difference every period, as a Diff of its own."), "dim-label"));
  error_ = GTK_LABEL(leftLabel("", "error"));
  gtk_widget_set_visible(GTK_WIDGET(error_), false);
  gtk_box_append(GTK_BOX(column), GTK_WIDGET(error_));
  empty_ = GTK_LABEL(leftLabel(tr("No recurring Diffs yet"), "dim-label"));
  gtk_box_append(GTK_BOX(column), GTK_WIDGET(empty_));
  GtkWidget* clamp = adw_clamp_new();
  adw_clamp_set_child(ADW_CLAMP(clamp), column);
  // The list stays outside the clamped column and below it, so the heading, the error and the
  // empty text do not scroll with the rows.
  gtk_box_append(GTK_BOX(page_.get()), clamp);
  gtk_box_append(GTK_BOX(page_.get()), list_.belowColumn());
  named(page_.get(), tr("Recurring Diffs"));
}

// model_ is replaced before list_.show, because binding rows calls texts, which looks the ids up
// in model_. In the other order new ids would be matched against the old rules.
void RecurringPage::show(const RecurringModel& model) {
  model_ = model;
  std::vector<std::string> ids;
  ids.reserve(model_.rules.size());
  for (const RecurringModel::Row& row : model_.rules) ids.push_back(row.ruleId);
  list_.show(ids);
  gtk_widget_set_visible(GTK_WIDGET(empty_), ids.empty());
}

// The pointer leads into model_.rules and is good only until the next show replaces them.
const RecurringModel::Row* RecurringPage::find(std::string_view ruleId) const {
  auto found = std::ranges::find(model_.rules, ruleId, &RecurringModel::Row::ruleId);
  return found == model_.rules.end() ? nullptr : &*found;
}

RowList::Texts RecurringPage::texts(std::string_view ruleId) const {
  const RecurringModel::Row* row = find(ruleId);
  // An id the model does not hold gives empty texts, and the empty button text also hides the
  // row's button.
  if (row == nullptr) return {};
  return {.title = row->title,
          .subtitle = row->periods + " · " + row->status,
          .amount = row->kept,
          .name = row->name() + ", " + row->periods + ", " + row->status,
          // TRANSLATORS: the button that ends a recurring Diff.
          .button = row->active ? tr("End") : "",
          // TRANSLATORS: the End button's name for a screen reader; {} is the recurring Diff's label.
          .buttonName = trf("End {}", {row->title})};
}

void RecurringPage::end(const std::string& ruleId) {
  const RecurringModel::Row* row = find(ruleId);
  // A press for a rule that is gone or has already ended does nothing.
  if (row == nullptr || !row->active) return;
  // An earlier failure is cleared first, so it does not stand beside a later success.
  gtk_widget_set_visible(GTK_WIDGET(error_), false);
  auto ended = RecurringModel::end(ledger_(), ruleId);
  if (!ended) {
    const LogADiffForm::FieldError& error = ended.error();
    // A problem with the ledger as a whole is shown bare, while one tied to a field is led by its
    // name: field "periods" gives "periods: " and then the problem.
    const std::string shown = error.field == "ledger" ? error.problem : error.field + ": " + error.problem;
    gtk_label_set_text(error_, shown.c_str());
    gtk_widget_set_visible(GTK_WIDGET(error_), true);
    return;
  }
  // The plural form follows the periods the rule was to run for, not those it kept: 3 of 12 is
  // worded for 12.
  const std::int64_t most = ended->rule.maxPeriods();
  // TRANSLATORS: {0} is the recurring Diff's label (or "the recurring Diff"), {1} the periods it kept, {2}
  // the periods it was to run for; English says "periods" for one as well.
  notify_(trnf("Ended {0} after {1} of {2} periods", "Ended {0} after {1} of {2} periods",
               static_cast<unsigned long>(most),
               {ended->rule.label().value_or(tr("the recurring Diff")), std::to_string(ended->periodsKept),
                std::to_string(most)}));
}

void RecurringPage::addRule() {
  FormDialog::open(window_, tr("Add a recurring Diff"), tr("Add"), ruleFields(),
                   [this](const FormDialog::Values& values) -> std::optional<LogADiffForm::FieldError> {
                     // This runs when the dialog submits its values, not when it opens, so ledger_
                     // gives the ledger of that moment.
                     auto added = RecurringModel::add(ledger_(), ruleOf(values));
                     if (!added) return added.error();
                     // TRANSLATORS: {} is the label of the recurring Diff added (or "a recurring Diff").
                     notify_(trf("Added {}", {added->label().value_or(tr("a recurring Diff"))}));
                     // No value means the rule was added; the error returned above is what tells
                     // the dialog otherwise.
                     return std::nullopt;
                   });
}

void RecurringPage::addClicked(GtkButton*, gpointer self) { static_cast<RecurringPage*>(self)->addRule(); }

}  // namespace sparefold::app
