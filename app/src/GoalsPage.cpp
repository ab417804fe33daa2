/*
 * Builds the goals page as a tree of widgets: a group for each goal, the milestones ahead and a
 * form for a new goal. A PageState attached to the outermost widget holds the way to the ledger,
 * the notifier and the form's entries, and the signal handlers get it directly or through a goal's
 * GoalControls. A handler sends the typed text to GoalsForm, then reports success through notify
 * and a refusal in an error label or, for archiving, through notify too. The handlers do not
 * change the figures shown, which stay those of the model the page was built from.
 */
#include "sparefold/app/GoalsPage.h"

#include <adwaita.h>
#include <cairo.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "sparefold/app/AccessibleName.h"
#include "sparefold/platform/Handles.h"
#include "sparefold/platform/PhotoThumbnail.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {
namespace {

using translation::tr;
using translation::trf;

// Used both for the thumbnail asked for and for the widget's size request. The placeholder icon is
// drawn at half of it, 36.
constexpr int photoSide = 72;

GtkWidget* leftLabel(const std::string& text, const char* cssClass = nullptr) {
  GtkWidget* label = gtk_label_new(text.c_str());
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  gtk_label_set_wrap(GTK_LABEL(label), true);
  if (cssClass != nullptr) gtk_widget_add_css_class(label, cssClass);
  return label;
}

// The place under a field where its refusal shows, hidden until there is one.
GtkLabel* errorLabel() {
  GtkWidget* label = leftLabel("", "error");
  gtk_widget_set_visible(label, false);
  return GTK_LABEL(label);
}

void showError(GtkLabel* label, const std::string& problem) {
  gtk_label_set_text(label, problem.c_str());
  gtk_widget_set_visible(GTK_WIDGET(label), true);
}

// Returns a copy, as the string GTK hands out belongs to the entry and may go when its text
// changes.
std::string text(GtkEntry* entry) { return gtk_editable_get_text(GTK_EDITABLE(entry)); }

// The goal's photo as the widgets find it, at the size of the page's thumbnail (a larger picture
// would ask the row for its own size); a picture placeholder when it has none or it cannot be read.
GtkWidget* photoOf(const GoalsModel::Line& line) {
  std::optional<platform::CairoSurfaceHandle> surface;
  if (line.photo) surface = platform::PhotoThumbnail::load(*line.photo, photoSide);
  GtkWidget* shown = nullptr;
  if (surface && cairo_surface_status(surface->get()) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_t* pixels = surface->get();
    // Finishes any pending drawing, so that the pixels read below are complete.
    cairo_surface_flush(pixels);
    const int width = cairo_image_surface_get_width(pixels);
    const int height = cairo_image_surface_get_height(pixels);
    // The distance in bytes from one row to the next, padding included, which both the copy and
    // the texture need. A picture of 72 by 72 with a stride of 288 takes 288 * 72 = 20736 bytes.
    const int stride = cairo_image_surface_get_stride(pixels);
    // Cairo's ARGB32 is premultiplied, in the machine's byte order: B, G, R, A on little-endian Linux.
    platform::Handle<GBytes, g_bytes_unref> bytes(
        g_bytes_new(cairo_image_surface_get_data(pixels), static_cast<gsize>(stride) * height));
    // g_bytes_new() has copied the pixels, and the texture and the picture hold references of
    // their own. The surface and both handles can therefore be released on the way out.
    platform::GObjectHandle<GdkTexture> texture(
        gdk_memory_texture_new(width, height, GDK_MEMORY_B8G8R8A8_PREMULTIPLIED, bytes.get(), stride));
    shown = gtk_picture_new_for_paintable(GDK_PAINTABLE(texture.get()));
    // Fills the square and keeps the picture's proportions, cropping what sticks out.
    gtk_picture_set_content_fit(GTK_PICTURE(shown), GTK_CONTENT_FIT_COVER);
  } else {
    shown = gtk_image_new_from_icon_name("image-x-generic-symbolic");
    gtk_image_set_pixel_size(GTK_IMAGE(shown), photoSide / 2);
  }
  // Applies to photo and placeholder alike, so that the text of all goal rows starts at the same
  // place.
  gtk_widget_set_size_request(shown, photoSide, photoSide);
  gtk_widget_set_valign(shown, GTK_ALIGN_CENTER);
  gtk_widget_add_css_class(shown, "card");
  // Clips the picture to the rounded corners of the card style.
  gtk_widget_set_overflow(shown, GTK_OVERFLOW_HIDDEN);
  // TRANSLATORS: the name of a goal's photo for a screen reader; {} is the goal's name.
  return AccessibleName::of(shown, line.photo ? trf("{} photo", {line.name}) : trf("{} has no photo", {line.name}));
}

// How far along the goal is: its bar, and the percentage beside it as the widgets state it.
GtkWidget* progressOf(const GoalsModel::Line& line) {
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  GtkWidget* bar = gtk_progress_bar_new();
  gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(bar), line.fraction);
  gtk_widget_set_size_request(bar, 96, -1);
  gtk_widget_set_valign(bar, GTK_ALIGN_CENTER);
  gtk_box_append(GTK_BOX(box), AccessibleName::of(bar, trf("{} progress", {line.name})));
  GtkWidget* percent = gtk_label_new(line.percent.c_str());
  gtk_widget_add_css_class(percent, "numeric");
  // Leaves room for "100%". With the text aligned to the end, shorter percentages keep the bars of
  // different goals in line.
  gtk_label_set_width_chars(GTK_LABEL(percent), 4);
  gtk_label_set_xalign(GTK_LABEL(percent), 1);
  gtk_box_append(GTK_BOX(box), percent);
  return box;
}

