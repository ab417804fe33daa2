// The search provider on the session bus: GDBus glue between the shell's calls and SearchProvider.
#include <gio/gio.h>

#include "sparefold/intents/cli/SearchProvider.h"
#include "sparefold/platform/Handles.h"
#include "sparefold/shell/Program.h"
#include "sparefold/translation/Text.h"

namespace sparefold::intents {
namespace {

// The contract with the shell. reply() reads arguments by position, so their order here must agree
// with the indexes there. GDBus checks incoming calls against these signatures, which is why
// reply() does not test the argument types itself.
constexpr const char* interfaceXml = R"(<node>
  <interface name="org.gnome.Shell.SearchProvider2">
    <method name="GetInitialResultSet">
      <arg type="as" name="terms" direction="in"/>
      <arg type="as" name="results" direction="out"/>
    </method>
    <method name="GetSubsearchResultSet">
      <arg type="as" name="previous_results" direction="in"/>
      <arg type="as" name="terms" direction="in"/>
      <arg type="as" name="results" direction="out"/>
    </method>
    <method name="GetResultMetas">
      <arg type="as" name="identifiers" direction="in"/>
      <arg type="aa{sv}" name="metas" direction="out"/>
    </method>
    <method name="ActivateResult">
      <arg type="s" name="identifier" direction="in"/>
      <arg type="as" name="terms" direction="in"/>
      <arg type="u" name="timestamp" direction="in"/>
    </method>
    <method name="LaunchSearch">
      <arg type="as" name="terms" direction="in"/>
      <arg type="u" name="timestamp" direction="in"/>
    </method>
  </interface>
</node>)";

constexpr shell::Program program{"sparefold-intents"};

using NodeInfoHandle = platform::Handle<GDBusNodeInfo, g_dbus_node_info_unref>;
using SourceHandle = platform::Handle<GSource, g_source_unref>;

// What the bus callbacks share. It lives on serveSearch's stack and reaches them as a bare
// pointer, so it must outlast the name ownership and the loop.
struct Service {
  const DesktopVoice& voice;
  GMainLoop* loop;
  std::ostream& err;
  // Holds a reference of its own besides the main context's, so the source can still be destroyed
  // after it has fired.
  SourceHandle idleTimer{};
  // Tells nameLost whether the name was ever held, which separates an ordinary end from a failed
  // start.
  bool acquired = false;
  // The exit status serveSearch returns; the callbacks set it to 1 before they quit the loop.
  int status = 0;

  // Every call puts the end of the provider off by the idle time again.
  void restartIdleTimer() {
    // Dropping the handle would give up only our reference, and the attached source would still
    // fire at its old time. Destroying it takes it off the main context first.
    if (idleTimer) g_source_destroy(idleTimer.get());
    idleTimer.reset(g_timeout_source_new_seconds(SearchProvider::idleSeconds));
    g_source_set_callback(idleTimer.get(), quitLoop, loop, nullptr);
    // The null context is the default one, the same that the loop in serveSearch runs on.
    g_source_attach(idleTimer.get(), nullptr);
  }

  static gboolean quitLoop(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
  }
};

// The texts of an "as" argument.
std::vector<std::string> texts(GVariant* list) {
  std::vector<std::string> values;
  GVariantIter iter;
  g_variant_iter_init(&iter, list);
  // "&s" lends a pointer into the variant without copying; emplace_back makes the copy that
  // outlives it.
  const gchar* text = nullptr;
  while (g_variant_iter_next(&iter, "&s", &text)) values.emplace_back(text);
  return values;
}

// Returns a floating reference, which the "@as" in reply() takes over, so nobody unreferences it
// by hand.
GVariant* textList(const std::vector<std::string>& values) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("as"));
  for (const std::string& value : values) g_variant_builder_add(&builder, "s", value.c_str());
  return g_variant_builder_end(&builder);
}

GVariant* metaList(const std::vector<SearchProvider::Meta>& metas) {
  GVariantBuilder builder;
  // A D-Bus reply body is a tuple. Here the outer tuple is part of the builder, whereas textList
  // leaves the wrapping to its caller.
  g_variant_builder_init(&builder, G_VARIANT_TYPE("(aa{sv})"));
  g_variant_builder_open(&builder, G_VARIANT_TYPE("aa{sv}"));
  for (const SearchProvider::Meta& meta : metas) {
    // One dictionary for each result. The builder takes over the floating strings, and each open
    // needs its close before the next one begins.
    g_variant_builder_open(&builder, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&builder, "{sv}", "id", g_variant_new_string(meta.id.c_str()));
    g_variant_builder_add(&builder, "{sv}", "name", g_variant_new_string(meta.name.c_str()));
    g_variant_builder_add(&builder, "{sv}", "description", g_variant_new_string(meta.description.c_str()));
    g_variant_builder_close(&builder);
  }
  g_variant_builder_close(&builder);
  return g_variant_builder_end(&builder);
}

