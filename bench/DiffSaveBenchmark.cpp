// Saving a Diff in the application against `sparefold log`, in alternating rounds on the same ledger.
// In the application: its window open on the ledger, the Log a Diff dialog opened over it, its fields
// filled and shown, then timed from the click on Save to the moment the dialog hears the document was
// renamed into place. In the terminal: `sparefold log` with the same Diff, timed as a whole process,
// from its start until it is reaped. Prints the medians of both, in milliseconds of wall time, and the
// ratios. Usage: diff-save-benchmark ROUNDS SPAREFOLD DATA_DIR PREFERENCES_FILE
#include <absl/time/clock.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FirstFrame.h"
#include "sparefold/app/LogADiffDialog.h"
#include "sparefold/app/SparefoldApplication.h"
#include "sparefold/calendar/Instant.h"
#include "sparefold/documents/WidgetLedger.h"
#include "sparefold/platform/Handles.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using sparefold::app::LogADiffDialog;
using sparefold::app::LogADiffForm;

constexpr std::string_view amount = "12.50";
constexpr std::string_view label = "Skipped coffee";

struct Options {
  int rounds = 0;
  std::string sparefold;
  std::filesystem::path folder;
  std::filesystem::path preferences;
};

double milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "diff-save-benchmark: %s\n", why.c_str());
  std::exit(1);
}

// Runs the main loop for a while, so that what follows a save (the window reading the ledger again
// when its monitor hears of the change, the dialog going) happens between the timed parts.
void settle(guint wait) {
  const sparefold::platform::GMainLoopHandle loop(g_main_loop_new(nullptr, false));
  g_timeout_add_once(
      wait, [](gpointer running) { g_main_loop_quit(static_cast<GMainLoop*>(running)); }, loop.get());
  g_main_loop_run(loop.get());
}

GtkWidget* findWidget(GtkWidget* root, const std::function<bool(GtkWidget*)>& matches) {
  if (matches(root)) return root;
  for (GtkWidget* child = gtk_widget_get_first_child(root); child != nullptr;
       child = gtk_widget_get_next_sibling(child)) {
    if (GtkWidget* found = findWidget(child, matches)) return found;
  }
  return nullptr;
}

// The entry under its caption, as a user finds it.
GtkEditable* entryCaptioned(GtkWindow* dialog, std::string_view caption) {
  GtkWidget* entry = findWidget(GTK_WIDGET(dialog), [caption](GtkWidget* widget) {
    GtkWidget* above = gtk_widget_get_prev_sibling(widget);
    return GTK_IS_ENTRY(widget) && above != nullptr && GTK_IS_LABEL(above) &&
           gtk_label_get_text(GTK_LABEL(above)) == caption;
  });
  if (entry == nullptr) fail("the dialog has no field " + std::string(caption));
  return GTK_EDITABLE(entry);
}

// A button that says `shown`, as its label or in a label inside it (a category's tile: its picture
// above its name).
GtkButton* buttonLabelled(GtkWindow* dialog, std::string_view shown) {
  GtkWidget* button = findWidget(GTK_WIDGET(dialog), [shown](GtkWidget* widget) {
    if (!GTK_IS_BUTTON(widget)) return false;
    const char* text = gtk_button_get_label(GTK_BUTTON(widget));
    if (text != nullptr) return text == shown;
    return findWidget(widget, [shown](GtkWidget* inner) {
             return GTK_IS_LABEL(inner) && gtk_label_get_text(GTK_LABEL(inner)) == shown;
           }) != nullptr;
  });
  if (button == nullptr) fail("the dialog has no button " + std::string(shown));
  return GTK_BUTTON(button);
}

GtkWindow* dialogOver(GtkWindow* parent) {
  GListModel* toplevels = gtk_window_get_toplevels();
  for (guint index = 0; index < g_list_model_get_n_items(toplevels); ++index) {
    auto* window = static_cast<GtkWindow*>(g_list_model_get_item(toplevels, index));
    g_object_unref(window);  // the list holds it
    if (gtk_window_get_transient_for(window) == parent) return window;
  }
  fail("no dialog opened over the window");
}

