/*
 * Posts notifications to the desktop's notification server over the session bus, notes them in the
 * record file and waits in a GLib main loop for what becomes of them. Bus replies come through
 * callbacks, so a method is a chain in which each reply starts the next call and the completion
 * comes last. A successful post is kept in `shown_`, against which the signal handlers check the
 * ids they get. A click, a closing, the loss of the server or a change of the record clears
 * `shown_` and ends the watching, so only the first of them counts. finishWhenNoLongerShown()
 * therefore belongs after the completion of add().
 */
#include "sparefold/notify/freedesktop/FreedesktopCenter.h"

#include <algorithm>

#include "sparefold/notify/freedesktop/NotificationRecord.h"
#include "sparefold/notify/freedesktop/ServerFacts.h"
#include "sparefold/platform/Handles.h"
#include "sparefold/platform/LinkOpening.h"
#include "sparefold/translation/Text.h"

namespace sparefold::notify {
namespace {

constexpr const char* serverName = "org.freedesktop.Notifications";
constexpr const char* serverPath = "/org/freedesktop/Notifications";
constexpr const char* serverInterface = "org.freedesktop.Notifications";
constexpr const char* propertiesInterface = "org.freedesktop.DBus.Properties";
constexpr int defaultTimeout = -1;
constexpr std::uint32_t closedBecauseExpired = 1;
// The 31 years from 1970 to 2001 have 8 leap days: 31 * 365 + 8 = 11323 days of 86400 seconds.
constexpr double secondsFrom1970To2001 = 978307200;

SessionBus::Method busMethod(const char* name) {
  return {"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", name};
}

// Calls go to the server's unique name, never to the well-known one: a server that restarted in
// between cannot receive a call meant for its predecessor (and its ids).
SessionBus::Method serverMethod(const std::string& owner, const char* name) {
  return {owner, serverPath, serverInterface, name};
}

std::optional<std::string> stringReply(GVariant* reply) {
  if (reply == nullptr) return std::nullopt;
  const gchar* text = nullptr;
  // "&s" only borrows the text from the reply, so it is copied before the reply can be released.
  g_variant_get(reply, "(&s)", &text);
  return std::string(text);
}

std::vector<std::string> stringListReply(GVariant* reply) {
  std::vector<std::string> list;
  if (reply == nullptr) return list;
  GVariantIter* items = nullptr;
  // "as" hands out a newly allocated iterator, which the handle frees; the items read with "&s"
  // are borrowed and need no freeing.
  g_variant_get(reply, "(as)", &items);
  platform::GVariantIterHandle ownedItems(items);
  const gchar* item = nullptr;
  while (g_variant_iter_loop(items, "&s", &item)) list.emplace_back(item);
  return list;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::ranges::find(list, item) != list.end();
}

// D-Bus carries only UTF-8; a byte that is not becomes U+FFFD instead of failing the whole post.
std::string validUtf8(const std::string& text) {
  platform::GTextHandle valid(g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size())));
  return valid.get();
}

// A server that reads the body as markup would drop or misread "<" and "&" of plain text.
std::string bodyText(const std::string& body, const std::vector<std::string>& capabilities) {
  // Without this capability the body is shown as it is, and escapes would appear in the text.
  if (!contains(capabilities, "body-markup")) return body;
  platform::GTextHandle escaped(g_markup_escape_text(body.c_str(), static_cast<gssize>(body.size())));
  return escaped.get();
}

// An absent url or app stays absent instead of turning into an empty text, so the record can leave
// the member out.
UserInfo validUserInfo(const UserInfo& userInfo) {
  auto valid = [](const std::optional<std::string>& text) -> std::optional<std::string> {
    return text ? std::optional(validUtf8(*text)) : std::nullopt;
  };
  return {.url = valid(userInfo.url), .app = valid(userInfo.app)};
}

double nowSince2001() { return static_cast<double>(g_get_real_time()) / 1e6 - secondsFrom1970To2001; }

}  // namespace

