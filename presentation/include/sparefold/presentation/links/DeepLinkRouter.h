#pragma once

#include <optional>
#include <string>

#include "sparefold/presentation/links/ObservedField.h"

namespace sparefold::presentation {

// Where the desktop application is to go next after a widget action, and which widget control brought
// the user there. One per process; the widget actions write it and nothing here reads it back. It is
// written and read on the main thread only: it has no lock of its own.
class DeepLinkRouter {
 public:
  // A destination in the desktop application. Two routes are equal when they are the same case and,
  // for a check-in or a website visit, carry the same text.
  class Route {
   public:
    enum class Case {
      checkIn,       // answer the check-in of a plan
      visitWebsite,  // visit the website, attributed to a campaign
      addDecision,   // log a new Diff
      planSpend,
      sendFeedback,
      sync,
      recap,
      whatsNew,
      welcomeGuide,
      appLock,
      thisWeek,
      goals,
    };

    // A route without a payload; a check-in or website visit made this way carries the empty text.
    explicit Route(Case value) : case_(value) {}
    [[nodiscard]] static Route checkIn(std::string planId) { return Route(Case::checkIn, std::move(planId)); }
    [[nodiscard]] static Route visitWebsite(std::string campaign) {
      return Route(Case::visitWebsite, std::move(campaign));
    }

    [[nodiscard]] Case value() const { return case_; }
    // The plan id of a check-in, the campaign of a website visit; empty for the other cases.
    [[nodiscard]] const std::string& payload() const { return payload_; }

    friend bool operator==(const Route&, const Route&) = default;

   private:
    Route(Case value, std::string payload) : case_(value), payload_(std::move(payload)) {}

    Case case_;
    std::string payload_;
  };

  // The process's router, created on first use (safely, whichever thread comes first) with every
  // field absent.
  [[nodiscard]] static DeepLinkRouter& shared();

  DeepLinkRouter(const DeepLinkRouter&) = delete;
  DeepLinkRouter& operator=(const DeepLinkRouter&) = delete;

  // Each field tells its own observers, and only when its value changes.
  ObservedField<std::optional<Route>> pendingRoute;
  ObservedField<std::optional<std::string>> widgetSource;  // which widget started the hand-over
  ObservedField<std::optional<std::string>> widgetButton;  // which control of that widget was used

 private:
  DeepLinkRouter() = default;
};

}  // namespace sparefold::presentation
