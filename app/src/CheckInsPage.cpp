/*
 * Lists the check-ins, lets the user answer or snooze one, and opens the dialog that plans a
 * purchase. show() stores a model and gives the list its ids; the list then asks texts() for the
 * words of a row and reports a chosen one to choose(). The id in `answering_` ties the answer
 * panel to its plan, and showAnswering() checks it against the model whenever either changes. The
 * answer and snooze buttons end in record() or putOff(), which write through CheckInsModel and
 * either close the panel and notify, or show the error beside its field.
 */
#include "sparefold/app/CheckInsPage.h"

#include <vector>

#include "sparefold/app/FormDialog.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {
namespace {

using translation::tr;
using translation::trc;
using translation::trf;

// Where a snooze button keeps the name of its snooze.
constexpr const char* snoozeKey = "sparefold-snooze";

void named(GtkWidget* widget, const std::string& name) {
  gtk_accessible_update_property(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_PROPERTY_LABEL, name.c_str(), -1);
}

GtkWidget* leftLabel(const char* text, const char* styleClass = nullptr) {
  GtkWidget* label = gtk_label_new(text);
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  gtk_label_set_wrap(GTK_LABEL(label), true);
  if (styleClass != nullptr) gtk_widget_add_css_class(label, styleClass);
  return label;
}

// Made hidden, so it takes no room until showError() fills it and shows it.
GtkLabel* errorLabel() {
  GtkWidget* error = leftLabel("", "error");
  gtk_widget_set_visible(error, false);
  return GTK_LABEL(error);
}

// `self` goes to the handler as a bare pointer, so it must outlive the button.
GtkWidget* button(const char* label, GCallback clicked, gpointer self) {
  GtkWidget* made = gtk_button_new_with_label(label);
  g_signal_connect(made, "clicked", clicked, self);
  return made;
}

void focusOnMap(GtkWidget* widget, gpointer) {
  // Disconnecting first makes this a single use: the widget would otherwise seize the focus again
  // at each later mapping.
  g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(focusOnMap), nullptr);
  gtk_widget_grab_focus(widget);
}

// A control not yet on screen (the page a link just switched to) takes the focus once it is.
void focusWhenMapped(GtkWidget* widget) {
  if (gtk_widget_get_mapped(widget)) {
    gtk_widget_grab_focus(widget);
    return;
  }
  // A request still pending is dropped first, so asking twice before the widget is mapped leaves
  // one handler, not two.
  g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(focusOnMap), nullptr);
  g_signal_connect(widget, "map", G_CALLBACK(focusOnMap), nullptr);
}

template <std::size_t count>
std::vector<FormDialog::Option> optionsOf(const std::array<CheckInsModel::Choice, count>& choices) {
  std::vector<FormDialog::Option> options;
  options.reserve(choices.size());
  for (const CheckInsModel::Choice& choice : choices) {
    options.push_back({.value = std::string(choice.name), .caption = tr(choice.caption.data())});
  }
  return options;
}

// The repetitions a new plan may take: the presets the user picks from, a schedule of its own aside.
std::vector<FormDialog::Option> repetitionOptions() {
  std::vector<FormDialog::Option> options{{.value = "", .caption = tr("Doesn't repeat")}};
  for (const CheckInsModel::Choice& choice : CheckInsModel::repetitions) {
    if (choice.name == "custom") continue;
    options.push_back({.value = std::string(choice.name), .caption = trf("Repeats {}", {tr(choice.caption.data())})});
  }
  return options;
}