FreedesktopCenter::FreedesktopCenter(RecordFile record)
    : record_(std::move(record)), bus_(SessionBus::connect()), loop_(g_main_loop_new(nullptr, FALSE)) {
  // Without a bus the object still works, and the public methods that need one answer at once. If
  // the bus closes later, no signal can come any more, so the run ends instead of lasting until
  // the deadline.
  if (bus_) bus_->onClose([this] { finish(); });
}

// The subscriptions, the file monitor and the timer all hold a bare `this`, so they must be gone
// before the object is.
FreedesktopCenter::~FreedesktopCenter() {
  stopWatchingShown();
  if (deadline_ != 0) g_source_remove(deadline_);
}

void FreedesktopCenter::setDelegate(NotificationDelegate& delegate) { delegate_ = &delegate; }

// Withdraws what the running server still shows of the record, then empties the record: entries
// of a server that has gone went with it.
void FreedesktopCenter::removeAllDelivered() {
  auto closeAll = [this](const std::optional<ServerInstance>& server) {
    // update() writes back only what the callback leaves of this server's entries. With no server
    // the list arrives empty, and the record is emptied all the same.
    record_.update(server, [&](std::vector<RecordedNotification>& entries) {
      if (server) {
        for (const RecordedNotification& entry : entries) closeNotification(server->owner, entry.serverId);
      }
      entries.clear();
    });
  };
  if (!bus_) return closeAll(std::nullopt);
  serverInstance(closeAll);
}

void FreedesktopCenter::getDelivered(std::function<void(std::vector<DeliveredNotification>)> completion) {
  if (!bus_) return completion({});
  serverInstance([this, completion](const std::optional<ServerInstance>& server) {
    // With no server running, read(nullopt) gives an empty list, so nothing counts as delivered.
    completion(NotificationRecord::delivered(record_.read(server)));
  });
}

// Gathers the facts in steps, each depending on the one before: no bus, then no running server
// (can the bus start one?), then the capabilities and quiet state of the running one. Both
// questions to the server go to the same `owner`.
void FreedesktopCenter::getSettings(std::function<void(NotificationSettings)> completion) {
  if (!bus_) return completion(ServerFacts{}.settings());
  nameOwner([this, completion](const std::optional<std::string>& owner) {
    if (!owner) {
      return activatable([completion](bool canStart) {
        completion(ServerFacts{.sessionBus = true, .activatable = canStart}.settings());
      });
    }
    capabilities(*owner, [this, completion, owner](const std::vector<std::string>& capabilities) {
      doNotDisturb(*owner, [completion, capabilities](bool quiet) {
        completion(ServerFacts{.sessionBus = true,
                               .serverRunning = true,
                               .doNotDisturb = quiet,
                               .soundCapability = contains(capabilities, "sound"),
                               .persistenceCapability = contains(capabilities, "persistence")}
                       .settings());
      });
    });
  });
}

// There is no permission to give on a freedesktop desktop: a running server shows what it is sent.
// So asking means making sure a server runs, starting one the way the bus starts it on demand.
void FreedesktopCenter::requestAuthorization(std::function<void(bool granted)> completion) {
  if (!bus_) return completion(false);
  nameOwner([this, completion](const std::optional<std::string>& owner) {
    if (owner) return completion(true);
    bus_->call(
        busMethod("StartServiceByName"), g_variant_new("(su)", serverName, 0U), "(u)",
        static_cast<int>(serverStartTimeout.count()),
        [this, completion](GVariant* reply) {
          if (reply == nullptr) return completion(false);
          // A reply alone is not taken as success: the owner is asked for again, and only a name
          // that now has one counts as granted.
          nameOwner([completion](const std::optional<std::string>& started) { completion(started.has_value()); });
        },
        true);
  });
}

// The completion runs on failure too, without a bus, without a server or after a refused post;
// `shown_` is then left as it was.
void FreedesktopCenter::add(const NotificationRequest& request, std::function<void()> completion) {
  if (!bus_) return completion();
  serverInstance([this, request, completion](std::optional<ServerInstance> server) {
    if (!server) return completion();
    // The server tells of a click only the connection that posted, and may do so at once.
    watchShown(server->owner);
    capabilities(server->owner, [this, server, request, completion](const std::vector<std::string>& capabilities) {
      notify(*server, request, capabilities, completion);
    });
  });
}

