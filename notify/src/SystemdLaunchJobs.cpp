#include "sparefold/notify/SystemdLaunchJobs.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "sparefold/platform/ProcessStart.h"

namespace sparefold::notify {
namespace {

std::optional<uid_t> parseUid(const std::string& text) {
  if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  uid_t uid = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), uid);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return uid;
}

}  // namespace

void SystemdLaunchJobs::deleteJob(const LaunchJob& job) {
  if (!job.plist.empty()) std::remove(job.plist.c_str());
  if (auto command = disableCommand(job.label, otherUserName(job.uid))) platform::runAndWait(*command);
}

std::optional<std::vector<std::string>> SystemdLaunchJobs::disableCommand(const std::string& label,
                                                                          const std::optional<std::string>& otherUser) {
  if (label.empty()) return std::nullopt;
  std::vector<std::string> command = {SPAREFOLD_SYSTEMCTL, "--user"};
  if (otherUser) command.push_back("--machine=" + *otherUser + "@.host");
  // "--" ends the options: a label from the command line can only ever name a unit.
  for (const char* word : {"disable", "--now", "--"}) command.emplace_back(word);
  command.push_back(label + ".timer");
  return command;
}

std::optional<std::string> SystemdLaunchJobs::otherUserName(const std::string& uid) {
  std::optional<uid_t> parsed = parseUid(uid);
  if (!parsed || *parsed == getuid()) return std::nullopt;
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (getpwuid_r(*parsed, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return std::nullopt;
  return std::string(found->pw_name);
}

}  // namespace sparefold::notify
