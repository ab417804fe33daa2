#include "sparefold/goals/MilestoneTimeline.h"

#include <algorithm>

#include "goals/MajorUnit.h"
#include "goals/MilestoneThresholds.h"
#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold {
namespace {

// A surviving Diff in the replay: what the replay reads of it, kept together and small so that the
// replay and a sort move little memory, and where it stands in the caller's list, for the rare tie of
// instants.
struct Replayed {
  Instant occurredAt;
  Money diffCents;
  std::size_t position;
};

Replayed replayed(std::span<const Decision> decisions, std::size_t position) {
  const Decision& decision = decisions[position];
  return {.occurredAt = decision.occurredAt(), .diffCents = decision.diffCents(), .position = position};
}

// Earliest first; at equal instants the smaller id first.
bool replaysBefore(const Replayed& left, const Replayed& right, std::span<const Decision> decisions) {
  if (left.occurredAt != right.occurredAt) return left.occurredAt < right.occurredAt;
  return decisions[left.position].id() < decisions[right.position].id();
}

// Every surviving Diff, in replay order.
std::vector<Replayed> sortedForReplay(std::span<const Decision> decisions) {
  std::vector<Replayed> order;
  order.reserve(decisions.size());
  for (std::size_t position = 0; position < decisions.size(); ++position) {
    if (!decisions[position].isDeleted()) order.push_back(replayed(decisions, position));
  }
  std::ranges::sort(order,
                    [&](const Replayed& left, const Replayed& right) { return replaysBefore(left, right, decisions); });
  return order;
}

// How many Diffs are read out of the ledger at a time when it is replayed in list order: few enough
// for their records to stay in the nearest cache until they are replayed, many enough for the reading
// to run as a tight loop over the ledger, which is most of the work.
constexpr std::size_t replayBatch = 256;

// The surviving Diffs of decisions[start, start + replayBatch) into `batch`; how many there are.
std::size_t readSurvivors(std::span<const Decision> decisions, std::size_t start,
                          std::array<Replayed, replayBatch>& batch) {
  const std::size_t end = std::min(decisions.size(), start + replayBatch);
  std::size_t count = 0;
  for (std::size_t position = start; position < end; ++position) {
    if (!decisions[position].isDeleted()) batch[count++] = replayed(decisions, position);
  }
  return count;
}

// The running totals of the replay and the milestones they have reached so far.
class Replay {
 public:
  explicit Replay(const std::array<Money, 3>& moneyThresholds) : moneyThresholds_(moneyThresholds) {}

  void add(const Replayed& next) {
    const Money newTotal = total_ + next.diffCents;
    for (std::size_t i = 0; i < moneyMilestones.size(); ++i) {
      if (reaches(total_, moneyThresholds_[i], newTotal)) {
        append(moneyMilestones[i].kind, MilestoneAchievement::kept(newTotal), next.occurredAt);
      }
    }
    const std::int64_t newCount = count_ + 1;
    for (const MilestoneThreshold& threshold : countMilestones) {
      if (reaches(count_, threshold.base, newCount)) {
        append(threshold.kind, MilestoneAchievement::decisions(newCount), next.occurredAt);
      }
    }
    total_ = newTotal;
    count_ = newCount;
  }

  [[nodiscard]] MilestoneTimeline::Result result() && {
    return {.reached = std::move(reached_), .nextMoney = nextMoney(), .nextCount = nextCount()};
  }

 private:
  void append(MilestoneKind kind, MilestoneAchievement achievement, Instant at) {
    reached_.push_back({.milestone = {.kind = kind, .achievement = achievement}, .occurredAt = at});
  }

  [[nodiscard]] std::optional<MilestoneTimeline::Progress> nextMoney() const {
    for (std::size_t i = 0; i < moneyMilestones.size(); ++i) {
      if (total_ < moneyThresholds_[i]) {
        return MilestoneTimeline::Progress{.kind = moneyMilestones[i].kind,
                                           .threshold = MilestoneAchievement::kept(moneyThresholds_[i]),
                                           .current = MilestoneAchievement::kept(total_)};
      }
    }
    return std::nullopt;
  }