void FreedesktopCenter::openTarget(const std::string& url, const std::optional<std::string>& app) {
  if (opensOnClick(url)) platform::openLink(url, app);
}

bool FreedesktopCenter::opensOnClick(std::string_view url) {
  // A scheme is case-insensitive; GIO hands "HTTPS:" to the same handler as "https:".
  auto hasScheme = [url](std::string_view scheme) {
    // The length is checked first, so the index is valid. For "https", "HTTPS:a" has its colon at
    // index 5 and passes, while "http:ab" has "a" there and fails. Only the url's letters are
    // lowered, so the schemes passed in must be lower case.
    return url.size() > scheme.size() && url[scheme.size()] == ':' &&
           std::ranges::equal(url.substr(0, scheme.size()), scheme,
                              [](char a, char b) { return g_ascii_tolower(a) == b; });
  };
  return hasScheme("sparefold") || hasScheme("https");
}

void FreedesktopCenter::runUntil(std::chrono::milliseconds wait) {
  // Quitting a loop that is not running yet has no effect, so a finish() that came before this
  // call is known only by the flag; without the check the run would last the whole wait.
  if (finished_) return;
  setDeadline(wait);
  g_main_loop_run(loop_.get());
}

void FreedesktopCenter::finish() {
  finished_ = true;
  g_main_loop_quit(loop_.get());
}

void FreedesktopCenter::finishWhenNoLongerShown(std::chrono::seconds limit) {
  // With nothing shown, or a server that cannot report a click, there is nothing to wait for.
  if (!shown_ || !shown_->canReportClick) return finish();
  // Replaces the deadline that runUntil() set, so the limit counts from now.
  setDeadline(limit);
  // A later post of the same identifier, or a clear, takes the notification from this process.
  platform::GObjectHandle<GFile> file(g_file_new_for_path(record_.path().c_str()));
  recordMonitor_.reset(g_file_monitor_file(file.get(), G_FILE_MONITOR_NONE, nullptr, nullptr));
  // Without a monitor the wait goes on; a click, a closing, the server's end or the deadline still
  // ends it.
  if (!recordMonitor_) return;
  g_signal_connect_swapped(recordMonitor_.get(), "changed",
                           G_CALLBACK(+[](FreedesktopCenter* center) { center->recordChanged(); }), this);
}

// The bus answers with an error when nobody owns the name, so "no server" and a failed call both
// arrive as a null reply and give nothing.
void FreedesktopCenter::nameOwner(std::function<void(std::optional<std::string>)> done) {
  bus_->call(busMethod("GetNameOwner"), g_variant_new("(s)", serverName), "(s)", defaultTimeout,
             [done = std::move(done)](GVariant* reply) { done(stringReply(reply)); });
}

// A unique name such as ":1.5" is unique only within one bus and may come up again in the next
// session. Paired with the bus id it tells apart servers whose ids must not be mixed.
void FreedesktopCenter::serverInstance(std::function<void(std::optional<ServerInstance>)> done) {
  bus_->call(busMethod("GetId"), nullptr, "(s)", defaultTimeout, [this, done = std::move(done)](GVariant* reply) {
    std::optional<std::string> busId = stringReply(reply);
    if (!busId) return done(std::nullopt);
    nameOwner([done, busId](std::optional<std::string> owner) {
      if (!owner) return done(std::nullopt);
      done(ServerInstance{.busId = *busId, .owner = *owner});
    });
  });
}

void FreedesktopCenter::capabilities(const std::string& owner, std::function<void(std::vector<std::string>)> done) {
  bus_->call(serverMethod(owner, "GetCapabilities"), nullptr, "(as)", defaultTimeout,
             [done = std::move(done)](GVariant* reply) { done(stringListReply(reply)); });
}