// The keys are the contract with planOf(), which reads the values by them, and `shownWhen` names
// another field's key and value, so renaming one means changing its readers too. The conditions
// form a chain: "check-in" depends on "timing" being "pickATime", and "timing" itself on "kind"
// being "spend".
std::vector<FormDialog::Field> planFields() {
  return {// TRANSLATORS: the caption of the field naming what the plan is for.
          {.key = "label", .caption = tr("What")},
          {.key = "amount", .caption = tr("Amount")},
          {.key = "kind",
           .caption = tr("Kind"),
           .options = {{.value = "spend", .caption = tr("Planned spend")},
                       {.value = "thinking", .caption = tr("Thinking item")}}},
          // TRANSLATORS: the caption of the choice of when a planned spend asks how it went.
          {.key = "timing",
           .caption = tr("Check in"),
           .options = optionsOf(CheckInsModel::checkInChoices),
           .shownWhen = std::pair<std::string, std::string>("kind", "spend")},
          {.key = "check-in",
           .caption = tr("Check-in time"),
           .placeholder = "2026-12-20 18:00",
           .shownWhen = std::pair<std::string, std::string>("timing", "pickATime")},
          {.key = "thinking",
           .caption = tr("Think it over for"),
           .options = optionsOf(CheckInsModel::thinkingWaits),
           .shownWhen = std::pair<std::string, std::string>("kind", "thinking")},
          // TRANSLATORS: the caption of the choice of how often a plan repeats.
          {.key = "every", .caption = trc("a plan's repetition", "Repeats"), .options = repetitionOptions()}};
}

// The plan the dialog's values describe, as `sparefold plan add` reads its options.
host::PlanInput planOf(const FormDialog::Values& values) {
  // at() throws for a missing key, so the form has to supply "label" and "amount" always. The
  // "kind" value is not read here: a thinking item is told by its "thinking" wait.
  host::PlanInput plan{.label = values.at("label"),
                       .amount = values.at("amount"),
                       .thinking = FormDialog::given(values, "thinking"),
                       .every = FormDialog::given(values, "every")};
  // "pickATime" stands for the typed time and is not passed on itself: with "2026-12-20 18:00" in
  // the check-in field, that text becomes `checkIn`. Another timing passes its own name. Without a
  // timing `checkIn` stays unset.
  if (auto timing = FormDialog::given(values, "timing")) {
    plan.checkIn = *timing == "pickATime" ? values.at("check-in") : *timing;
  }
  return plan;
}

}  // namespace

CheckInsPage::CheckInsPage(GtkWindow* window, LedgerNow ledger, Notify notify)
    : window_(window),
      ledger_(std::move(ledger)),
      notify_(std::move(notify)),
      list_(
          tr("Check-ins"), [this](std::string_view id) { return texts(id); },
          [this](const std::string& id) { choose(id); }, RowList::Activation::pressesButton),
      page_(GTK_WIDGET(g_object_ref_sink(gtk_box_new(GTK_ORIENTATION_VERTICAL, 12)))) {
  // The page box is created floating; the sink in the initialiser list makes `page_` a real owner,
  // so the page survives being taken out of its parent.
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
  gtk_widget_set_margin_top(column, 18);
  gtk_widget_set_margin_start(column, 12);
  gtk_widget_set_margin_end(column, 12);
  // answerPanel() also fills the members that show() and choose() rely on: the labels, the amount
  // entry, the snooze buttons and the error labels. It has to run before either of them.
  gtk_box_append(GTK_BOX(column), answerPanel());
  gtk_box_append(GTK_BOX(column), heading());
  empty_ = GTK_LABEL(leftLabel(tr("No check-in waiting or planned"), "dim-label"));
  gtk_box_append(GTK_BOX(column), GTK_WIDGET(empty_));
  GtkWidget* clamp = adw_clamp_new();
  adw_clamp_set_child(ADW_CLAMP(clamp), column);
  gtk_box_append(GTK_BOX(page_.get()), clamp);
  // The list's lower part is added outside the clamp, so the clamp's width limit does not apply to
  // it.
  gtk_box_append(GTK_BOX(page_.get()), list_.belowColumn());
  named(page_.get(), tr("Check-ins"));
}

