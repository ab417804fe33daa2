/*
 * Opens a small modal window that thanks the user and offers a button to the feedback page in the
 * browser. open() builds the window around the status page from thanks(), whose button calls
 * openWebsite(). No state is kept between calls, so each one makes a new window.
 */
#include "sparefold/app/FeedbackPage.h"

#include <adwaita.h>

#include <string>

#include "sparefold/host/reports/HostLink.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {
namespace {

// Only marked for translation here; tr() looks up the user's language when the window is built.
constexpr const char* title = translation::translatable("Send Feedback");

void openWebsite(GtkButton* button, gpointer) {
  const std::string address = host::HostLink::feedbackAddress();
  // The button's root is looked up at the click, when it sits in the window; that window becomes
  // the parent of whatever the system opens. The call does not wait for the browser.
  gtk_show_uri(GTK_WINDOW(gtk_widget_get_root(GTK_WIDGET(button))), address.c_str(), GDK_CURRENT_TIME);
}

GtkWidget* websiteButton() {
  GtkWidget* button = gtk_button_new_with_label(translation::tr("Open the Feedback Page"));
  gtk_widget_add_css_class(button, "pill");
  gtk_widget_add_css_class(button, "suggested-action");
  gtk_widget_set_halign(button, GTK_ALIGN_CENTER);
  gtk_widget_set_tooltip_text(button, translation::tr("Opens Sparefold's website in your browser"));
  g_signal_connect(button, "clicked", G_CALLBACK(openWebsite), nullptr);
  return button;
}

GtkWidget* thanks() {
  GtkWidget* page = adw_status_page_new();
  adw_status_page_set_icon_name(ADW_STATUS_PAGE(page), "emblem-favorite-symbolic");
  adw_status_page_set_title(ADW_STATUS_PAGE(page), translation::tr("Thank you for using Sparefold"));
  adw_status_page_set_description(
      ADW_STATUS_PAGE(page),
      translation::tr("What you tell us shapes what Sparefold does next. The feedback page on our "
                      "website takes a minute."));
  adw_status_page_set_child(ADW_STATUS_PAGE(page), websiteButton());
  gtk_widget_set_vexpand(page, true);
  return page;
}

}  // namespace

void FeedbackPage::open(GtkWindow* parent) {
  // GTK itself holds a toplevel window until it is destroyed, so no reference is kept here.
  GtkWindow* window = GTK_WINDOW(adw_window_new());
  gtk_window_set_title(window, translation::tr(title));
  gtk_window_set_transient_for(window, parent);
  gtk_window_set_modal(window, true);
  // Without this the window could outlive the parent it belongs to.
  gtk_window_set_destroy_with_parent(window, true);
  gtk_window_set_default_size(window, 420, 460);
  GtkWidget* layout = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  // An AdwWindow has no title bar of its own, so the header bar goes into the content; it brings
  // the close button and the area to drag the window by.
  GtkWidget* bar = adw_header_bar_new();
  adw_header_bar_set_title_widget(ADW_HEADER_BAR(bar), adw_window_title_new(translation::tr(title), nullptr));
  gtk_box_append(GTK_BOX(layout), bar);
  gtk_box_append(GTK_BOX(layout), thanks());
  adw_window_set_content(ADW_WINDOW(window), layout);
  // Escape triggers GTK's built-in "window.close" action, so the key takes the same way out as the
  // close button. The window takes ownership of the controller, and the controller of the
  // shortcut.
  GtkEventController* shortcuts = gtk_shortcut_controller_new();
  gtk_shortcut_controller_add_shortcut(
      GTK_SHORTCUT_CONTROLLER(shortcuts),
      gtk_shortcut_new(gtk_shortcut_trigger_parse_string("Escape"), gtk_named_action_new("window.close")));
  gtk_widget_add_controller(GTK_WIDGET(window), shortcuts);
  gtk_accessible_update_property(GTK_ACCESSIBLE(window), GTK_ACCESSIBLE_PROPERTY_LABEL, title, -1);
  gtk_window_present(window);
}

}  // namespace sparefold::app