void FreedesktopCenter::doNotDisturb(const std::string& owner, std::function<void(bool)> done) {
  // Gives nothing if the property cannot be read or is not a boolean, so that the caller can try
  // the next one.
  auto flag = [this, owner](const char* interface, const char* property, std::function<void(std::optional<bool>)> got) {
    bus_->call({owner, serverPath, propertiesInterface, "Get"}, g_variant_new("(ss)", interface, property), "(v)",
               defaultTimeout, [got = std::move(got)](GVariant* reply) {
                 if (reply == nullptr) return got(std::nullopt);
                 GVariant* value = nullptr;
                 g_variant_get(reply, "(v)", &value);
                 platform::GVariantHandle ownedValue(value);
                 std::optional<bool> set;
                 if (g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN)) set = g_variant_get_boolean(value) != FALSE;
                 got(set);
               });
  };
  // A readable "paused" settles it, even when false; "Inhibited" is asked only if "paused" is
  // missing, and if both are, the answer is false. `flag` is captured by copy because this
  // function has returned by the time the reply comes.
  flag("org.dunstproject.cmd0", "paused", [flag, done = std::move(done)](std::optional<bool> paused) {
    if (paused) return done(*paused);
    flag(serverInterface, "Inhibited", [done](std::optional<bool> inhibited) { done(inhibited.value_or(false)); });
  });
}

void FreedesktopCenter::activatable(std::function<void(bool)> done) {
  bus_->call(busMethod("ListActivatableNames"), nullptr, "(as)", defaultTimeout,
             [done = std::move(done)](GVariant* reply) { done(contains(stringListReply(reply), serverName)); });
}

void FreedesktopCenter::closeNotification(const std::string& owner, std::uint32_t serverId) {
  bus_->call(serverMethod(owner, "CloseNotification"), g_variant_new("(u)", serverId), nullptr, defaultTimeout,
             [](GVariant*) {});
}

void FreedesktopCenter::notify(const ServerInstance& server, const NotificationRequest& request,
                               const std::vector<std::string>& capabilities, std::function<void()> completion) {
  // Servers reuse any id they are given, so only an id this very server gave out may be replaced.
  std::uint32_t replacesId = NotificationRecord::replacedServerId(record_.read(server), request.identifier).value_or(0);
  // The entry is still without its server id and posting time; the reply handler fills them in,
  // which is why that lambda is mutable.
  RecordedNotification entry{.identifier = validUtf8(request.identifier),
                             .title = validUtf8(request.title),
                             .userInfo = validUserInfo(request.userInfo),
                             .server = server};
  std::string body = bodyText(validUtf8(request.body), capabilities);
  // The default action's label, which servers that list actions show.
  const gchar* actions[] = {"default", translation::trc("notification action", "Open"), nullptr};
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string("sparefold-notify"));
  g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(1));
  // dunst replaces a shown notification that has the same tag, which helps even when the record
  // knows no id to replace.
  g_variant_builder_add(&hints, "{sv}", "x-dunst-stack-tag", g_variant_new_string(entry.identifier.c_str()));
  // "^as" needs the null that ends `actions`, and "a{sv}" uses up the builder, so `hints` must not
  // be used after this. The last -1 leaves the display time to the server.
  GVariant* parameters = g_variant_new("(susss^asa{sv}i)", "Sparefold", replacesId, "", entry.title.c_str(),
                                       body.c_str(), actions, &hints, -1);
  bool canReportClick = contains(capabilities, "actions");
  bus_->call(serverMethod(server.owner, "Notify"), parameters, "(u)", defaultTimeout,
             [this, entry, canReportClick, completion = std::move(completion)](GVariant* reply) mutable {
               if (reply != nullptr) {
                 g_variant_get(reply, "(u)", &entry.serverId);
                 entry.postedAt = nowSince2001();
                 // The record and `shown_` get the same completed entry, since holds() and
                 // remove() later compare every field.
                 record_.update(entry.server, [&](std::vector<RecordedNotification>& entries) {
                   NotificationRecord::replace(entries, entry);
                 });
                 shown_ = Shown{entry, canReportClick};
               }
               completion();
             });
}