// One Diff saved through the dialog: the milliseconds from the click on Save to the document renamed
// into place (the dialog hears of it as soon as the write returns).
double saveInDialog(GtkWindow* window, const Options& options) {
  std::optional<Clock::time_point> renamed;
  const sparefold::UserCalendar calendar = sparefold::documents::WidgetLedger::systemCalendar();
  LogADiffDialog::open(
      window,
      [&] {
        return LogADiffForm::Ledger{.folder = options.folder,
                                    .preferencesFile = options.preferences,
                                    .now = sparefold::Instant::fromTime(absl::Now()),
                                    .calendar = calendar};
      },
      {}, [&renamed] { renamed = Clock::now(); });
  GtkWindow* dialog = dialogOver(window);
  gtk_editable_set_text(entryCaptioned(dialog, "Would have cost"), std::string(amount).c_str());
  gtk_editable_set_text(entryCaptioned(dialog, "Label"), std::string(label).c_str());
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(buttonLabelled(dialog, "Coffee")), true);
  bool shown = false;
  sparefold::bench::FirstFrame::ofWindow(dialog, [&shown] { shown = true; });
  while (!shown) g_main_context_iteration(nullptr, true);

  GtkButton* save = buttonLabelled(dialog, "Save");
  const Clock::time_point clicked = Clock::now();
  // What a pointer's click on the button emits.
  g_signal_emit_by_name(save, "clicked");
  if (!renamed) fail("the dialog did not save the Diff");
  return milliseconds(*renamed - clicked);
}

// One Diff logged by `sparefold log`: the milliseconds from its start until it is reaped.
double logInTerminal(const Options& options) {
  std::vector<std::string> words{options.sparefold,
                                 "--data-dir",
                                 options.folder.string(),
                                 "--preferences",
                                 options.preferences.string(),
                                 "log",
                                 std::string(amount),
                                 "--label",
                                 std::string(label),
                                 "--category",
                                 "coffee"};
  std::vector<char*> arguments;
  arguments.reserve(words.size() + 1);
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const Clock::time_point started = Clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) fail("cannot start " + options.sparefold);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) fail("lost sparefold log");
  const Clock::time_point reaped = Clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("sparefold log failed");
  return milliseconds(reaped - started);
}

double median(std::vector<double> values) {
  std::ranges::sort(values);
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The rounds, each one save of each kind, which goes first alternating; the first round warms up.
void runRounds(GtkWindow* window, const Options& options) {
  std::vector<double> inDialog;
  std::vector<double> inTerminal;
  std::vector<double> ratios;
  for (int round = 0; round <= options.rounds; ++round) {
    double dialog = 0;
    double terminal = 0;
    if (round % 2 == 0) {
      dialog = saveInDialog(window, options);
      settle(100);
      terminal = logInTerminal(options);
      settle(100);
    } else {
      terminal = logInTerminal(options);
      settle(100);
      dialog = saveInDialog(window, options);
      settle(100);
    }
    if (round == 0) continue;
    inDialog.push_back(dialog);
    inTerminal.push_back(terminal);
    ratios.push_back(dialog / terminal);
  }
  const auto [lowest, highest] = std::ranges::minmax(ratios);
  std::printf("%d rounds, wall time\n", options.rounds);
  std::printf("  dialog, click on Save to renamed:  %8.2f ms median\n", median(inDialog));
  std::printf("  sparefold log, whole process:      %8.2f ms median\n", median(inTerminal));
  std::printf("  ratio of the medians:              %8.2f\n", median(inDialog) / median(inTerminal));
  std::printf("  ratio by round: median %.2f (min %.2f, max %.2f)\n", median(ratios), lowest, highest);
}

std::optional<Options> options(int argc, char** argv) {
  if (argc != 5) return std::nullopt;
  Options read{.sparefold = argv[2], .folder = argv[3], .preferences = argv[4]};
  const std::string_view rounds = argv[1];
  if (std::from_chars(rounds.data(), rounds.data() + rounds.size(), read.rounds).ec != std::errc{} || read.rounds < 1) {
    return std::nullopt;
  }
  return read;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> given = options(argc, argv);
  if (!given) {
    std::fprintf(stderr, "usage: diff-save-benchmark ROUNDS SPAREFOLD DATA_DIR PREFERENCES_FILE\n");
    return 2;
  }
  // The window opens on the ledger as sparefold-app opens it for these arguments.
  std::vector<std::string> words{argv[0], "--data-dir", given->folder.string(), "--preferences",
                                 given->preferences.string()};
  std::vector<char*> arguments;
  arguments.reserve(words.size() + 1);
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  sparefold::app::SparefoldApplication application;
  GApplication* running = g_application_get_default();
  sparefold::bench::FirstFrame::ofApplication(GTK_APPLICATION(running), [running, &given] {
    // From the main loop, not from inside the frame clock's signal.
    struct Run {
      GApplication* application;
      const Options* options;
    };
    g_idle_add_once(
        [](gpointer data) {
          const auto* run = static_cast<Run*>(data);
          runRounds(gtk_application_get_active_window(GTK_APPLICATION(run->application)), *run->options);
          g_application_quit(run->application);
          delete run;
        },
        new Run{running, &*given});
  });
  return application.run(static_cast<int>(arguments.size() - 1), arguments.data());
}
