// A notification server for the tests, on the session bus: it announces the capabilities it is
// given, logs every call one line each, and lets the test invoke an action or close a notification
// (test.Fake.Invoke, test.Fake.Close). Like dunst it sends its signals only to the connection that
// posted the notification.
// Usage: fake-notification-server CAPABILITIES LOG   (CAPABILITIES comma-separated, may be empty)
#include <gio/gio.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "sparefold/platform/Handles.h"

namespace {

using sparefold::platform::GTextHandle;
using sparefold::platform::GVariantHandle;

// GDBus checks a call's argument types against these signatures before handleCall sees it, and
// answers unlisted methods with an error itself. The g_variant_get formats below must therefore
// change together with this text.
const char* const introspection = R"(<node>
  <interface name='org.freedesktop.Notifications'>
    <method name='GetCapabilities'><arg type='as' direction='out'/></method>
    <method name='Notify'>
      <arg type='s' direction='in'/><arg type='u' direction='in'/><arg type='s' direction='in'/>
      <arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='as' direction='in'/>
      <arg type='a{sv}' direction='in'/><arg type='i' direction='in'/><arg type='u' direction='out'/>
    </method>
    <method name='CloseNotification'><arg type='u' direction='in'/></method>
    <method name='GetServerInformation'>
      <arg type='s' direction='out'/><arg type='s' direction='out'/><arg type='s' direction='out'/>
      <arg type='s' direction='out'/>
    </method>
    <signal name='NotificationClosed'><arg type='u'/><arg type='u'/></signal>
    <signal name='ActionInvoked'><arg type='u'/><arg type='s'/></signal>
  </interface>
  <interface name='test.Fake'>
    <method name='Invoke'><arg type='u' direction='in'/><arg type='s' direction='in'/></method>
    <method name='Close'><arg type='u' direction='in'/><arg type='u' direction='in'/></method>
  </interface>
</node>)";

// The state behind every call. main keeps it on its stack while the loop runs and passes its
// address as user data; calls arrive one at a time on that loop, so there is no lock.
struct Server {
  gchar** capabilities;
  std::string logPath;
  guint32 nextId = 1;
  std::map<guint32, std::string> posters = {};  // id → unique name of the connection that posted it
};

// The stream is opened to append and closed within the statement, so the line is in the file
// before the caller goes on to send its reply.
void log(const Server& server, const std::string& line) {
  std::ofstream(server.logPath, std::ios::app) << line << "\n";
}

std::string printed(GVariant* value) {
  // FALSE leaves out type prefixes, so a uint32 hint of 3 prints as 3. The handle frees the string
  // GLib allocates.
  GTextHandle text(g_variant_print(value, FALSE));
  return text.get();
}

void signalPoster(GDBusConnection* connection, const Server& server, guint32 id, const char* name,
                  GVariant* arguments) {
  auto poster = server.posters.find(id);
  // A null destination makes the signal a broadcast, which is what an id that nobody posted gets.
  const char* destination = poster == server.posters.end() ? nullptr : poster->second.c_str();
  g_dbus_connection_emit_signal(connection, destination, "/org/freedesktop/Notifications",
                                "org.freedesktop.Notifications", name, arguments, nullptr);
}

void notify(Server& server, const gchar* sender, GVariant* parameters, GDBusMethodInvocation* invocation) {
  const gchar* application = nullptr;
  guint32 replaces = 0;
  const gchar* icon = nullptr;
  const gchar* summary = nullptr;
  const gchar* body = nullptr;
  GVariant* actionsValue = nullptr;
  GVariant* hintsValue = nullptr;
  gint32 timeout = 0;
  // The &s strings point into parameters and are valid only as long as it is; the two @ values are
  // new references, which the handles below release.
  g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", &application, &replaces, &icon, &summary, &body, &actionsValue,
                &hintsValue, &timeout);
  GVariantHandle actions(actionsValue);
  GVariantHandle hints(hintsValue);
  // A replacement keeps its id and uses up no new one: posts replacing 0, 0 and 1 get the ids 1, 2
  // and 1, and the next new post gets 3.
  guint32 id = replaces != 0 ? replaces : server.nextId++;
  // The latest poster of an id receives its signals, so a replacement from another connection
  // takes them over.
  server.posters[id] = sender;
  log(server, "NOTIFY id=" + std::to_string(id) + " replaces=" + std::to_string(replaces) + " app=" + application +
                  " summary=" + summary + " body=" + body + " actions=" + printed(actions.get()) +
                  " hints=" + printed(hints.get()) + " timeout=" + std::to_string(timeout));
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
}

// Each branch answers its invocation exactly once, since returning a value uses the invocation up.
// The method name alone settles the standard calls, because the two interfaces share no method
// name.
void handleCall(GDBusConnection* connection, const gchar* sender, const gchar*, const gchar* interface,
                const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  Server& server = *static_cast<Server*>(data);
  std::string name = method;
  if (name == "GetCapabilities") {
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", server.capabilities));
  } else if (name == "GetServerInformation") {
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "fake", "test", "1", "1.2"));
  } else if (name == "Notify") {
    notify(server, sender, parameters, invocation);
  } else if (name == "CloseNotification") {
    guint32 id = 0;
    g_variant_get(parameters, "(u)", &id);
    log(server, "CLOSE id=" + std::to_string(id));
    // Without this check an unknown id would be broadcast by signalPoster. The signal leaves
    // before the reply, so the caller receives them in that order.
    if (server.posters.contains(id))
      signalPoster(connection, server, id, "NotificationClosed", g_variant_new("(uu)", id, 3U));
    g_dbus_method_invocation_return_value(invocation, nullptr);
  } else if (std::string(interface) == "test.Fake" && name == "Invoke") {
    guint32 id = 0;
    const gchar* action = nullptr;
    g_variant_get(parameters, "(u&s)", &id, &action);
    signalPoster(connection, server, id, "ActionInvoked", g_variant_new("(us)", id, action));
    g_dbus_method_invocation_return_value(invocation, nullptr);
  } else if (std::string(interface) == "test.Fake" && name == "Close") {
    guint32 id = 0;
    guint32 reason = 0;
    g_variant_get(parameters, "(uu)", &id, &reason);
    // The reason is passed on as the test gave it, so a test can play any kind of closing.
    signalPoster(connection, server, id, "NotificationClosed", g_variant_new("(uu)", id, reason));
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }
}

// The interfaces declare no properties, so only method calls need a handler.
const GDBusInterfaceVTable calls = {handleCall, nullptr, nullptr, {}};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  Server server{.capabilities = g_strsplit(argv[1], ",", -1), .logPath = argv[2]};
  if (server.capabilities[0] != nullptr && *server.capabilities[0] == '\0') {
    g_strfreev(server.capabilities);
    // One zeroed pointer is just the terminator: an empty list, in the form that ^as expects.
    server.capabilities = g_new0(gchar*, 1);
  }
  GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (connection == nullptr) return 1;
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
  // Each registration covers one interface, so both go on the same object path.
  for (GDBusInterfaceInfo** interface = node->interfaces; *interface != nullptr; ++interface) {
    g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications", *interface, &calls, &server,
                                      nullptr, nullptr);
  }
  // Asked for after the objects are registered, so a client that finds the name also finds
  // something to answer it.
  g_bus_own_name_on_connection(connection, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
                               nullptr, nullptr, nullptr, nullptr);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  // Nothing here quits the loop. The server runs until it is killed or the session bus goes away,
  // as g_bus_get_sync makes the process exit when the connection closes.
  g_main_loop_run(loop);
  return 0;
}