GtkWidget* goalRow(const GoalsModel::Line& line) {
  GtkWidget* row = adw_action_row_new();
  adw_preferences_row_set_title(ADW_PREFERENCES_ROW(row), line.name.c_str());
  // A goal's name is the user's own text, never markup.
  adw_preferences_row_set_use_markup(ADW_PREFERENCES_ROW(row), false);
  // TRANSLATORS: {0} is the money a goal holds, {1} its target.
  const std::string held = trf("{0} of {1}", {line.kept, line.target});
  adw_action_row_set_subtitle(ADW_ACTION_ROW(row), held.c_str());
  adw_action_row_add_prefix(ADW_ACTION_ROW(row), photoOf(line));
  adw_action_row_add_suffix(ADW_ACTION_ROW(row), progressOf(line));
  // Gives a screen reader the whole row as one phrase, such as "Bike, €50 of €200, 25%".
  return AccessibleName::ofRow(row, line.name + ", " + held + ", " + line.percent);
}

GtkWidget* textRow(const std::string& title, const std::optional<std::string>& subtitle) {
  GtkWidget* row = adw_action_row_new();
  // Turned off before any text is set, so that an & or < in a title or subtitle is not parsed as
  // markup.
  adw_preferences_row_set_use_markup(ADW_PREFERENCES_ROW(row), false);
  adw_preferences_row_set_title(ADW_PREFERENCES_ROW(row), title.c_str());
  if (subtitle) adw_action_row_set_subtitle(ADW_ACTION_ROW(row), subtitle->c_str());
  // With a subtitle the spoken name joins both, as in "Weekly ladder. Week 3 of 52…"; without one
  // it is the title alone.
  return AccessibleName::ofRow(row, subtitle ? title + ". " + *subtitle : title);
}

// What the page keeps while it is shown: how to reach the ledger and where each refusal goes.
struct PageState {
  // Called for each edit instead of keeping its result, so an edit uses the ledger as the window
  // gives it at that moment.
  GoalsPage::LedgerNow ledger;
  GoalsPage::Notify notify;
  // The entries and labels belong to the widget tree and are only pointed to here. They are null
  // until addGroup() fills them in, which it does before any handler can run.
  GtkEntry* name = nullptr;
  GtkEntry* target = nullptr;
  GtkEntry* date = nullptr;
  GtkLabel* photoShown = nullptr;
  // Empty until a file is accepted in the chooser, and sent with the other fields when the goal is
  // added.
  std::optional<std::filesystem::path> photo = std::nullopt;
  std::map<std::string, GtkLabel*> addErrors = {};  // by the field they speak of; "ledger" for the documents
  // The window's file chooser while it answers this page. The window holds it, so that it outlives
  // the page, which is rebuilt whenever the ledger is written.
  GtkFileChooserNative* chooser = nullptr;

