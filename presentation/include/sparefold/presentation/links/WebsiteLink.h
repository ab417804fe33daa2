#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold::presentation {

// Links to the product website attributed to where they were shared from, the store's review page,
// and the share text. The two addresses are build settings.
struct WebsiteLink {
  // Where a link is shared from; stored as its text.
  enum class Medium { iphone, ipad, macAppStore, watch, share };

  struct Attribution {
    std::string_view campaign;
    std::string_view path;  // appended to the website address unchanged: "", "/…", "?…" or "#…"
    Medium medium = Medium::share;
    std::string_view source;
  };

  // The medium whose text is exactly `text` (letter case included); nothing for any other text.
  [[nodiscard]] static std::optional<Medium> medium(std::string_view text);
  // The medium the widgets share from.
  [[nodiscard]] static constexpr Medium currentMedium() { return Medium::iphone; }

  // The website address followed by the path, its query replaced by exactly "utm_source",
  // "utm_medium" and "utm_campaign", in that order, and its fragment kept. A character no link may hold
  // (a space) is escaped. The bare website address when the text cannot be read as a link at all, or
  // when the path, not starting with "/", "?" or "#", would change the link's host.
  [[nodiscard]] static std::string url(const Attribution& attribution);

  // The site's root, "https://…" without a trailing slash.
  [[nodiscard]] static std::string_view websiteAddress();
  // The product's store page, opened at its review form.
  [[nodiscard]] static std::string_view appStoreReviewURL();
  // "Sparefold gives you credit … Get Sparefold for every device at" and the website's domain name, in
  // the user's language.
  [[nodiscard]] static std::string shareMessage();
};

}  // namespace sparefold::presentation

namespace sparefold {

template <>
struct CaseNames<presentation::WebsiteLink::Medium> {
  static constexpr std::string_view typeName = "Medium";
  static constexpr std::array<CaseName<presentation::WebsiteLink::Medium>, 5> cases{{
      {presentation::WebsiteLink::Medium::iphone, "iphone"},
      {presentation::WebsiteLink::Medium::ipad, "ipad"},
      {presentation::WebsiteLink::Medium::macAppStore, "mac-app-store"},
      {presentation::WebsiteLink::Medium::watch, "watch"},
      {presentation::WebsiteLink::Medium::share, "share"},
  }};
};

}  // namespace sparefold
