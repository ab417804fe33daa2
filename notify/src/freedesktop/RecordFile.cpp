#include "sparefold/notify/freedesktop/RecordFile.h"

#include <fcntl.h>
#include <json-glib/json-glib.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "sparefold/notify/freedesktop/NotificationRecord.h"
#include "sparefold/platform/FileDescriptor.h"
#include "sparefold/platform/Handles.h"
#include "sparefold/platform/RegularFile.h"

namespace sparefold::notify {
namespace {

constexpr const char* listKey = "notifications";
const std::vector<RecordedNotification> noEntries;

// The record holds one entry per notification on screen, a few hundred bytes each: a file larger than
// this was never written by the helper, and reading it would cost a run that must stay quick.
constexpr std::size_t maxRecordBytes = std::size_t{1} << 20;

// A record is three brackets deep. json-glib's parser recurses once per bracket, so a file of a
// hundred thousand brackets would overflow the stack: the depth is measured before it parses.
constexpr int maxRecordNesting = 32;

using JsonNodeHandle = platform::Handle<JsonNode, json_node_unref>;

// Holds an exclusive lock on a file beside the record for as long as it lives: the lock ends when
// its descriptor is closed. Without a lock (say, a read-only folder) the change still goes ahead,
// as it would have without the lock.
class RecordLock {
 public:
  explicit RecordLock(const std::filesystem::path& recordPath)
      : descriptor_(open((recordPath.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (descriptor_.isOpen()) flock(descriptor_.get(), LOCK_EX);
  }

 private:
  platform::FileDescriptor descriptor_;
};

JsonNode* memberValue(JsonObject* object, const char* key) {
  JsonNode* node = json_object_get_member(object, key);
  return node != nullptr && JSON_NODE_HOLDS_VALUE(node) ? node : nullptr;
}

// json-glib lets a lone surrogate escape ("\udc00") through as bytes that are not UTF-8, which its
// writer then puts out as they are, and the whole next read fails: such a text is no text.
std::optional<std::string> stringMember(JsonObject* object, const char* key) {
  JsonNode* node = memberValue(object, key);
  if (node == nullptr || json_node_get_value_type(node) != G_TYPE_STRING) return std::nullopt;
  const char* text = json_node_get_string(node);
  if (!g_utf8_validate(text, -1, nullptr)) return std::nullopt;
  return std::string(text);
}

std::optional<std::int64_t> integerMember(JsonObject* object, const char* key) {
  JsonNode* node = memberValue(object, key);
  if (node == nullptr || json_node_get_value_type(node) != G_TYPE_INT64) return std::nullopt;
  return json_node_get_int(node);
}

// json-glib writes a double that needs an exponent and has no point with ".0" appended ("1e-99.0",
// "inf.0"): no JSON, so the next read would lose every entry of the file. A posting time is kept only
// where it is written faithfully: 0, or finite with a magnitude from 1e-4 to 1e15 seconds, which holds
// every real time (seconds since 2001); any other, only ever from a damaged file, is no time and
// counts as 0, so that its entry, which still names a notification on screen, stays listed.
constexpr double smallestWrittenTime = 1e-4;
constexpr double largestWrittenTime = 1e15;

double faithfullyWritten(double seconds) {
  double magnitude = std::fabs(seconds);
  return magnitude >= smallestWrittenTime && magnitude <= largestWrittenTime ? seconds : 0;
}

double postedAtMember(JsonObject* object) {
  JsonNode* node = memberValue(object, "postedAt");
  if (node == nullptr) return 0;
  GType type = json_node_get_value_type(node);
  return type == G_TYPE_DOUBLE || type == G_TYPE_INT64 ? faithfullyWritten(json_node_get_double(node)) : 0;
}

std::optional<RecordedNotification> decodeEntry(JsonNode* node) {
  if (!JSON_NODE_HOLDS_OBJECT(node)) return std::nullopt;
  JsonObject* object = json_node_get_object(node);
  std::optional<std::string> identifier = stringMember(object, "identifier");
  std::optional<std::int64_t> serverId = integerMember(object, "serverId");
  if (!identifier || !serverId || *serverId <= 0 || *serverId > std::numeric_limits<std::uint32_t>::max()) {
    return std::nullopt;
  }
  return RecordedNotification{
      .identifier = *identifier,
      .title = stringMember(object, "title").value_or(""),
      .serverId = static_cast<std::uint32_t>(*serverId),
      .userInfo = {.url = stringMember(object, "url"), .app = stringMember(object, "app")},
      .postedAt = postedAtMember(object),
      .server = {.busId = stringMember(object, "busId").value_or(""),
                 .owner = stringMember(object, "serverOwner").value_or("")},
  };
}

// Whether no bracket of `text` lies deeper than `maxDepth` and none closes what was not opened,
// counting only the brackets outside strings.
bool nestedAtMost(const std::string& text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char character : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (character == '\\') {
        escaped = true;
      } else if (character == '"') {
        inString = false;
      }
    } else if (character == '"') {
      inString = true;
    } else if (character == '[' || character == '{') {
      if (++depth > maxDepth) return false;
    } else if ((character == ']' || character == '}') && --depth < 0) {
      return false;  // no JSON either
    }
  }
  return true;
}

bool somethingIsAt(const std::filesystem::path& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

// Moves an unreadable record out of the way, kept beside it for a person to look at, so that the
// next write starts a new one instead of failing on it (a folder or FIFO) or losing it unseen.
void setAside(const std::filesystem::path& path) {
  std::string asidePath = path.string() + ".unreadable-" + std::to_string(std::time(nullptr));
  std::rename(path.c_str(), asidePath.c_str());
}

void addString(JsonBuilder* builder, const char* key, const std::string& value) {
  json_builder_set_member_name(builder, key);
  json_builder_add_string_value(builder, value.c_str());
}

void encodeEntry(JsonBuilder* builder, const RecordedNotification& entry) {
  json_builder_begin_object(builder);
  addString(builder, "identifier", entry.identifier);
  addString(builder, "title", entry.title);
  json_builder_set_member_name(builder, "serverId");
  json_builder_add_int_value(builder, entry.serverId);
  if (entry.userInfo.url) addString(builder, "url", *entry.userInfo.url);
  if (entry.userInfo.app) addString(builder, "app", *entry.userInfo.app);
  json_builder_set_member_name(builder, "postedAt");
  json_builder_add_double_value(builder, faithfullyWritten(entry.postedAt));
  addString(builder, "busId", entry.server.busId);
  addString(builder, "serverOwner", entry.server.owner);
  json_builder_end_object(builder);
}

}  // namespace

std::filesystem::path RecordFile::defaultPath() {
  return std::filesystem::path(g_get_user_state_dir()) / "sparefold" / "notifications.json";
}

std::vector<RecordedNotification> RecordFile::read(const std::optional<ServerInstance>& server) const {
  return NotificationRecord::postedTo(readAll().value_or(noEntries), server);
}

void RecordFile::update(const std::optional<ServerInstance>& server,
                        const std::function<void(std::vector<RecordedNotification>&)>& change) const {
  g_mkdir_with_parents(path_.parent_path().c_str(), 0700);
  RecordLock lock(path_);
  std::optional<std::vector<RecordedNotification>> all = readAll();
  if (!all) setAside(path_);
  std::vector<RecordedNotification> entries = NotificationRecord::postedTo(all.value_or(noEntries), server);
  change(entries);
  std::string text = encode(entries);
  g_file_set_contents_full(path_.c_str(), text.c_str(), static_cast<gssize>(text.size()),
                           G_FILE_SET_CONTENTS_CONSISTENT, 0600, nullptr);
}

std::optional<std::vector<RecordedNotification>> RecordFile::readAll() const {
  if (!somethingIsAt(path_)) return noEntries;
  std::optional<std::string> text = platform::readRegularFile(path_, maxRecordBytes);
  if (!text) return std::nullopt;
  return decode(*text);
}

std::string RecordFile::encode(const std::vector<RecordedNotification>& entries) {
  platform::GObjectHandle<JsonBuilder> builder(json_builder_new());
  json_builder_begin_object(builder.get());
  json_builder_set_member_name(builder.get(), listKey);
  json_builder_begin_array(builder.get());
  for (const RecordedNotification& entry : entries) encodeEntry(builder.get(), entry);
  json_builder_end_array(builder.get());
  json_builder_end_object(builder.get());

  JsonNodeHandle root(json_builder_get_root(builder.get()));
  platform::GObjectHandle<JsonGenerator> generator(json_generator_new());
  json_generator_set_root(generator.get(), root.get());
  platform::GTextHandle text(json_generator_to_data(generator.get(), nullptr));
  return std::string(text.get()) + "\n";
}

std::optional<std::vector<RecordedNotification>> RecordFile::decode(const std::string& text) {
  if (!nestedAtMost(text, maxRecordNesting)) return std::nullopt;
  platform::GObjectHandle<JsonParser> parser(json_parser_new());
  if (!json_parser_load_from_data(parser.get(), text.c_str(), static_cast<gssize>(text.size()), nullptr)) {
    return std::nullopt;
  }
  JsonNode* root = json_parser_get_root(parser.get());
  if (root == nullptr || !JSON_NODE_HOLDS_OBJECT(root)) return std::nullopt;
  std::vector<RecordedNotification> entries;
  JsonNode* list = json_object_get_member(json_node_get_object(root), listKey);
  if (list != nullptr && JSON_NODE_HOLDS_ARRAY(list)) {
    JsonArray* array = json_node_get_array(list);
    for (guint index = 0; index < json_array_get_length(array); ++index) {
      if (auto entry = decodeEntry(json_array_get_element(array, index))) entries.push_back(*entry);
    }
  }
  return entries;
}

}  // namespace sparefold::notify
