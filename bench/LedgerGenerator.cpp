#include "LedgerGenerator.h"

#include <absl/time/civil_time.h>
#include <absl/time/time.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "sparefold/json/Writer.h"
#include "tests/support/Draws.h"

namespace sparefold {
namespace {

using testing::Draws;

// A mistake of the generator itself (a zone the system lacks, a draft that make refuses) stops the
// run: a benchmark over another ledger than the one asked for would measure the wrong thing.
[[noreturn]] void stop(std::string_view why) {
  std::fprintf(stderr, "LedgerGenerator: %.*s\n", static_cast<int>(why.size()), why.data());
  std::abort();
}

// An identifier as the application makes them: a random UUID in upper-case hex.
std::string uuid(Draws& draws) {
  static constexpr std::string_view hexDigits = "0123456789ABCDEF";
  std::array<std::uint64_t, 2> halves{draws.raw(), draws.raw()};
  std::string text;
  text.reserve(36);
  for (std::size_t digit = 0; digit < 32; ++digit) {
    if (digit == 8 || digit == 12 || digit == 16 || digit == 20) text += '-';
    std::uint64_t& half = halves[digit / 16];
    text += hexDigits[half >> 60];
    half <<= 4;
  }
  return text;
}

struct Category {
  std::optional<std::string_view> key;  // absent: uncategorised
  std::int64_t lowestBaselineCents;
  std::int64_t highestBaselineCents;
  std::array<std::string_view, 4> labels;
};

constexpr std::array<Category, 7> categories{{
    {"coffee", 320, 650, {"Oat latte", "Flat white", "Cold brew", "Croissant"}},
    {"food", 850, 2400, {"Lunch out", "Takeaway pizza", "Sushi", "Brunch"}},
    {"groceries", 1500, 9000, {"Weekly shop", "Farmers' market", "Snacks", "Wine"}},
    {"shopping", 1999, 15000, {"Sneakers", "Rain jacket", "Headphones", "Hardback novel"}},
    {"transport", 250, 4500, {"Taxi home", "Train ticket", "Scooter ride", "Parking"}},
    {"entertainment", 900, 6000, {"Cinema", "Concert ticket", "Video game", "Bar tab"}},
    {"home-office", 1200, 25000, {"Desk lamp", "Monitor arm", "Notebooks", "Ergonomic chair"}},
}};

constexpr Category uncategorised{std::nullopt, 500, 5000, {"Impulse buy", "Vending machine", "Magazine", "Gadget"}};

// What was taken instead of the dearer option of a swap.
constexpr std::array<std::string_view, 5> swapAlternatives{"Store brand", "Second-hand", "Made at home", "Smaller size",
                                                           "Took the bus"};

// The cost a recurring rule reduces, as it was and as it is now.
struct RecurringCost {
  std::string_view label;
  std::int64_t usualCents;
  std::int64_t reducedCents;
};

constexpr std::array<RecurringCost, 6> recurringCosts{{
    {"Streaming plan", 1599, 999},
    {"Gym membership", 4900, 2900},
    {"Cloud storage", 299, 0},
    {"Phone plan", 3500, 2000},
    {"Newspaper", 1299, 0},
    {"Meal kit", 6999, 4999},
}};

// Notes as people type them: quotes, line breaks, accents and emoji, which the writer escapes or
// keeps as UTF-8.
constexpr std::array<std::string_view, 6> notes{
    "Brought lunch from home instead",        "Said \"no\" to the upsell",   "Café was packed — walked on",
    "Waited 48 h and didn't want it anymore", "Split with Jonas\nhalf each", "Kept it simple 👍🏽",
};

constexpr std::array<BaselineSource, 4> estimateSources{BaselineSource::userEstimate, BaselineSource::userEstimate,
                                                        BaselineSource::observedPrice,
                                                        BaselineSource::historicalAverage};

constexpr std::array<Confidence, 3> confidences{Confidence::certain, Confidence::likely, Confidence::considering};

Instant instantAt(absl::CivilDay day) { return Instant::fromTime(absl::FromCivil(day, absl::UTCTimeZone())); }

UserCalendar calendarIn(std::string_view zoneName, Weekday firstWeekday) {
  auto calendar = UserCalendar::inZone(zoneName, firstWeekday);
  if (!calendar) stop("the system's tz database has no zone " + std::string(zoneName));
  return *calendar;
}

// Where the user lived from `since` on, and the week they used there.
struct Residence {
  Instant since;
  UserCalendar calendar;
};

// The drafts of a ledger of `count` decisions in logging order, every choice drawn from one seeded
// engine. The years 2019 to 2026 are cut into `count` equal slots and each draft lies at a random
// moment of its own slot, so the ledger spreads evenly over the years.
class DraftSource {
 public:
  DraftSource(std::uint64_t seed, std::int64_t count)
      : draws_(seed),
        firstDay_(instantAt(absl::CivilDay(2019, 1, 1))),
        slotMicros_(static_cast<std::int64_t>((instantAt(absl::CivilDay(2027, 1, 1)) - firstDay_) * 1e6) /
                    std::max<std::int64_t>(count, 1)),
        residences_{{{firstDay_, calendarIn("Europe/Berlin", Weekday::monday)},
                     {instantAt(absl::CivilDay(2021, 9, 1)), calendarIn("America/New_York", Weekday::sunday)},
                     {instantAt(absl::CivilDay(2024, 4, 1)), LedgerGenerator::currentCalendar()}}},
        tokyo_(calendarIn("Asia/Tokyo", Weekday::monday).timeZone) {
    for (std::string& ruleId : ruleIds_) ruleId = uuid(draws_);
  }