  [[nodiscard]] std::optional<MilestoneTimeline::Progress> nextCount() const {
    for (const MilestoneThreshold& threshold : countMilestones) {
      if (count_ < threshold.base) {
        return MilestoneTimeline::Progress{.kind = threshold.kind,
                                           .threshold = MilestoneAchievement::decisions(threshold.base),
                                           .current = MilestoneAchievement::decisions(count_)};
      }
    }
    return std::nullopt;
  }

  std::array<Money, 3> moneyThresholds_;
  Money total_ = Money::zero;
  std::int64_t count_ = 0;
  std::vector<MilestoneTimeline::Entry> reached_;
};

// A ledger keeps its Diffs in the order they were logged, so its list order is usually the replay
// order already: replays the surviving Diffs in list order, and gives up (false, the replay left
// unfinished) at the first that should have come before the one listed ahead of it. The common case
// then needs neither a sort nor a copy of the ledger.
bool replayedInListOrder(std::span<const Decision> decisions, Replay& replay) {
  std::array<Replayed, replayBatch> batch;
  std::optional<Replayed> previous;
  for (std::size_t start = 0; start < decisions.size(); start += replayBatch) {
    const std::size_t count = readSurvivors(decisions, start, batch);
    for (std::size_t i = 0; i < count; ++i) {
      if (previous && replaysBefore(batch[i], *previous, decisions)) return false;
      replay.add(batch[i]);
      previous = batch[i];
    }
  }
  return true;
}

}  // namespace

std::array<Money, 3> MilestoneTimeline::scaledMoneyThresholds(std::int64_t minorUnitDigits,
                                                              std::optional<std::string_view> currencyCode) {
  const Money unit = majorUnit(minorUnitDigits, currencyCode);
  std::array<Money, 3> thresholds;
  std::ranges::transform(moneyMilestones, thresholds.begin(),
                         [&](const MilestoneThreshold& threshold) { return inMinorUnits(threshold, unit); });
  return thresholds;
}

MilestoneTimeline::Result MilestoneTimeline::evaluate(std::span<const Decision> decisions, std::int64_t minorUnitDigits,
                                                      std::optional<std::string_view> currencyCode) {
  const std::array<Money, 3> moneyThresholds = scaledMoneyThresholds(minorUnitDigits, currencyCode);
  Replay inListOrder(moneyThresholds);
  if (replayedInListOrder(decisions, inListOrder)) return std::move(inListOrder).result();
  Replay sorted(moneyThresholds);
  for (const Replayed& next : sortedForReplay(decisions)) sorted.add(next);
  return std::move(sorted).result();
}

namespace json {

std::expected<MilestoneTimeline::Entry, DecodeError> Codec<MilestoneTimeline::Entry>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) {
    return MilestoneTimeline::Entry{.milestone = object.required<Milestone>("milestone"),
                                    .occurredAt = object.required<Instant>("occurredAt")};
  });
}

void Codec<MilestoneTimeline::Entry>::encode(Writer& writer, const MilestoneTimeline::Entry& entry) {
  writer.object().field("milestone", entry.milestone).field("occurredAt", entry.occurredAt);
}

std::expected<MilestoneTimeline::Progress, DecodeError> Codec<MilestoneTimeline::Progress>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) {
    return MilestoneTimeline::Progress{.kind = object.required<MilestoneKind>("kind"),
                                       .threshold = object.required<MilestoneAchievement>("threshold"),
                                       .current = object.required<MilestoneAchievement>("current")};
  });
}

void Codec<MilestoneTimeline::Progress>::encode(Writer& writer, const MilestoneTimeline::Progress& progress) {
  writer.object()
      .field("kind", progress.kind)
      .field("threshold", progress.threshold)
      .field("current", progress.current);
}

std::expected<MilestoneTimeline::Result, DecodeError> Codec<MilestoneTimeline::Result>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) {
    return MilestoneTimeline::Result{.reached = object.required<std::vector<MilestoneTimeline::Entry>>("reached"),
                                     .nextMoney = object.optional<MilestoneTimeline::Progress>("nextMoney"),
                                     .nextCount = object.optional<MilestoneTimeline::Progress>("nextCount")};
  });
}

void Codec<MilestoneTimeline::Result>::encode(Writer& writer, const MilestoneTimeline::Result& result) {
  writer.object()
      .field("reached", result.reached)
      .field("nextMoney", result.nextMoney)
      .field("nextCount", result.nextCount);
}

}  // namespace json
}  // namespace sparefold
