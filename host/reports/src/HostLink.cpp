#include "sparefold/host/reports/HostLink.h"

#include <glib.h>

#include <array>
#include <map>

#include "sparefold/host/reports/TerminalText.h"
#include "sparefold/platform/Handles.h"
#include "sparefold/presentation/links/WebsiteLink.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

using translation::tr;
using translation::trf;

using Route = presentation::DeepLinkRouter::Route;
using Parameters = std::map<std::string, std::string, std::less<>>;
using Refusal = std::unexpected<std::string>;

struct FixedPlace {
  std::string_view host;
  Route::Case route;
};

// The four fixed links and the places they lead to.
constexpr std::array<FixedPlace, 4> fixedPlaces{{
    {"log", Route::Case::addDecision},
    {"week", Route::Case::thisWeek},
    {"goals", Route::Case::goals},
    {"feedback", Route::Case::sendFeedback},
}};

std::string quoted(std::string_view text) { return "\"" + TerminalText::shown(text) + "\""; }

// The query's items, decoded; a repeated item is refused, and GLib refuses one that decodes to no text.
std::expected<Parameters, std::string> parameters(const char* query) {
  Parameters items;
  if (query == nullptr) return items;
  GUriParamsIter iterator;
  g_uri_params_iter_init(&iterator, query, -1, "&", G_URI_PARAMS_NONE);
  char* name = nullptr;
  char* value = nullptr;
  GError* error = nullptr;
  while (g_uri_params_iter_next(&iterator, &name, &value, &error)) {
    platform::GTextHandle ownedName(name);
    platform::GTextHandle ownedValue(value);
    // TRANSLATORS: why a sparefold:// link is refused; {} is the part of the link named (as it is, quoted).
    if (!items.try_emplace(name, value).second) return Refusal(trf("the link gives {} twice", {quoted(name)}));
  }
  platform::GErrorHandle unreadable(error);
  if (unreadable) return Refusal(tr("the link's query cannot be read"));
  return items;
}

// Checks that `given` holds exactly the fixed items of a hand-over, and the plan when one is expected.
std::expected<void, std::string> expectItems(const Parameters& given, std::string_view source, std::string_view button,
                                             bool withPlan) {
  for (const auto& [name, value] : given) {
    if (name != "source" && name != "button" && !(withPlan && name == "plan")) {
      // TRANSLATORS: why a sparefold:// link is refused; {} is the part of the link named (as it is, quoted).
      return Refusal(trf("the link carries an unknown item {}", {quoted(name)}));
    }
  }
  for (auto [name, expected] : {std::pair{"source", source}, std::pair{"button", button}}) {
    auto found = given.find(name);
    // TRANSLATORS: why a sparefold:// link is refused; {} is the part of the link named (as it is, quoted).
    if (found == given.end()) return Refusal(trf("the link has no {}", {name}));
    // TRANSLATORS: why a sparefold:// link is refused; {} is the part of the link named (as it is, quoted).
    if (found->second != expected) return Refusal(trf("the link's {0} must be {1}", {name, quoted(expected)}));
  }
  return {};
}

std::expected<std::string, std::string> planId(const Parameters& given) {
  auto found = given.find("plan");
  if (found == given.end() || found->second.empty()) return Refusal(tr("the check-in link has no plan"));
  const std::string& id = found->second;
  if (id.size() > HostLink::maximumPlanIdBytes || TerminalText::shown(id) != id) {
    return Refusal(tr("the check-in link's plan is not a plan id"));
  }
  return id;
}

std::expected<HostLink, std::string> routeLink(std::string_view path, const Parameters& given) {
  if (path == "/check-in") {
    if (auto items = expectItems(given, "check_in", "check_in", true); !items) return Refusal(items.error());
    auto plan = planId(given);
    if (!plan) return Refusal(plan.error());
    return HostLink{.route = Route::checkIn(*plan), .widgetSource = "check_in", .widgetButton = "check_in"};
  }
  if (path == "/add-decision") {
    if (auto items = expectItems(given, "log_a_diff", "log_diff", false); !items) return Refusal(items.error());
    return HostLink{.route = Route(Route::Case::addDecision), .widgetSource = "log_a_diff", .widgetButton = "log_diff"};
  }
  // TRANSLATORS: why a sparefold:// link is refused; {} is the part of the link named (as it is, quoted).
  return Refusal(trf("no route {}", {quoted(path)}));
}

std::expected<HostLink, std::string> placeLink(GUri* uri) {
  const char* host = g_uri_get_host(uri);
  std::string_view place = host ? host : "";
  std::string_view path = g_uri_get_path(uri);
  const char* query = g_uri_get_query(uri);
  if (place == "route") {
    auto given = parameters(query);
    if (!given) return Refusal(given.error());
    return routeLink(path, *given);
  }
  for (const FixedPlace& fixed : fixedPlaces) {
    if (place != fixed.host) continue;
    if (!path.empty() || query != nullptr)
      // TRANSLATORS: why a sparefold:// link is refused; {} is the part of the link named (as it is, quoted).
      return Refusal(trf("the link sparefold://{} takes nothing after its place", {fixed.host}));
    return HostLink{.route = Route(fixed.route), .widgetSource = std::nullopt, .widgetButton = std::nullopt};
  }
  // TRANSLATORS: why a sparefold:// link is refused; {} is the part of the link named (as it is, quoted).
  return Refusal(trf("no place {} in Sparefold", {quoted(place)}));
}

}  // namespace

std::expected<HostLink, std::string> HostLink::parse(std::string_view link) {
  std::string text(link);
  platform::GUriHandle uri(
      text.find('\0') == std::string::npos ? g_uri_parse(text.c_str(), G_URI_FLAGS_ENCODED, nullptr) : nullptr);
  // TRANSLATORS: why a sparefold:// link is refused; {} is the part of the link named (as it is, quoted).
  if (!uri) return Refusal(trf("not a link: {}", {quoted(link)}));
  if (g_ascii_strcasecmp(g_uri_get_scheme(uri.get()), "sparefold") != 0)
    // TRANSLATORS: why a sparefold:// link is refused; {} is the part of the link named (as it is, quoted).
    return Refusal(trf("not a sparefold:// link: {}", {quoted(link)}));
  if (g_uri_get_userinfo(uri.get()) != nullptr || g_uri_get_port(uri.get()) != -1 ||
      g_uri_get_fragment(uri.get()) != nullptr) {
    // TRANSLATORS: why a sparefold:// link is refused; {} is the part of the link named (as it is, quoted).
    return Refusal(trf("the link carries more than a place: {}", {quoted(link)}));
  }
  return placeLink(uri.get());
}

std::string HostLink::feedbackAddress() {
  return presentation::WebsiteLink::url({.campaign = "feedback",
                                         .path = "/feedback",
                                         .medium = presentation::WebsiteLink::currentMedium(),
                                         .source = "sparefold"});
}

}  // namespace sparefold::host