  PageState(GoalsPage::LedgerNow ledgerNow, GoalsPage::Notify notifier)
      : ledger(std::move(ledgerNow)), notify(std::move(notifier)) {}
  // Not copyable, because the chooser knows this object by address: as the data of its signal
  // handler and as the place of its weak pointer. A copy would be registered for neither.
  PageState(const PageState&) = delete;
  PageState& operator=(const PageState&) = delete;
  // The chooser may still be open when the page goes. Letting go of it here keeps a late response
  // from reaching a freed PageState.
  ~PageState() { answeredBy(nullptr); }

  // Makes `next` the chooser that answers this page, or none for null. The old one loses its
  // handlers and its weak pointer first, so asking for the same chooser twice leaves one response
  // handler and not two. If the window takes the chooser down before the page goes, the weak
  // pointer sets `chooser` to null and there is nothing left to disconnect.
  void answeredBy(GtkFileChooserNative* next) {
    if (chooser != nullptr) {
      g_signal_handlers_disconnect_by_data(chooser, this);
      g_object_remove_weak_pointer(G_OBJECT(chooser), reinterpret_cast<gpointer*>(&chooser));
    }
    chooser = next;
    if (chooser != nullptr) g_object_add_weak_pointer(G_OBJECT(chooser), reinterpret_cast<gpointer*>(&chooser));
  }
};

// One goal's credit field and archive button, with what they act on.
struct GoalControls {
  // Not owned: it is attached to the page's outermost widget, which also contains this goal's
  // group.
  PageState* page;
  // Edits go by the id, while the name serves only for messages and labels, so two goals of the
  // same name are not mixed up.
  std::string id;
  std::string name;
  GtkEntry* amount = nullptr;
  GtkLabel* error = nullptr;
};

// Serves both the button's "clicked" and the entry's "activate", which pass the same two
// arguments, a sender and the data.
void credited(GtkWidget*, gpointer data) {
  auto* goal = static_cast<GoalControls*>(data);
  gtk_widget_set_visible(GTK_WIDGET(goal->error), false);
  auto done = GoalsForm::credit(goal->page->ledger(), goal->id, text(goal->amount));
  if (!done) {
    // The label sits under the amount, so a problem with the amount, or one from the documents, is
    // shown as it is. Any other is led by its field, as in "goal: not found".
    showError(goal->error, done.error().field == "ledger" || done.error().field == "amount"
                               ? done.error().problem
                               : done.error().field + ": " + done.error().problem);
    return;
  }
  // TRANSLATORS: {} is the name of the goal credited.
  goal->page->notify(trf("Credited to {}", {goal->name}));
}

// The archive button has no error label of its own, so a refusal goes to notify just as success
// does.
void archived(GtkButton*, gpointer data) {
  auto* goal = static_cast<GoalControls*>(data);
  auto done = GoalsForm::archive(goal->page->ledger(), goal->id);
  // TRANSLATORS: {} is the name of the goal archived.
  goal->page->notify(done ? trf("Archived {}", {goal->name}) : done.error().problem);
}

// Hands the controls to `owner`, which frees them when it goes. The widgets whose handlers use
// them must therefore sit inside `owner`. The amount and error pointers stay null until
// creditField() sets them.
GoalControls* controlsOf(GtkWidget* owner, PageState* page, const GoalsModel::Line& line) {
  auto* controls = new GoalControls{.page = page, .id = line.id, .name = line.name};
  g_object_set_data_full(G_OBJECT(owner), "sparefold-goal", controls,
                         [](gpointer data) { delete static_cast<GoalControls*>(data); });
  return controls;
}

