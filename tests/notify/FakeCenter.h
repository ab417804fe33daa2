/*
 * Stands in for a notification centre in tests, with no desktop and no waiting. Calls that take a
 * completion run it before they return, with an answer from a script given at construction, while
 * posts, openings, waits and the like are noted in a log that the test owns. The centre keeps its
 * own script but only a reference to the log, so the log must outlive it and can be read
 * afterwards.
 */
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sparefold/notify/NotificationCenter.h"

namespace sparefold::notify {

// What the fake centre answers.
struct CenterScript {
  // Left alone, the script is the permitted case; a test changes just the member it is about.
  NotificationSettings settings{.authorizationStatus = AuthorizationStatus::authorized};
  bool grantsAuthorization = true;
  std::vector<DeliveredNotification> deliveredList = {};
};

// What the fake centre was asked.
struct CenterLog {
  NotificationDelegate* delegate = nullptr;
  int removeAllCalls = 0;
  int authorizationRequests = 0;
  std::vector<NotificationRequest> added;
  std::vector<std::pair<std::string, std::optional<std::string>>> opened;
  std::vector<std::chrono::milliseconds> waits;
  // Empty until a limit is asked for, which tells no request from a limit of zero.
  std::optional<std::chrono::seconds> shownLimit;
  bool finished = false;
};

// A notification centre that answers at once, as scripted.
class FakeCenter final : public NotificationCenter {
 public:
  FakeCenter(CenterScript script, CenterLog& log) : script_(std::move(script)), log_(log) {}
  FakeCenter(const FakeCenter&) = delete;
  FakeCenter& operator=(const FakeCenter&) = delete;

  void setDelegate(NotificationDelegate& delegate) override { log_.delegate = &delegate; }
  void removeAllDelivered() override { ++log_.removeAllCalls; }
  void getDelivered(std::function<void(std::vector<DeliveredNotification>)> completion) override {
    completion(script_.deliveredList);
  }
  void getSettings(std::function<void(NotificationSettings)> completion) override { completion(script_.settings); }
  void requestAuthorization(std::function<void(bool)> completion) override {
    ++log_.authorizationRequests;
    completion(script_.grantsAuthorization);
  }
  void add(const NotificationRequest& request, std::function<void()> completion) override {
    // Logged before the completion runs, so a completion that looks at the log already finds its
    // request.
    log_.added.push_back(request);
    completion();
  }
  void openTarget(const std::string& url, const std::optional<std::string>& app) override {
    log_.opened.emplace_back(url, app);
  }
  void runUntil(std::chrono::milliseconds wait) override { log_.waits.push_back(wait); }
  void finish() override { log_.finished = true; }
  void finishWhenNoLongerShown(std::chrono::seconds limit) override { log_.shownLimit = limit; }

 private:
  CenterScript script_;
  CenterLog& log_;
};

}  // namespace sparefold::notify
