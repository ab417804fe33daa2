#pragma once

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <string>

#include "sparefold/platform/Handles.h"

namespace sparefold::notify {

// The helper's connection to the session D-Bus. Replies and signals arrive on the thread-default
// main loop, so that a deadline on that loop bounds every wait.
class SessionBus {
 public:
  // A reply, or null when the call failed; owned by the caller of the handler, not the handler.
  using ReplyHandler = std::function<void(GVariant* reply)>;
  using SignalHandler = std::function<void(GVariant* parameters)>;

  struct Method {
    std::string destination;
    const char* path;
    const char* interface;
    const char* name;
  };

  // Nothing when the session has no bus.
  static std::unique_ptr<SessionBus> connect();

  explicit SessionBus(platform::GObjectHandle<GDBusConnection> connection);
  // Makes sure what was sent has left, and drops the replies nobody is waiting for any more.
  ~SessionBus();
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;

  // Calls with "no auto start": asking a server must never start one, except where the caller
  // says so. `parameters` is consumed when floating.
  void call(const Method& method, GVariant* parameters, const char* replyType, int timeoutMs, ReplyHandler done,
            bool mayStartService = false);

  // Signals from `sender` (a unique name), whose first argument is `firstArgument` when one is
  // given; until unsubscribe().
  unsigned subscribe(const std::string& sender, const char* interface, const char* member, const char* path,
                     SignalHandler handler, const char* firstArgument = nullptr);

  // Called once should the bus connection close (the session ends); the process is not ended.
  void onClose(std::function<void()> closed);
  void unsubscribe(unsigned subscription);

 private:
  struct PendingCall;
  static void callDone(GObject* source, GAsyncResult* result, gpointer data);

  platform::GObjectHandle<GDBusConnection> connection_;
  platform::GObjectHandle<GCancellable> cancellable_;
  std::function<void()> closed_;
  int pendingCalls_ = 0;
};

}  // namespace sparefold::notify