// The field that credits money to the goal, its button and the place of its refusal under them.
GtkWidget* creditField(GoalControls* controls) {
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
  gtk_widget_set_margin_top(column, 8);
  gtk_widget_set_margin_bottom(column, 8);
  gtk_widget_set_margin_start(column, 12);
  gtk_widget_set_margin_end(column, 12);
  GtkWidget* line = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  GtkWidget* amount = gtk_entry_new();
  gtk_entry_set_placeholder_text(GTK_ENTRY(amount), tr("Amount"));
  gtk_widget_set_hexpand(amount, true);
  gtk_box_append(GTK_BOX(line), AccessibleName::of(amount, trf("Credit to {}", {controls->name})));
  // TRANSLATORS: the button that credits the amount typed to a goal.
  GtkWidget* button = gtk_button_new_with_label(tr("Credit"));
  // TRANSLATORS: the Credit button's name for a screen reader; {} is the goal's name.
  gtk_box_append(GTK_BOX(line), AccessibleName::of(button, trf("Credit {}", {controls->name})));
  // Both handlers read controls->amount and controls->error, which are set a few lines below. That
  // is early enough, as neither signal can come before control returns to the main loop.
  g_signal_connect(button, "clicked", G_CALLBACK(credited), controls);
  g_signal_connect(amount, "activate", G_CALLBACK(credited), controls);
  gtk_box_append(GTK_BOX(column), line);
  controls->amount = GTK_ENTRY(amount);
  controls->error = errorLabel();
  gtk_box_append(GTK_BOX(column), GTK_WIDGET(controls->error));
  return column;
}

GtkWidget* goalGroup(PageState* page, const GoalsModel::Line& line) {
  GtkWidget* group = adw_preferences_group_new();
  // The group owns the controls, and both the archive button and the credit row below are put
  // inside it.
  GoalControls* controls = controlsOf(group, page, line);
  GtkWidget* archive = gtk_button_new_with_label(tr("Archive"));
  gtk_widget_add_css_class(archive, "flat");
  gtk_widget_set_valign(archive, GTK_ALIGN_CENTER);
  g_signal_connect(archive, "clicked", G_CALLBACK(archived), controls);
  adw_preferences_group_set_header_suffix(ADW_PREFERENCES_GROUP(group),
                                          AccessibleName::of(archive, trf("Archive {}", {line.name})));
  adw_preferences_group_add(ADW_PREFERENCES_GROUP(group), goalRow(line));
  adw_preferences_group_add(ADW_PREFERENCES_GROUP(group), textRow(line.pace, std::nullopt));
  // Only a goal with a weekly plan has this row, whereas the pace row is always there, if only to
  // say that there is no forecast yet.
  if (line.ladder) adw_preferences_group_add(ADW_PREFERENCES_GROUP(group), textRow(tr("Weekly ladder"), line.ladder));
  GtkWidget* credit = gtk_list_box_row_new();
  // The row merely holds the credit field, so it should not react to a click as a whole.
  gtk_list_box_row_set_activatable(GTK_LIST_BOX_ROW(credit), false);
  gtk_list_box_row_set_child(GTK_LIST_BOX_ROW(credit), creditField(controls));
  adw_preferences_group_add(ADW_PREFERENCES_GROUP(group),
                            AccessibleName::of(credit, trf("Credit money to {}", {line.name})));
  return group;
}

GtkWidget* milestonesGroup(const GoalsModel& model) {
  GtkWidget* group = adw_preferences_group_new();
  adw_preferences_group_set_title(ADW_PREFERENCES_GROUP(group), tr("Milestones ahead"));
  // An empty list is shown as a description in place of rows, so the group is not left blank.
  if (model.nextMilestones.empty()) {
    adw_preferences_group_set_description(ADW_PREFERENCES_GROUP(group), tr("Every milestone is reached"));
  }
  for (const std::string& next : model.nextMilestones) {
    adw_preferences_group_add(ADW_PREFERENCES_GROUP(group), textRow(next, std::nullopt));
  }
  return group;
}

// An entry with its caption above it and the place of its refusal below it.
GtkEntry* addField(PageState* page, GtkWidget* column, const char* caption, const char* field,
                   const char* placeholder = nullptr) {
  gtk_box_append(GTK_BOX(column), leftLabel(caption, "heading"));
  GtkWidget* entry = gtk_entry_new();
  if (placeholder != nullptr) gtk_entry_set_placeholder_text(GTK_ENTRY(entry), placeholder);
  gtk_box_append(GTK_BOX(column), AccessibleName::of(entry, caption));
  // Filed under the name that GoalsForm uses for the field in its errors. If the two differ,
  // goalAdded() does not find this label and falls back to the one at the top.
  page->addErrors[field] = errorLabel();
  gtk_box_append(GTK_BOX(column), GTK_WIDGET(page->addErrors[field]));
  return GTK_ENTRY(entry);
}