// The answer of the plan chosen: what it was, the two answers with the amount spent when it was
// bought for less, and the snoozes offered now while its check-in waits.
GtkWidget* CheckInsPage::answerPanel() {
  panel_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
  gtk_widget_add_css_class(panel_, "card");
  GtkWidget* inner = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
  for (auto margin : {gtk_widget_set_margin_top, gtk_widget_set_margin_bottom, gtk_widget_set_margin_start,
                      gtk_widget_set_margin_end}) {
    margin(inner, 12);
  }
  gtk_box_append(GTK_BOX(panel_), inner);
  answerTitle_ = GTK_LABEL(leftLabel("", "title-3"));
  gtk_box_append(GTK_BOX(inner), GTK_WIDGET(answerTitle_));
  answerWhen_ = GTK_LABEL(leftLabel("", "dim-label"));
  gtk_box_append(GTK_BOX(inner), GTK_WIDGET(answerWhen_));
  // The error labels are keyed by the field an error names. "ledger" must be among them, since
  // showError() falls back on it for fields without a place of their own.
  errors_["ledger"] = errorLabel();
  gtk_box_append(GTK_BOX(inner), GTK_WIDGET(errors_["ledger"]));

  spentBox_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
  gtk_box_append(GTK_BOX(spentBox_), leftLabel(tr("Spent, if you bought it for less"), "heading"));
  spent_ = GTK_ENTRY(gtk_entry_new());
  named(GTK_WIDGET(spent_), tr("Spent, if you bought it for less"));
  gtk_box_append(GTK_BOX(spentBox_), GTK_WIDGET(spent_));
  errors_["actual"] = errorLabel();
  gtk_box_append(GTK_BOX(spentBox_), GTK_WIDGET(errors_["actual"]));
  gtk_box_append(GTK_BOX(inner), spentBox_);

  GtkWidget* answers = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  skipped_ = button(tr("Skipped it"), G_CALLBACK(skippedClicked), this);
  gtk_widget_add_css_class(skipped_, "suggested-action");
  gtk_box_append(GTK_BOX(answers), skipped_);
  gtk_box_append(GTK_BOX(answers), button(tr("Bought it"), G_CALLBACK(boughtClicked), this));
  gtk_box_append(GTK_BOX(inner), answers);

  snoozeBox_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
  gtk_box_append(GTK_BOX(snoozeBox_), leftLabel(tr("Not yet? Ask again"), "heading"));
  GtkWidget* snoozes = gtk_flow_box_new();
  gtk_flow_box_set_selection_mode(GTK_FLOW_BOX(snoozes), GTK_SELECTION_NONE);
  // Buttons are made once for all the choices; showAnswering() then shows just those the model
  // offers at the time.
  for (const CheckInsModel::Choice& choice : CheckInsModel::snoozeChoices) {
    GtkWidget* snooze = button(tr(choice.caption.data()), G_CALLBACK(snoozeClicked), this);
    // The button owns this copy of the name and frees it with itself; the temporary string is gone
    // after this statement.
    g_object_set_data_full(G_OBJECT(snooze), snoozeKey, g_strdup(std::string(choice.name).c_str()), g_free);
    // TRANSLATORS: a snooze button's name for a screen reader; {} is when (in 15 minutes, this evening…).
    named(snooze, trf("Ask again {}", {tr(choice.caption.data())}));
    gtk_flow_box_append(GTK_FLOW_BOX(snoozes), snooze);
    // Kept by name so that showAnswering() can match each button with the model's snoozes.
    snoozes_[std::string(choice.name)] = snooze;
  }
  gtk_box_append(GTK_BOX(snoozeBox_), snoozes);
  errors_["choice"] = errorLabel();
  gtk_box_append(GTK_BOX(snoozeBox_), GTK_WIDGET(errors_["choice"]));
  gtk_box_append(GTK_BOX(inner), snoozeBox_);
  // Nothing is chosen yet, so the panel stays hidden until showAnswering() finds a plan to answer.
  gtk_widget_set_visible(panel_, false);
  return panel_;
}

GtkWidget* CheckInsPage::heading() {
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  GtkWidget* title = leftLabel(tr("Check-ins"), "heading");
  gtk_widget_set_hexpand(title, true);
  gtk_box_append(GTK_BOX(row), title);
  GtkWidget* plan = button(tr("Plan a purchase…"), G_CALLBACK(planClicked), this);
  // The spoken name leaves out the ellipsis of the visible label.
  named(plan, tr("Plan a purchase"));
  gtk_box_append(GTK_BOX(row), plan);
  return row;
}

