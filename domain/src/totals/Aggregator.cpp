#include "sparefold/totals/Aggregator.h"

namespace sparefold {
namespace {

// Code-point order of the keys (std::string compares bytes as unsigned, which for UTF-8 is code-point
// order), the uncategorised group last.
bool inCategoryOrder(const CategoryTotal& left, const CategoryTotal& right) {
  if (!left.categoryKey || !right.categoryKey) return left.categoryKey.has_value() && !right.categoryKey;
  return *left.categoryKey < *right.categoryKey;
}

}  // namespace

template <class Group>
std::vector<CategoryTotal> Aggregator::sumByCategory(const Group& group) {
  // A ledger has a handful of categories: a short list beats hashing every key.
  std::vector<CategoryTotal> totals;
  for (const auto& entry : group) {
    const Decision& decision = asDecision(entry);
    auto found = std::ranges::find(totals, decision.categoryKey(), &CategoryTotal::categoryKey);
    if (found == totals.end()) {
      totals.push_back(CategoryTotal{.categoryKey = decision.categoryKey(), .diffCents = decision.diffCents()});
    } else {
      found->diffCents = found->diffCents + decision.diffCents();
    }
  }
  std::ranges::sort(totals, inCategoryOrder);
  return totals;
}

std::vector<CategoryTotal> Aggregator::categoryTotals(std::span<const Decision> decisions) {
  return sumByCategory(decisions);
}

std::vector<CategoryTotal> Aggregator::categoryTotals(std::span<const Decision* const> decisions) {
  return sumByCategory(decisions);
}

}  // namespace sparefold