void photoChosen(GtkNativeDialog* dialog, int response, gpointer data) {
  auto* page = static_cast<PageState*>(data);
  // Cancelling leaves an earlier choice of photo as it was.
  if (response == GTK_RESPONSE_ACCEPT) {
    platform::GObjectHandle<GFile> file(gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog)));
    // A file without a local path gives null here, and the choice is then ignored. The handle
    // frees the text that GIO allocated.
    platform::GTextHandle path(file ? g_file_get_path(file.get()) : nullptr);
    if (path) {
      page->photo = std::filesystem::path(path.get());
      // Shows the file's name only, while page->photo keeps the full path for the edit.
      gtk_label_set_text(page->photoShown, page->photo->filename().c_str());
    }
  }
}

// The window's one chooser of goal photos, made when first asked for.
GtkFileChooserNative* photoChooser(GtkWindow* window) {
  static constexpr const char* key = "sparefold-goal-photo-chooser";
  // The chooser is kept on the window under this key, so a rebuilt page finds the one an earlier
  // page made.
  if (auto* kept = static_cast<GtkFileChooserNative*>(g_object_get_data(G_OBJECT(window), key))) return kept;
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
      tr("Choose a photo for the goal"), window, GTK_FILE_CHOOSER_ACTION_OPEN, tr("_Choose"), tr("_Cancel"));
  GtkFileFilter* pictures = gtk_file_filter_new();
  gtk_file_filter_set_name(pictures, tr("Pictures"));
  gtk_file_filter_add_pixbuf_formats(pictures);
  gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), pictures);
  // The chooser has taken its own reference to the filter, so the one from gtk_file_filter_new()
  // is dropped.
  g_object_unref(pictures);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), true);
  // GTK does not keep a native dialog alive while it is shown. The window holds the reference and
  // releases it when it goes itself.
  g_object_set_data_full(G_OBJECT(window), key, chooser, g_object_unref);
  return chooser;
}