void CheckInsPage::show(const CheckInsModel& model) {
  // The model is replaced before the list is shown, because texts() looks the ids up in `model_`;
  // the other way round, new ids would be sought among the old rows.
  model_ = model;
  std::vector<std::string> ids;
  ids.reserve(model_.rows.size());
  for (const CheckInsModel::Row& row : model_.rows) ids.push_back(row.planId);
  list_.show(ids);
  gtk_widget_set_visible(GTK_WIDGET(empty_), ids.empty());
  // The plan being answered may have changed or gone with the new model, so the panel is brought
  // in line last. An amount already typed is left in place.
  showAnswering();
}

RowList::Texts CheckInsPage::texts(std::string_view planId) const {
  const CheckInsModel::Row* row = model_.find(planId);
  // An id the model does not know gets empty texts.
  if (row == nullptr) return {};
  // A repeating plan gets an empty button caption, in line with choose(), which refuses it.
  const bool answerable = row->state != CheckInsModel::State::repeats;
  return {.title = row->title,
          .subtitle = row->when + " · " + row->kind,
          .amount = row->amount,
          .name = row->name() + ", " + row->when,
          .button = answerable ? tr("Answer") : "",
          // TRANSLATORS: the Answer button's name for a screen reader; {} is the plan's label.
          .buttonName = trf("Answer {}", {row->title})};
}

// Tells the caller whether the plan can be answered here: false for an unknown id or a repeating
// plan, and then the panel is left as it was. The check is made before choose(), which would turn
// such a plan away without a word.
bool CheckInsPage::answer(const std::string& planId) {
  const CheckInsModel::Row* row = model_.find(planId);
  if (row == nullptr || row->state == CheckInsModel::State::repeats) return false;
  choose(planId);
  return true;
}

// A repeating plan is never asked about itself: each occurrence is, when its time comes.
void CheckInsPage::choose(const std::string& planId) {
  const CheckInsModel::Row* row = model_.find(planId);
  if (row == nullptr || row->state == CheckInsModel::State::repeats) return;
  // Set before showAnswering(), which reads it to find the plan.
  answering_ = planId;
  // An amount typed for the plan chosen before would otherwise be recorded with this one.
  gtk_editable_set_text(GTK_EDITABLE(spent_), "");
  clearErrors();
  showAnswering();
  // The focus moves by program here, so its ring is switched on to show where it went.
  gtk_window_set_focus_visible(window_, true);
  // Comes after the panel is made visible: a hidden button is not mapped and cannot take the focus
  // yet.
  focusWhenMapped(skipped_);
}

// The panel follows the ledger: a plan answered elsewhere, or gone, takes it away.
void CheckInsPage::showAnswering() {
  // Looked up by id each time, since show() replaces the rows and a kept pointer would dangle.
  const CheckInsModel::Row* row = answering_.empty() ? nullptr : model_.find(answering_);
  if (row == nullptr || row->state == CheckInsModel::State::repeats) {
    // Forgetting the id keeps the panel closed if a plan with the same id turns up in a later
    // model.
    answering_.clear();
    gtk_widget_set_visible(panel_, false);
    return;
  }
  gtk_label_set_text(answerTitle_, row->name().c_str());
  gtk_label_set_text(answerWhen_, (row->when + " · " + row->kind).c_str());
  // Snoozing makes sense only for a check-in already due; a scheduled plan can still be answered
  // early, without the snoozes.
  const bool waiting = row->state == CheckInsModel::State::waiting;
  gtk_widget_set_visible(snoozeBox_, waiting);
  for (const auto& [name, snooze] : snoozes_) {
    const bool offered =
        std::ranges::find(model_.snoozes, name, &CheckInsModel::Snooze::choice) != model_.snoozes.end();
    // The flow box wraps each button in a child of its own. Hiding that parent closes the gap,
    // while hiding the button alone would leave an empty cell.
    gtk_widget_set_visible(gtk_widget_get_parent(snooze), offered);
  }
  gtk_widget_set_visible(panel_, true);
}