// Runs one method and returns its reply tuple, or null for the methods that return nothing. The
// tuple is floating and is consumed when the invocation is answered.
GVariant* reply(Service& service, const gchar* method, GVariant* parameters) {
  const DesktopVoice& voice = service.voice;
  std::string_view name(method);
  if (name == "GetInitialResultSet") {
    platform::GVariantHandle terms(g_variant_get_child_value(parameters, 0));
    return g_variant_new("(@as)", textList(SearchProvider::results(voice, texts(terms.get()))));
  }
  if (name == "GetSubsearchResultSet") {
    // The terms are the second argument here. The previous results are not used: the search runs
    // in full again, so a lock or a goal changed in the meantime is taken into account.
    platform::GVariantHandle terms(g_variant_get_child_value(parameters, 1));
    return g_variant_new("(@as)", textList(SearchProvider::results(voice, texts(terms.get()))));
  }
  if (name == "GetResultMetas") {
    platform::GVariantHandle ids(g_variant_get_child_value(parameters, 0));
    return metaList(SearchProvider::metas(voice, texts(ids.get())));
  }
  if (name == "ActivateResult") {
    const gchar* id = nullptr;
    // The id is borrowed from `parameters`, which stay alive for the whole call.
    g_variant_get_child(parameters, 0, "&s", &id);
    SearchProvider::activate(voice, id);
  } else if (name == "LaunchSearch") {
    // Opens the goals whatever was typed; the terms are not passed on.
    voice.open("goals");
  }
  return nullptr;
}

void methodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* parameters,
                GDBusMethodInvocation* invocation, gpointer data) {
  auto& service = *static_cast<Service*>(data);
  // Comes before the work, so every method counts as use. The call runs on the loop's own thread,
  // so the timer cannot fire in the middle of it.
  service.restartIdleTimer();
  g_dbus_method_invocation_return_value(invocation, reply(service, method, parameters));
}

// The two nulls are the property getter and setter; the interface declares no properties.
const GDBusInterfaceVTable vtable{methodCall, nullptr, nullptr, {}};

// GDBus calls this before it asks for the name, so the object is already exported when a caller
// first finds the provider by name.
void busAcquired(GDBusConnection* connection, const gchar*, gpointer data) {
  auto& service = *static_cast<Service*>(data);
  // The handle frees the description on return; the registration keeps its own reference to the
  // interface.
  NodeInfoHandle node(g_dbus_node_info_new_for_xml(interfaceXml, nullptr));
  GError* error = nullptr;
  g_dbus_connection_register_object(connection, SearchProvider::objectPath.data(), node->interfaces[0], &vtable,
                                    &service, nullptr, &error);
  if (error != nullptr) {
    // Takes ownership of the error, and has to live until the message has been built from it.
    platform::GErrorHandle owned(error);
    // TRANSLATORS: {} is the session bus's reason.
    std::string message = translation::trf("the search provider could not be registered: {}", {error->message});
    program.complain(service.err, message);
    service.status = 1;
    g_main_loop_quit(service.loop);
  }
}

void nameAcquired(GDBusConnection*, const gchar*, gpointer data) { static_cast<Service*>(data)->acquired = true; }

// Losing a name we held is an ordinary end (the bus going, a newer provider taking over); never
// getting it is not.
void nameLost(GDBusConnection* connection, const gchar*, gpointer data) {
  auto& service = *static_cast<Service*>(data);
  if (!service.acquired) {
    // GDBus passes a null connection when the bus could not be reached at all; otherwise the name
    // was refused.
    program.complain(service.err, connection == nullptr
                                      ? translation::tr("no session bus")
                                      : translation::tr("another search provider holds the bus name"));
    service.status = 1;
  }
  // Quits in both cases; after a name that was held, the status is still 0 unless registering had
  // failed.
  g_main_loop_quit(service.loop);
}

}  // namespace

int serveSearch(const DesktopVoice& voice, std::ostream& err) {
  platform::GMainLoopHandle loop(g_main_loop_new(nullptr, FALSE));
  Service service{.voice = voice, .loop = loop.get(), .err = err};
  // Only starts the request: the callbacks arrive once the loop runs, by which time `service` is
  // complete.
  guint owner = g_bus_own_name(G_BUS_TYPE_SESSION, std::string(SearchProvider::busName).c_str(),
                               G_BUS_NAME_OWNER_FLAGS_NONE, busAcquired, nameAcquired, nameLost, &service, nullptr);
  // Started before the first call, so a provider that nobody ever calls also ends after 60
  // seconds.
  service.restartIdleTimer();
  g_main_loop_run(loop.get());
  // Gives the name up while `service` still exists, since the callbacks hold its address.
  g_bus_unown_name(owner);
  // If the loop ended for another reason, the timer is still attached to the default context with
  // a pointer to this loop. It is taken off before the loop is released.
  if (service.idleTimer) g_source_destroy(service.idleTimer.get());
  return service.status;
}

}  // namespace sparefold::intents
