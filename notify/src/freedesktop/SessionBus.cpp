/*
 * Wraps a GLib session bus connection for asynchronous calls and signal subscriptions, with
 * replies and signals delivered from the main loop. Each call sends a heap record holding the bus
 * and its handler through GLib to the completion callback, and a counter tracks the calls still
 * out. Those records point back to the bus, so the destructor cancels the calls and runs the main
 * context until the counter is zero.
 */
#include "sparefold/notify/freedesktop/SessionBus.h"

namespace sparefold::notify {

struct SessionBus::PendingCall {
  SessionBus* bus;
  ReplyHandler done;
};

std::unique_ptr<SessionBus> SessionBus::connect() {
  platform::GObjectHandle<GDBusConnection> connection(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
  if (!connection) return nullptr;
  return std::make_unique<SessionBus>(std::move(connection));
}

SessionBus::SessionBus(platform::GObjectHandle<GDBusConnection> connection)
    : connection_(std::move(connection)), cancellable_(g_cancellable_new()) {
  // GLib would otherwise end the process by a signal, not with its normal exit.
  g_dbus_connection_set_exit_on_close(connection_.get(), FALSE);
  g_signal_connect_swapped(connection_.get(), "closed", G_CALLBACK(+[](SessionBus* bus) {
                             if (bus->closed_) bus->closed_();
                           }),
                           this);
}

SessionBus::~SessionBus() {
  // The loop iterations below could otherwise still run the close handler during destruction.
  g_signal_handlers_disconnect_by_data(connection_.get(), this);
  // Sends messages still queued, such as a call made just before, ahead of the cancelling.
  g_dbus_connection_flush_sync(connection_.get(), nullptr, nullptr);
  // A cancelled call still completes through callDone, which brings the counter to zero; without
  // this the loop could wait for each call's timeout.
  g_cancellable_cancel(cancellable_.get());
  while (pendingCalls_ > 0) g_main_context_iteration(nullptr, TRUE);
  // GLib releases an ended subscription's handler from the main loop.
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

void SessionBus::call(const Method& method, GVariant* parameters, const char* replyType, int timeoutMs,
                      ReplyHandler done, bool mayStartService) {
  ++pendingCalls_;
  g_dbus_connection_call(connection_.get(), method.destination.c_str(), method.path, method.interface, method.name,
                         parameters, replyType != nullptr ? G_VARIANT_TYPE(replyType) : nullptr,
                         mayStartService ? G_DBUS_CALL_FLAGS_NONE : G_DBUS_CALL_FLAGS_NO_AUTO_START, timeoutMs,
                         cancellable_.get(), callDone, new PendingCall{this, std::move(done)});
}

void SessionBus::callDone(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PendingCall> pending(static_cast<PendingCall*>(data));
  // A failed call, a timeout or a reply of another type than asked for gives null, and the handler
  // receives that null without a reason. The reply is released on return, so a handler that keeps
  // it needs its own reference.
  platform::GVariantHandle reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr));
  SessionBus& bus = *pending->bus;
  // Lowered before the handler runs, so a handler that destroys the bus does not leave the
  // destructor waiting for this very call.
  --bus.pendingCalls_;
  // Once cancelled, the bus is being taken down and so is whoever made the call.
  if (!g_cancellable_is_cancelled(bus.cancellable_.get())) pending->done(reply.get());
}

unsigned SessionBus::subscribe(const std::string& sender, const char* interface, const char* member, const char* path,
                               SignalHandler handler, const char* firstArgument) {
  auto deliver = [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                    gpointer data) { (*static_cast<SignalHandler*>(data))(parameters); };
  auto release = [](gpointer data) { delete static_cast<SignalHandler*>(data); };
  return g_dbus_connection_signal_subscribe(connection_.get(), sender.c_str(), interface, member, path, firstArgument,
                                            G_DBUS_SIGNAL_FLAGS_NONE, deliver, new SignalHandler(std::move(handler)),
                                            release);
}

void SessionBus::onClose(std::function<void()> closed) { closed_ = std::move(closed); }

void SessionBus::unsubscribe(unsigned subscription) {
  g_dbus_connection_signal_unsubscribe(connection_.get(), subscription);
}

}  // namespace sparefold::notify