  Decision::Draft draft(std::int64_t index) {
    const std::int64_t micros = index * slotMicros_ + draws_.between(0, slotMicros_ - 1);
    Decision::Draft draft{};
    draft.id = uuid(draws_);
    draft.occurredAt = firstDay_ + static_cast<double>(micros) / 1e6;
    draft.calendar = calendarAt(draft.occurredAt);
    if (draws_.percent(8)) {
      reducedRecurringCost(draft);
    } else {
      purchase(draft);
    }
    details(draft);
    return draft;
  }

 private:
  // The calendar of where the user lived then, or Tokyo's on a trip (with the week they were used to).
  UserCalendar calendarAt(Instant occurredAt) {
    const Residence* home = &residences_.front();
    for (const Residence& residence : residences_) {
      if (residence.since <= occurredAt) home = &residence;
    }
    if (!draws_.percent(3)) return home->calendar;
    return UserCalendar{.timeZone = tokyo_, .firstWeekday = home->calendar.firstWeekday};
  }

  void reducedRecurringCost(Decision::Draft& draft) {
    const std::size_t rule = draws_.below(recurringCosts.size());
    const RecurringCost& cost = recurringCosts[rule];
    draft.recurringRuleId = ruleIds_[rule];
    draft.categoryKey = "subscriptions";
    draft.label = std::string(cost.label);
    draft.baselineCents = Money{cost.usualCents};
    draft.actualCents = Money{cost.reducedCents};
    draft.baselineSource = BaselineSource::priorRecurring;
    draft.actualSource = ActualSource::recurringRule;
  }

  // A one-off purchase: swapped for something cheaper, skipped, or bought for less.
  void purchase(Decision::Draft& draft) {
    const Category& category = draws_.percent(15) ? uncategorised : draws_.pick(categories);
    const std::string_view label = draws_.pick(category.labels);
    if (category.key) draft.categoryKey = std::string(*category.key);
    if (draws_.percent(75)) draft.label = std::string(label);
    const std::int64_t baselineCents = draws_.between(category.lowestBaselineCents, category.highestBaselineCents);
    draft.baselineCents = Money{baselineCents};
    const std::uint64_t way = draws_.below(100);
    if (way < 20) {
      swap(draft, label);
      return;
    }
    draft.baselineSource = draws_.pick(estimateSources);
    if (way < 60) return;  // skipped: nothing spent
    draft.actualCents = Money{draws_.between(baselineCents * 3 / 10, baselineCents * 9 / 10)};
    if (draws_.percent(5)) draft.actualSource = ActualSource::linkedTransaction;
  }

  // The dearer option considered at the baseline, the cheaper one chosen at the actual amount.
  void swap(Decision::Draft& draft, std::string_view consideredLabel) {
    const Money chosenCents{draws_.between(draft.baselineCents.cents / 4, draft.baselineCents.cents * 3 / 4)};
    std::optional<std::string> chosenLabel;
    if (draws_.percent(75)) chosenLabel = std::string(draws_.pick(swapAlternatives));
    draft.actualCents = chosenCents;
    draft.baselineSource = BaselineSource::alternativeOption;
    draft.options = {
        DecisionOption{.role = DecisionOptionRole::considered,
                       .label = std::string(consideredLabel),
                       .amountCents = draft.baselineCents},
        DecisionOption{.role = DecisionOptionRole::chosen, .label = std::move(chosenLabel), .amountCents = chosenCents},
    };
  }

  void details(Decision::Draft& draft) {
    if (draws_.percent(60)) draft.confidence = draws_.pick(confidences);
    if (draws_.percent(12)) draft.note = std::string(draws_.pick(notes));
    if (draws_.percent(4)) {
      const std::int64_t laterMicros = draws_.between(60'000'000, 14 * 86'400'000'000LL);
      draft.deletedAt = draft.occurredAt + static_cast<double>(laterMicros) / 1e6;
    }
  }

  Draws draws_;
  Instant firstDay_;
  std::int64_t slotMicros_;
  std::array<std::string, recurringCosts.size()> ruleIds_;
  std::array<Residence, 3> residences_;
  absl::TimeZone tokyo_;
};

}  // namespace

std::vector<Decision> LedgerGenerator::decisions(std::int64_t count, std::uint64_t seed) {
  DraftSource source(seed, count);
  std::vector<Decision> ledger;
  ledger.reserve(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
  for (std::int64_t index = 0; index < count; ++index) {
    auto decision = Decision::make(source.draft(index));
    if (!decision) stop("Decision::make refused a generated draft");
    ledger.push_back(std::move(*decision));
  }
  return ledger;
}

std::string LedgerGenerator::json(const std::vector<Decision>& decisions) {
  auto text = json::encode(decisions);
  if (!text) stop(text.error().description);
  return std::move(*text);
}

UserCalendar LedgerGenerator::currentCalendar() { return calendarIn("Europe/London", Weekday::monday); }

}  // namespace sparefold