void choosePhoto(GtkButton* button, gpointer data) {
  auto* page = static_cast<PageState*>(data);
  // Looked up at the click, since the page is not yet in any window while it is being built.
  GtkFileChooserNative* chooser = photoChooser(GTK_WINDOW(gtk_widget_get_root(GTK_WIDGET(button))));
  // Has to come before the connection below. On a second click it removes all of this page's
  // handlers from the chooser, and would take the new one with them.
  page->answeredBy(chooser);
  g_signal_connect(chooser, "response", G_CALLBACK(photoChosen), page);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

void goalAdded(GtkWidget*, gpointer data) {
  auto* page = static_cast<PageState*>(data);
  // Clears the refusals of the last attempt, as the new one may fail on another field or on none.
  for (auto& [field, label] : page->addErrors) gtk_widget_set_visible(GTK_WIDGET(label), false);
  auto added = GoalsForm::add(
      page->ledger(),
      {.name = text(page->name), .target = text(page->target), .date = text(page->date), .photo = page->photo});
  if (!added) {
    // A refusal goes under the field it names: "target" shows below the target entry. One that
    // names a field without a label here goes to the top with that name in front.
    auto place = page->addErrors.find(added.error().field);
    if (place != page->addErrors.end()) {
      showError(place->second, added.error().problem);
    } else {
      // at() finds its entry because addGroup() files the "ledger" label before it connects this
      // handler.
      showError(page->addErrors.at("ledger"), added.error().field + ": " + added.error().problem);
    }
    return;
  }
  // TRANSLATORS: {} is the name of the goal added.
  page->notify(trf("Added {}", {added->name()}));
}

GtkWidget* addGroup(PageState* page) {
  GtkWidget* group = adw_preferences_group_new();
  adw_preferences_group_set_title(ADW_PREFERENCES_GROUP(group), tr("Add a goal"));
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
  // Placed above the fields, as it takes the problems that belong to none of them.
  page->addErrors["ledger"] = errorLabel();
  gtk_box_append(GTK_BOX(column), GTK_WIDGET(page->addErrors["ledger"]));
  page->name = addField(page, column, tr("Goal name"), "name");
  page->target = addField(page, column, tr("Target"), "target");
  // TRANSLATORS: the date is typed as YYYY-MM-DD whatever the language; translate only "optional".
  page->date = addField(page, column, tr("Reach it by"), "date", tr("YYYY-MM-DD (optional)"));
  gtk_box_append(GTK_BOX(column), leftLabel(tr("Photo"), "heading"));
  GtkWidget* photoLine = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  GtkWidget* choose = gtk_button_new_with_label(tr("Choose a photo…"));
  g_signal_connect(choose, "clicked", G_CALLBACK(choosePhoto), page);
  gtk_box_append(GTK_BOX(photoLine), AccessibleName::of(choose, tr("Choose a photo")));
  page->photoShown = GTK_LABEL(leftLabel(tr("None chosen"), "dim-label"));
  gtk_widget_set_hexpand(GTK_WIDGET(page->photoShown), true);
  gtk_box_append(GTK_BOX(photoLine), GTK_WIDGET(page->photoShown));
  gtk_box_append(GTK_BOX(column), photoLine);
  // Made by hand because the photo has a button and not an entry, so addField() does not file a
  // label for it.
  page->addErrors["photo"] = errorLabel();
  gtk_box_append(GTK_BOX(column), GTK_WIDGET(page->addErrors["photo"]));
  GtkWidget* add = gtk_button_new_with_label(tr("Add goal"));
  gtk_widget_add_css_class(add, "suggested-action");
  gtk_widget_set_halign(add, GTK_ALIGN_END);
  gtk_widget_set_margin_top(add, 8);
  g_signal_connect(add, "clicked", G_CALLBACK(goalAdded), page);
  // Enter in any of the three entries adds the goal, just as the button does. The entries must be
  // set by now, since the loop reads them from the page.
  for (GtkEntry* entry : {page->name, page->target, page->date}) {
    g_signal_connect(entry, "activate", G_CALLBACK(goalAdded), page);
  }
  gtk_box_append(GTK_BOX(column), AccessibleName::of(add, tr("Add goal")));
  adw_preferences_group_add(ADW_PREFERENCES_GROUP(group), column);
  return group;
}

GtkWidget* savingFor(const GoalsModel& model, PageState* page) {
  GtkWidget* goals = gtk_box_new(GTK_ORIENTATION_VERTICAL, 24);
  // With no goals a titled group says so. Otherwise each goal brings a group of its own and no
  // shared title is shown.
  if (model.goals.empty()) {
    GtkWidget* none = adw_preferences_group_new();
    adw_preferences_group_set_title(ADW_PREFERENCES_GROUP(none), tr("Saving for"));
    adw_preferences_group_set_description(ADW_PREFERENCES_GROUP(none), tr("No goal is being saved for"));
    gtk_box_append(GTK_BOX(goals), none);
  }
  for (const GoalsModel::Line& line : model.goals) gtk_box_append(GTK_BOX(goals), goalGroup(page, line));
  return goals;
}

}  // namespace

GtkWidget* GoalsPage::of(const GoalsModel& model, LedgerNow ledger, Notify notify) {
  // The handlers connected while the page is built keep this raw pointer. It stays good for them
  // because their widgets all end up inside `scrolled`, which owns the state from the end of this
  // function on.
  auto* page = new PageState(std::move(ledger), std::move(notify));
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 24);
  gtk_widget_set_margin_top(column, 24);
  gtk_widget_set_margin_bottom(column, 24);
  gtk_widget_set_margin_start(column, 12);
  gtk_widget_set_margin_end(column, 12);
  gtk_box_append(GTK_BOX(column), savingFor(model, page));
  gtk_box_append(GTK_BOX(column), milestonesGroup(model));
  gtk_box_append(GTK_BOX(column), addGroup(page));
  // Keeps the column from stretching over the full width of a wide window.
  GtkWidget* clamp = adw_clamp_new();
  adw_clamp_set_child(ADW_CLAMP(clamp), column);
  GtkWidget* scrolled = gtk_scrolled_window_new();
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scrolled), clamp);
  // The page's state lives as long as the page.
  g_object_set_data_full(G_OBJECT(scrolled), "sparefold-goals-page", page,
                         [](gpointer data) { delete static_cast<PageState*>(data); });
  return AccessibleName::of(scrolled, tr("Goals"));
}

}  // namespace sparefold::app
