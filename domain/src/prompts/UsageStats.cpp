/*
 * Decides whether a usage event and its properties fit a fixed catalogue, and reduces crash
 * details and traces to short, plain text. The catalogue is written as specification texts, parsed
 * once into a second table, and each event is then checked against that table: first its name,
 * then its property names, then the values. Crash inputs and traces take another path, in which
 * text is split into characters, filtered, trimmed and cut to a limit. The remaining functions
 * sort durations, ages and response statuses into fixed answers. The only shared state is the
 * tables and specifications, built on first use and read-only afterwards, so the calls need no
 * particular order.
 */
#include "sparefold/prompts/UsageStats.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <ranges>

#include "prompts/Characters.h"
#include "prompts/LookAlikes.h"
#include "sparefold/prompts/PropertySpecification.h"

namespace sparefold {
namespace {

using EventTable = std::map<std::string, UsageStats::PropertyTable, std::less<>>;
// A property of the catalogue as validation reads it. A property specification text the grammar does not
// describe leaves `propertySpecification` absent: the property then accepts no value.
struct CataloguedProperty {
  std::optional<PropertySpecification> propertySpecification;
  bool isOptional;
};
using ParsedProperties = std::map<std::string, CataloguedProperty, std::less<>>;
using ParsedCatalogue = std::map<std::string, ParsedProperties, std::less<>>;

// Characters kept in build texts besides ASCII letters and digits. The space is kept only inside
// the text, because plain() trims it at both ends.
constexpr std::string_view versionExtra = "._+()- ";
constexpr std::string_view languageExtra = "_-";
constexpr std::int64_t versionMaxCharacters = 64;
constexpr std::int64_t languageMaxCharacters = 16;
// Equals the upper bound of since_launch in the app_error entry below. The two must change
// together, or a clamped value could fall outside the catalogued range.
constexpr std::int64_t sinceLaunchLimitSeconds = 2592000;
constexpr std::size_t screenNameMaxCharacters = 24;
constexpr std::size_t keptCrumbs = 5;
constexpr std::size_t crumbsTextLimit = 65;  // the joined crumbs stay shorter than this
// Counts the lines that still hold text after scrubbing, not the lines of the incoming trace.
constexpr std::size_t traceMaxLines = 10;
constexpr std::size_t traceLineMaxCharacters = 120;
// Marks such as parentheses, commas and quotes are absent, so they vanish from a trace line while
// the rest of their word stays.
constexpr std::string_view traceCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_$.<>+:- ";
// A word holding one of these (or a look-alike) is a path, an e-mail address or a link.
constexpr std::string_view traceWordMarks = "/@\\";
constexpr std::string_view addressPrefix = "0x";
constexpr std::string_view optionalPropertyMark = "?";

// The question mark at the end of a text makes the whole property optional; in "enum:dmg|exe|msi?"
// it does not belong to the last choice. Some entries are tied to code further down: ms_bucket
// lists the labels of msBucket(), and the optional properties of app_error include the keys
// written by crashContext().
EventTable catalogueTexts() {
  return {
      {"first_launch",
       {{"install_channel", "enum:store|direct?"},
        {"install_source",
         "enum:app_store|testflight|google_play|microsoft_store|mac_app_store|snap_store|flatpak|appimage|direct|"
         "debug?"},
        {"installer", "enum:dmg|exe|msi?"}}},
      {"onboarding_step_viewed", {{"step", "int:1-11"}, {"step_name", "str?"}}},
      {"onboarding_left_app", {{"step", "int:1-11"}, {"step_name", "str?"}, {"secs", "int:0-86400?"}}},
      {"install_link_flow", {{"action", "enum:shown|email_focus|continued"}, {"source", "enum:setup|settings"}}},
      {"button_tapped", {{"button", "str"}, {"area", "str?"}}},
      {"onboarding_completed", {{"ms_bucket", "enum:<5s|5-15s|15-60s|1-5m|>5m"}}},
      {"intro_video",
       {{"action",
         "enum:started|paused|resumed|replayed|skipped|completed|back5|forward5|get_started|left_app|failed|returned"},
        {"secs", "int:0-120"},
        {"length", "int:0-120"},
        {"back5", "int:0-120?"},
        {"fwd5", "int:0-120?"},
        {"watched", "int:0-120?"}}},
      {"first_diff_entered", {}},
      {"first_diff_logged", {{"kind", "enum:didnt_buy|not_sure"}}},
      {"diff_logged", {{"kind", "enum:spent_less|skipped|swapped|reduced_recurring"}}},
      {"goal_created", {}},
      {"app_crashed", {{"code", "str"}, {"sig", "str"}}},
      {"app_error",
       {{"kind", "enum:error|promise|native"},
        {"area", "str"},
        {"code", "str"},
        {"sig", "str"},
        {"count", "int:1-1000"},
        {"build", "str?"},
        {"screen", "str?"},
        {"os_build", "str?"},
        {"display_lang", "str?"},
        {"since_launch", "int:0-2592000?"},
        {"crumbs", "str?"}}},
      {"screen_opened",
       {{"tab", "enum:home|goals|history|settings"}, {"from", "enum:launch|home|goals|history|settings?"}}},
      {"feature_used",
       {{"feature",
         "enum:plan_a_spend|goal_edited|text_size_changed|app_lock_changed|recurring_ended|goal_deleted|"
         "category_picked|sync_turned_on|goal_photo_added|history_exported|decline_panel_shown|watch_diff_logged|"
         "widget_added|crash_prompt_shown|crash_report_sent|crash_auto_send_changed"}}},
      {"opened_from_widget", {{"widget", "str"}}},
      {"notification_permission", {{"granted", "bool"}}},
      {"heard_from", {{"source", "str"}}},
      {"sign_in_started", {{"provider", "str?"}}},
      {"sign_in_completed", {{"provider", "str?"}}},
      {"settings_row_tapped",
       {{"row",
         "enum:rate|share|send_feedback|visit_website|whats_new|language|welcome_guide|help_improve|reminders|"
         "weekly_recap|text_size|appearance|app_lock|sync|account|export|crash_reports|help|privacy|terms|other"}}},
      {"review_flow",
       {{"step",
         "enum:opened|stars_changed|name_entered|submit_tapped|sent|failed|closed_empty|closed_after_edit|"
         "thanks_closed"},
        {"via", "enum:settings|menu_bar|tray"},
        {"store", "enum:app_store|play|microsoft|website"}}},
      {"store_review_opened", {{"store", "enum:app_store|play|microsoft|website"}}},
      {"feedback_prompt",
       {{"step", "enum:shown|message_tapped|sent|failed|no_thanks|thanks_closed|push_delivered|push_tapped"},
        {"before", "enum:home|add_diff|goals|history|settings|other"},
        {"ask_number", "int:0-3"}}},
      {"whats_new", {{"step", "enum:shown|closed|dont_show_again|setting_on|setting_off"}}},
  };
}

// The catalogue with every property specification read once.
const ParsedCatalogue& parsedCatalogue() {
  // A local static is initialised once even when several threads arrive together, and later calls
  // only read it.
  static const ParsedCatalogue parsed = [] {
    ParsedCatalogue catalogue;
    for (const auto& [event, properties] : UsageStats::events()) {
      // The lookup by index creates the entry even when the event has no properties. Without it,
      // goal_created or first_diff_entered would be refused as unknown events.
      ParsedProperties& parsedProperties = catalogue[event];
      for (const auto& [property, propertySpecification] : properties) {
        // Optionality is read from the text itself, so it is known even when the text does not
        // parse. Such a property may then be left out if optional, but giving it any value is
        // refused.
        parsedProperties.emplace(
            property, CataloguedProperty{.propertySpecification = PropertySpecification::parse(propertySpecification),
                                         .isOptional = propertySpecification.ends_with(optionalPropertyMark)});
      }
    }
    return catalogue;
  }();
  return parsed;
}

const PropertySpecification& languagePropertySpecification() {
  static const PropertySpecification text = *PropertySpecification::parse("str");
  return text;
}

const PropertySpecification& installSourcePropertySpecification() {
  static const PropertySpecification sources =
      *PropertySpecification::parse(UsageStats::installSourcePropertySpecification);
  return sources;
}

// These events may carry the install source on top of their catalogued properties.
bool isFirstTimeEvent(std::string_view event) {
  return std::ranges::find(UsageStats::firstTimeEvents, event) != UsageStats::firstTimeEvents.end();
}

// Looks at the name alone. The values are checked afterwards by globalValuesMatch and
// ownPropertyRefusal.
bool isAllowedProperty(std::string_view event, const ParsedProperties& own, std::string_view property) {
  return own.contains(property) || property == UsageStats::globalLanguageKey ||
         (isFirstTimeEvent(event) && property == UsageStats::installSourceKey);
}

// A global property that is absent passes, since neither is required here. The install source is
// examined only for first-time events; for other events it is either the event's own property or
// already refused by name.
bool globalValuesMatch(std::string_view event, const UsageStats::Properties& props) {
  auto language = props.find(UsageStats::globalLanguageKey);
  if (language != props.end() && !languagePropertySpecification().matches(language->second)) return false;
  if (!isFirstTimeEvent(event)) return true;
  auto source = props.find(UsageStats::installSourceKey);
  return source == props.end() || installSourcePropertySpecification().matches(source->second);
}

// The event's own properties: each given one accepted by its property specification, each required
// one given.
std::optional<UsageEventRefusal> ownPropertyRefusal(const ParsedProperties& own, const UsageStats::Properties& props) {
  // The walk goes over the catalogue rather than the given properties, which is how a missing one
  // is noticed. It runs in key order and stops at the first problem: for app_crashed, a missing
  // code is reported even if sig is malformed too.
  for (const auto& [property, catalogued] : own) {
    auto given = props.find(property);
    if (given == props.end()) {
      if (!catalogued.isOptional) return UsageEventRefusal::missingRequiredProperty;
    } else if (!catalogued.propertySpecification || !catalogued.propertySpecification->matches(given->second)) {
      return UsageEventRefusal::malformedValue;
    }
  }
  return std::nullopt;
}

bool isAsciiLetterOrDigit(char each) {
  return (each >= 'A' && each <= 'Z') || (each >= 'a' && each <= 'z') || (each >= '0' && each <= '9');
}

// Capitals, underscores and commas are excluded. The missing comma matters to crumbsText, which
// joins names with it.
bool isScreenNameCharacter(char each) {
  return (each >= 'a' && each <= 'z') || (each >= '0' && each <= '9') || each == '-';
}

// `character` is a single ASCII character listed in `allowed`; a character of more code points (a
// letter with its accent) never is.
bool isOneOf(std::string_view character, std::string_view allowed) {
  return character.size() == 1 && allowed.find(character.front()) != std::string_view::npos;
}

// Once a first character outside the edges is found, the search from the back must find one as
// well, so the length cannot go wrong: "  ab " gives first 2 and last 3, hence two characters from
// position 2. The result is a view into the given text and must not outlive it.
std::string_view trimmed(std::string_view text, std::string_view edges) {
  const std::size_t first = text.find_first_not_of(edges);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(edges) + 1 - first);
}

std::string joined(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string text;
  for (std::size_t index = 0; index < pieces.size(); ++index) {
    if (index > 0) text += separator;
    text += pieces[index];
  }
  return text;
}

// Invalid names are removed before counting, so they take no place among the latest five. The
// oldest names then go until the joined text fits: five names of 24 characters make 124 with
// commas, four make 99, three 74 and two 49, so two stay. A single valid name is always short
// enough, so the result is absent only when no name was valid.
std::optional<std::string> crumbsText(const std::vector<std::string>& crumbs) {
  std::vector<std::string> kept;
  std::ranges::copy_if(crumbs, std::back_inserter(kept),
                       [](const std::string& crumb) { return UsageStats::isScreenName(crumb); });
  if (kept.size() > keptCrumbs) kept.erase(kept.begin(), kept.end() - keptCrumbs);
  while (!kept.empty() && joined(kept, ",").size() >= crumbsTextLimit) kept.erase(kept.begin());
  if (kept.empty()) return std::nullopt;
  return joined(kept, ",");
}

// Leaves the key out instead of storing an empty value. A key already present keeps its value,
// because emplace does not overwrite.
void addWhenNotEmpty(UsageStats::Properties& properties, std::string_view key, std::string value) {
  if (!value.empty()) properties.emplace(key, std::move(value));
}

// Uses the Unicode numeric type, so digits of other scripts and signs such as ½ count as well as 0
// to 9. Only the first code point is examined, and a negative one is never numeric.
bool isNumericCharacter(std::string_view character) {
  const UChar32 codePoint = firstCodePoint(character);
  return codePoint >= 0 && u_getIntPropertyValue(codePoint, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

// Covers line feed, vertical tab, form feed, carriage return, next line, and the Unicode line and
// paragraph separators. A carriage return followed by a line feed makes no extra line, since
// piecesBetween drops empty pieces.
bool isLineBreak(std::string_view character) {
  const UChar32 codePoint = firstCodePoint(character);
  return (codePoint >= 0x0A && codePoint <= 0x0D) || codePoint == 0x85 || codePoint == 0x2028 || codePoint == 0x2029;
}

// Characters split at the characters `isSeparator` picks; runs of separators leave no empty pieces.
template <class Separator>
std::vector<std::vector<std::string_view>> piecesBetween(const std::vector<std::string_view>& characters,
                                                         Separator isSeparator) {
  std::vector<std::vector<std::string_view>> pieces;
  std::vector<std::string_view> current;
  for (std::string_view character : characters) {
    if (!isSeparator(character)) {
      current.push_back(character);
    } else if (!current.empty()) {
      pieces.push_back(std::move(current));
      // A moved-from vector has an unspecified content, so it is cleared before the next piece is
      // collected.
      current.clear();
    }
  }
  // The last piece has no separator after it and would be lost without this step.
  if (!current.empty()) pieces.push_back(std::move(current));
  return pieces;
}

std::string textOf(const std::vector<std::string_view>& characters) {
  std::string text;
  for (std::string_view character : characters) text += character;
  return text;
}

// A word that is a path, an e-mail address, a link, a memory address or a number, in any script.
bool isRevealingWord(const std::vector<std::string_view>& word) {
  // A word counts as a number only if all its characters are numeric: "1234" is revealing, "12a"
  // is not. An empty word would pass that test too, but piecesBetween never yields one.
  const std::string text = textOf(word);
  return holdsAnyOrLookAlike(text, traceWordMarks) || startsWithCompatibleForm(text, addressPrefix) ||
         std::ranges::all_of(word, isNumericCharacter);
}

// Words are judged whole before single characters are filtered. The other order would strip the
// marks that give a word away: "/a/b" would become "ab" and stay in the line.
std::string scrubbedLine(const std::vector<std::string_view>& line) {
  std::vector<std::string_view> kept;
  // Only the plain space separates words. Parts joined by a tab are judged as one word, so one
  // revealing part removes them all.
  for (const auto& word : piecesBetween(line, [](std::string_view character) { return character == " "; })) {
    if (isRevealingWord(word)) continue;
    if (!kept.empty()) kept.push_back(" ");
    kept.insert(kept.end(), word.begin(), word.end());
  }
  std::string text;
  for (std::string_view character : kept) {
    if (isOneOf(character, traceCharacters)) text += character;
  }
  // The text is pure ASCII by now, so cutting by bytes cannot split a character. Trimming comes
  // after the cut because the cut may fall just behind a space, and the copy is needed because the
  // view points into a local string.
  return std::string(trimmed(std::string_view(text).substr(0, traceLineMaxCharacters), " "));
}

}  // namespace

const std::map<std::string, UsageStats::PropertyTable, std::less<>>& UsageStats::events() {
  static const EventTable catalogue = catalogueTexts();
  return catalogue;
}

// The order of checks decides which refusal is reported when several apply: unknown event, name
// not allowed, malformed global value, then the event's own properties. For example, diff_logged
// without properties passes the first three and ends as missingRequiredProperty, because its kind
// has no question mark.
std::optional<UsageEventRefusal> UsageStats::refusal(std::string_view event, const Properties& props) {
  const ParsedCatalogue& catalogue = parsedCatalogue();
  auto found = catalogue.find(event);
  if (found == catalogue.end()) return UsageEventRefusal::unknownEvent;
  const ParsedProperties& own = found->second;
  const bool allAllowed =
      std::ranges::all_of(props, [&](const auto& property) { return isAllowedProperty(event, own, property.first); });
  if (!allAllowed) return UsageEventRefusal::propertyNotAllowed;
  if (!globalValuesMatch(event, props)) return UsageEventRefusal::malformedValue;
  return ownPropertyRefusal(own, props);
}

bool UsageStats::isValid(std::string_view event, const Properties& props) { return !refusal(event, props); }

// Each upper bound is exclusive: 4999 gives "<5s", 5000 gives "5-15s" and 300000 gives ">5m".
// Negative durations fall into the first bucket.
std::string_view UsageStats::msBucket(std::int64_t milliseconds) {
  if (milliseconds < 5000) return "<5s";
  if (milliseconds < 15000) return "5-15s";
  if (milliseconds < 60000) return "15-60s";
  if (milliseconds < 300000) return "1-5m";
  return ">5m";
}

// Upper bounds are inclusive here, unlike in msBucket: 7 gives "4-7", 30 gives "8-30" and 31 gives
// "30+". Negative counts are treated as 0.
std::string_view UsageStats::daysBucket(std::int64_t days) {
  if (days <= 0) return "0";
  if (days == 1) return "1";
  if (days == 2) return "2";
  if (days == 3) return "3";
  if (days <= 7) return "4-7";
  if (days <= 30) return "8-30";
  return "30+";
}

// Inputs that are absent, or have nothing left after cleaning, produce no key at all, which fits
// their optional entries in app_error.
UsageStats::Properties UsageStats::crashContext(const CrashInputs& inputs) {
  Properties context;
  addWhenNotEmpty(context, "build", plain(inputs.build.value_or(""), versionExtra, versionMaxCharacters));
  // A screen name is taken whole or not at all, whereas the version and language texts are cleaned
  // character by character.
  if (inputs.screen && isScreenName(*inputs.screen)) context.emplace("screen", *inputs.screen);
  addWhenNotEmpty(context, "os_build", plain(inputs.osBuild.value_or(""), versionExtra, versionMaxCharacters));
  addWhenNotEmpty(context, "display_lang", plain(inputs.language.value_or(""), languageExtra, languageMaxCharacters));
  if (inputs.sinceLaunchSeconds) {
    // Out-of-range times are moved to the nearest bound, so a clock that went backwards gives 0
    // instead of a negative number.
    context.emplace("since_launch",
                    std::to_string(std::clamp<std::int64_t>(*inputs.sinceLaunchSeconds, 0, sinceLaunchLimitSeconds)));
  }
  if (auto crumbs = crumbsText(inputs.crumbs)) context.emplace("crumbs", std::move(*crumbs));
  return context;
}

std::optional<std::string> UsageStats::scrubTrace(std::string_view trace) {
  std::vector<std::string> lines;
  for (const auto& line : piecesBetween(characters(trace), isLineBreak)) {
    std::string scrubbed = scrubbedLine(line);
    if (!scrubbed.empty()) lines.push_back(std::move(scrubbed));
    // The check follows the scrubbing, so lines that became empty use up no place, and the rest of
    // a long trace is not scrubbed.
    if (lines.size() == traceMaxLines) break;
  }
  if (lines.empty()) return std::nullopt;
  return joined(lines, "\n");
}

// An event exactly at the maximum age is not yet expired. One dated later than now gives a
// negative age and does not expire either.
bool UsageStats::isExpired(Instant eventAt, Instant now) {
  return now - eventAt > static_cast<double>(maxEventAgeDays) * secondsPerDay;
}

// Here the limit itself counts: an idle time of exactly sessionIdleSeconds starts a new session,
// as does having no earlier activity.
bool UsageStats::startsNewSession(std::optional<Instant> lastActiveAt, Instant now) {
  return !lastActiveAt || now - *lastActiveAt >= static_cast<double>(sessionIdleSeconds);
}

// No status at all is handled like a temporary failure, so the event is kept. 429 and 503 are kept
// as well, while 401 stops sending.
UsageStats::SendOutcome UsageStats::outcome(std::optional<std::int64_t> status) {
  if (!status) return SendOutcome::keepAndRetry;
  if (*status >= 200 && *status <= 299) return SendOutcome::sent;
  if (*status == 401) return SendOutcome::stopUntilUpdate;
  if (*status == 429 || (*status >= 500 && *status <= 599)) return SendOutcome::keepAndRetry;
  // Reached by everything else, such as 302, 400 or 404: the event is given up rather than tried
  // again.
  return SendOutcome::drop;
}

// Parses the specification on every call, unlike refusal(), which uses the parsed catalogue. A
// text that does not parse matches nothing.
bool UsageStats::matches(std::string_view propertySpecification, std::string_view value) {
  auto parsed = PropertySpecification::parse(propertySpecification);
  return parsed && parsed->matches(value);
}

// Filters first, then trims, then limits the length. With versionExtra, " 1.2/3 (b4) " loses the
// slash and the outer spaces and becomes "1.23 (b4)".
std::string UsageStats::plain(std::string_view text, std::string_view extra, std::int64_t max) {
  const std::vector<std::string_view> extraCharacters = characters(extra);
  auto isKept = [&](std::string_view character) {
    // Requiring a single byte drops an accented letter as a whole instead of leaving its base
    // letter behind.
    return (character.size() == 1 && isAsciiLetterOrDigit(character.front())) ||
           std::ranges::find(extraCharacters, character) != extraCharacters.end();
  };
  auto isEdgeSpace = [](std::string_view character) { return character == " " || character == "\t"; };
  std::vector<std::string_view> kept;
  std::ranges::copy_if(characters(text), std::back_inserter(kept), isKept);
  auto first = std::ranges::find_if_not(kept, isEdgeSpace);
  // The base of the reverse search lies just past the last character that is not an edge space. If
  // only spaces were kept, it is the beginning while first is the end.
  auto end = std::ranges::find_if_not(kept | std::views::reverse, isEdgeSpace).base();
  std::string result;
  // The comparison must be "less than" because end can lie before first, in which case the loop
  // does not run. The limit counts characters after trimming, and a max of 0 or less gives an
  // empty text.
  for (auto each = first; each < end && std::distance(first, each) < max; ++each) result += *each;
  return result;
}

// The size is in bytes, which equals characters here because only ASCII passes. "goal-2" is
// accepted; "Home", an empty name or one of 25 characters is not.
bool UsageStats::isScreenName(std::string_view name) {
  return !name.empty() && name.size() <= screenNameMaxCharacters && std::ranges::all_of(name, isScreenNameCharacter);
}

}  // namespace sparefold