void FreedesktopCenter::watchShown(const std::string& owner) {
  subscriptions_.push_back(
      bus_->subscribe(owner, serverInterface, "ActionInvoked", serverPath, [this](GVariant* parameters) {
        std::uint32_t serverId = 0;
        const gchar* action = nullptr;
        g_variant_get(parameters, "(u&s)", &serverId, &action);
        // The action's name is not looked at, as "default" is the only one offered.
        clicked(serverId);
      }));
  subscriptions_.push_back(
      bus_->subscribe(owner, serverInterface, "NotificationClosed", serverPath, [this](GVariant* parameters) {
        std::uint32_t serverId = 0;
        std::uint32_t reason = 0;
        g_variant_get(parameters, "(uu)", &serverId, &reason);
        closed(serverId, reason);
      }));
  // A server that quits takes its notifications with it.
  subscriptions_.push_back(bus_->subscribe(
      "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged", "/org/freedesktop/DBus",
      [this, owner](GVariant* parameters) {
        const gchar* newOwner = nullptr;
        g_variant_get(parameters, "(&s&s&s)", nullptr, nullptr, &newOwner);
        // The new owner is empty when the name was given up and another name when a different
        // server took over; either way the one that showed the notification no longer serves.
        if (owner != newOwner) serverGone();
      },
      serverName));
}

// May run again after a click or closing, as the destructor does: the list is then empty and the
// monitor reset. The handler was connected with `this` as its data, which is how it is found here.
void FreedesktopCenter::stopWatchingShown() {
  for (unsigned subscription : subscriptions_) bus_->unsubscribe(subscription);
  subscriptions_.clear();
  if (recordMonitor_) {
    g_signal_handlers_disconnect_by_data(recordMonitor_.get(), this);
    g_file_monitor_cancel(recordMonitor_.get());
    recordMonitor_.reset();
  }
}

void FreedesktopCenter::clicked(std::uint32_t serverId) {
  if (!shown_ || shown_->entry.serverId != serverId) return;  // another notification of this server
  // Copied first, because the reset destroys the original.
  RecordedNotification entry = shown_->entry;
  // Cleared before the notification is withdrawn: the server reports that withdrawal as a closing,
  // which must not end the run while the click is being handled.
  shown_.reset();
  stopWatchingShown();
  // Servers need not withdraw a notification whose action was invoked; the helper has handled it.
  closeNotification(entry.server.owner, serverId);
  record_.update(entry.server,
                 [&](std::vector<RecordedNotification>& entries) { NotificationRecord::remove(entries, entry); });
  if (delegate_ == nullptr) return finish();
  // With a delegate the run is not ended here; it goes on until finish() is called or the deadline
  // passes.
  delegate_->didReceive({.userInfo = entry.userInfo}, [] {});
}

// An expired banner stays in the server's history, where it can still be clicked: it stays listed.
void FreedesktopCenter::closed(std::uint32_t serverId, std::uint32_t reason) {
  if (!shown_ || shown_->entry.serverId != serverId || reason == closedBecauseExpired) return;
  RecordedNotification entry = shown_->entry;
  shown_.reset();
  stopWatchingShown();
  record_.update(entry.server,
                 [&](std::vector<RecordedNotification>& entries) { NotificationRecord::remove(entries, entry); });
  finish();
}

// The record is left alone: its entries name the instance that has gone, so reads for a new server
// skip them and the next update drops them.
void FreedesktopCenter::serverGone() {
  if (!shown_) return;
  shown_.reset();
  stopWatchingShown();
  finish();
}

void FreedesktopCenter::recordChanged() {
  // The file also changes when another process records its own post; as long as this exact entry
  // is still listed, the wait goes on.
  if (!shown_ || NotificationRecord::holds(record_.read(shown_->entry.server), shown_->entry)) return;
  shown_.reset();
  stopWatchingShown();
  finish();
}

// At most one timer exists at a time, so a new deadline replaces the old one.
void FreedesktopCenter::setDeadline(std::chrono::milliseconds wait) {
  if (deadline_ != 0) g_source_remove(deadline_);
  deadline_ = g_timeout_add(static_cast<guint>(wait.count()), deadlinePassed, this);
}

int FreedesktopCenter::deadlinePassed(void* center) {
  auto* self = static_cast<FreedesktopCenter*>(center);
  // Returning G_SOURCE_REMOVE destroys the source, so its id is forgotten first; otherwise
  // setDeadline() or the destructor would remove a source that no longer exists.
  self->deadline_ = 0;
  self->finish();
  return G_SOURCE_REMOVE;
}

}  // namespace sparefold::notify
