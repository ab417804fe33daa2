// Attributed website links from any path and values: the link starts with the website address, and
// unless it is the bare address its query holds exactly the three attribution items, in order, which
// read back as the values given.
#include <glib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "sparefold/platform/Handles.h"
#include "sparefold/presentation/links/WebsiteLink.h"

namespace {

using sparefold::fuzz::check;
using sparefold::presentation::WebsiteLink;

// The input as "path\ncampaign\nsource".
WebsiteLink::Attribution attribution(std::string_view bytes) {
  std::string_view path = bytes.substr(0, bytes.find('\n'));
  bytes.remove_prefix(std::min(bytes.size(), path.size() + 1));
  std::string_view campaign = bytes.substr(0, bytes.find('\n'));
  bytes.remove_prefix(std::min(bytes.size(), campaign.size() + 1));
  return {.campaign = campaign, .path = path, .medium = WebsiteLink::Medium::share, .source = bytes};
}

std::string unescaped(std::string_view text) {
  sparefold::platform::GTextHandle plain(g_uri_unescape_segment(text.data(), text.data() + text.size(), nullptr));
  return plain ? std::string(plain.get()) : std::string("\x01unreadable");
}

// Reads "name=value" at the front of `query` and drops it with its separator.
std::string takeItem(std::string_view& query, std::string_view name) {
  check(query.starts_with(name) && query.substr(name.size()).starts_with("="), "the items come in order");
  query.remove_prefix(name.size() + 1);
  std::string_view value = query.substr(0, query.find('&'));
  query.remove_prefix(std::min(query.size(), value.size() + 1));
  return unescaped(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WebsiteLink::Attribution given = attribution(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string link = WebsiteLink::url(given);
  check(link.starts_with(WebsiteLink::websiteAddress()), "a link starts with the website address");
  if (link == WebsiteLink::websiteAddress()) return 0;
  std::string_view rest(link);
  rest.remove_prefix(rest.find('?') + 1);
  std::string_view query = rest.substr(0, rest.find('#'));
  bool readable =
      given.source.find('\0') == std::string_view::npos && given.campaign.find('\0') == std::string_view::npos;
  std::string source = takeItem(query, "utm_source");
  std::string medium = takeItem(query, "utm_medium");
  std::string campaign = takeItem(query, "utm_campaign");
  check(query.empty(), "no item but the three");
  check(medium == "share", "the medium's text");
  check(!readable || (source == given.source && campaign == given.campaign), "the values read back");
  return 0;
}
