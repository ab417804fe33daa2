#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <iterator>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sparefold/ledger/Decision.h"
#include "sparefold/totals/CategoryTotal.h"
#include "sparefold/totals/PeriodTotal.h"

namespace sparefold {

// Totals of money kept per period and per category. Deleted decisions never count in period totals.
struct Aggregator {
  // Sums per category over every decision given (callers pass the ones that count), ordered by
  // category key in code-point order (so "A" before "a"), the uncategorised group last.
  static std::vector<CategoryTotal> categoryTotals(std::span<const Decision> decisions);
  static std::vector<CategoryTotal> categoryTotals(std::span<const Decision* const> decisions);

  // One total per key that at least one non-deleted decision has, ascending by key. Typical keys are
  // a decision's stored week, day or month key.
  template <class KeyOf, class Key = std::remove_cvref_t<std::invoke_result_t<KeyOf, const Decision&>>>
  static std::vector<PeriodTotal<Key>> totals(std::span<const Decision> decisions, KeyOf keyOf) {
    std::unordered_map<Key, std::vector<const Decision*>> groups;
    std::vector<Key> keys;
    for (const Decision& decision : decisions) {
      if (decision.isDeleted()) continue;
      auto [group, added] = groups.try_emplace(std::invoke(keyOf, decision));
      if (added) keys.push_back(group->first);
      group->second.push_back(&decision);
    }
    std::ranges::sort(keys);
    std::vector<PeriodTotal<Key>> totals;
    totals.reserve(keys.size());
    for (const Key& key : keys) totals.push_back(total(key, groups.at(key)));
    return totals;
  }

  // The total of one group of counted decisions under `key`.
  template <class Key, class Group>
  static PeriodTotal<Key> total(Key key, const Group& group) {
    Money diffCents = Money::zero;
    for (const auto& entry : group) diffCents = diffCents + asDecision(entry).diffCents();
    return PeriodTotal<Key>{.key = std::move(key),
                            .diffCents = diffCents,
                            .decisionCount = std::ssize(group),
                            .byCategory = categoryTotals(group)};
  }

 private:
  template <class Group>
  static std::vector<CategoryTotal> sumByCategory(const Group& group);

  // Groups hold decisions or pointers into the caller's list; both read alike.
  static const Decision& asDecision(const Decision& decision) { return decision; }
  static const Decision& asDecision(const Decision* decision) { return *decision; }
};

}  // namespace sparefold
