#include "sparefold/presentation/links/WebsiteLink.h"

#include <glib.h>

#include "sparefold/platform/Handles.h"
#include "sparefold/translation/Text.h"

namespace sparefold::presentation {
namespace {

using UriHandle = platform::Handle<GUri, g_uri_unref>;

constexpr std::string_view websiteScheme = "https://";

// Every byte but the unreserved characters escaped, so that "&", "=", "+" and "#" in a value stay
// inside it.
std::string queryValue(std::string_view value) {
  platform::GTextHandle escaped(
      g_uri_escape_bytes(reinterpret_cast<const guint8*>(value.data()), value.size(), nullptr));
  return escaped.get();
}

std::string attributionQuery(const WebsiteLink::Attribution& attribution) {
  return "utm_source=" + queryValue(attribution.source) + "&utm_medium=" + queryValue(caseName(attribution.medium)) +
         "&utm_campaign=" + queryValue(attribution.campaign);
}

// A path that begins neither the path, the query nor the fragment would run on into the host
// ("https://sparefold.app.example.com", "https://sparefold.app@example.com") and lead off the website.
bool staysOnWebsite(std::string_view path) {
  return path.empty() || std::string_view("/?#").find(path.front()) != std::string_view::npos;
}

// `link` with its query replaced; nothing when it is not an absolute link. The parts are kept as they
// are written (encoded), so the path reaches the result unchanged.
std::optional<std::string> withQuery(const std::string& link, const std::string& query) {
  if (link.find('\0') != std::string::npos) return std::nullopt;
  UriHandle parsed(g_uri_parse(link.c_str(), G_URI_FLAGS_ENCODED, nullptr));
  if (!parsed) return std::nullopt;
  UriHandle built(g_uri_build(G_URI_FLAGS_ENCODED, g_uri_get_scheme(parsed.get()), g_uri_get_userinfo(parsed.get()),
                              g_uri_get_host(parsed.get()), g_uri_get_port(parsed.get()), g_uri_get_path(parsed.get()),
                              query.c_str(), g_uri_get_fragment(parsed.get())));
  platform::GTextHandle text(g_uri_to_string(built.get()));
  return std::string(text.get());
}

}  // namespace

std::optional<WebsiteLink::Medium> WebsiteLink::medium(std::string_view text) {
  for (const CaseName<Medium>& each : CaseNames<Medium>::cases) {
    if (each.name == text) return each.value;
  }
  return std::nullopt;
}

std::string WebsiteLink::url(const Attribution& attribution) {
  if (!staysOnWebsite(attribution.path)) return std::string(websiteAddress());
  std::string link = std::string(websiteAddress()) + std::string(attribution.path);
  return withQuery(link, attributionQuery(attribution)).value_or(std::string(websiteAddress()));
}

std::string_view WebsiteLink::websiteAddress() { return SPAREFOLD_WEBSITE_URL; }

std::string_view WebsiteLink::appStoreReviewURL() { return SPAREFOLD_REVIEW_URL; }

std::string WebsiteLink::shareMessage() {
  std::string_view domain = websiteAddress().substr(websiteScheme.size());
  return translation::trf(
      // TRANSLATORS: the text shared with a friend; {} is the website's domain name (sparefold.app).
      "Sparefold gives you credit for the things you decide not to buy. Every skipped purchase adds up toward "
      "something you actually want. Get Sparefold for every device at {}",
      {domain});
}

}  // namespace sparefold::presentation