// `outcome` is "skipped" or "bought", from the button pressed. An empty amount leaves `actual`
// unset, which is not the same as passing an empty text.
void CheckInsPage::record(const char* outcome) {
  clearErrors();
  host::CheckInAnswer answer{.planId = answering_, .outcome = outcome};
  if (std::string typed = gtk_editable_get_text(GTK_EDITABLE(spent_)); !typed.empty()) answer.actual = typed;
  // The ledger is asked for at the moment of the change, not kept from when the panel opened.
  auto answered = CheckInsModel::answer(ledger_(), answer);
  if (!answered) {
    // On failure `answering_` and the typed amount stay, so the user can correct the answer and
    // press again.
    showError(answered.error());
    return;
  }
  // The panel is closed before the notice goes out, so a show() that follows from it finds no plan
  // being answered.
  answering_.clear();
  gtk_widget_set_visible(panel_, false);
  // TRANSLATORS: {} is the label of the plan answered.
  notify_(answered->decisionId ? trf("Answered {}: a Diff is logged", {answered->label})
                               : trf("Answered {}: bought as planned", {answered->label}));
}

void CheckInsPage::putOff(const std::string& choice) {
  clearErrors();
  // `choice` is the name stored on the button. As in record(), a refusal leaves the panel open
  // with its plan.
  auto snoozed = CheckInsModel::snooze(ledger_(), answering_, choice);
  if (!snoozed) {
    showError(snoozed.error());
    return;
  }
  answering_.clear();
  gtk_widget_set_visible(panel_, false);
  // TRANSLATORS: {} is the label of the plan snoozed.
  notify_(trf("Sparefold asks about {} again later", {snoozed->label}));
}

void CheckInsPage::planAPurchase() {
  FormDialog::open(window_, tr("Plan a purchase"), tr("Add"), planFields(),
                   [this](const FormDialog::Values& values) -> std::optional<LogADiffForm::FieldError> {
                     auto added = CheckInsModel::add(ledger_(), planOf(values));
                     // The error goes back to the dialog, and an empty optional stands for
                     // success. The function captures `this`, so the page has to outlive the
                     // dialog.
                     if (!added) return added.error();
                     // TRANSLATORS: {} is the label of the plan added.
                     notify_(trf("Planned {}", {added->label}));
                     return std::nullopt;
                   });
}

void CheckInsPage::clearErrors() {
  for (const auto& [field, label] : errors_) gtk_widget_set_visible(GTK_WIDGET(label), false);
}

void CheckInsPage::showError(const LogADiffForm::FieldError& error) {
  // An error for "actual" or "choice" appears beside its control with the problem alone. A field
  // without a label here, say "id", goes to the ledger's label with its name in front, as "id: "
  // and the problem, since its place no longer tells what it is about.
  auto place = errors_.find(error.field);
  GtkLabel* label = place != errors_.end() ? place->second : errors_.at("ledger");
  const bool ownWords = place != errors_.end() || error.field == "ledger";
  const std::string shown = ownWords ? error.problem : error.field + ": " + error.problem;
  gtk_label_set_text(label, shown.c_str());
  gtk_widget_set_visible(GTK_WIDGET(label), true);
}

void CheckInsPage::skippedClicked(GtkButton*, gpointer self) { static_cast<CheckInsPage*>(self)->record("skipped"); }

void CheckInsPage::boughtClicked(GtkButton*, gpointer self) { static_cast<CheckInsPage*>(self)->record("bought"); }

void CheckInsPage::snoozeClicked(GtkButton* snooze, gpointer self) {
  // The text belongs to the button; putOff() gets a string copied from it, so it does not depend
  // on the button staying alive.
  const auto* choice = static_cast<const char*>(g_object_get_data(G_OBJECT(snooze), snoozeKey));
  static_cast<CheckInsPage*>(self)->putOff(choice);
}

void CheckInsPage::planClicked(GtkButton*, gpointer self) { static_cast<CheckInsPage*>(self)->planAPurchase(); }

}  // namespace sparefold::app
