#include "sparefold/host/reports/DiffName.h"

#include "sparefold/translation/Text.h"

namespace sparefold::host {

std::string DiffName::of(const Decision& decision) { return decision.label().value_or(kindWord(decision.kind())); }

const char* DiffName::kindWord(DecisionKind kind) {
  using translation::trc;
  // TRANSLATORS: the kinds of Diff, as a word where a Diff has no label of its own: bought for less,
  // skipped, a cheaper option chosen instead, a recurring cost cut.
  switch (kind) {
    case DecisionKind::spentLess: return trc("decision kind", "spentLess");
    case DecisionKind::skipped: return trc("decision kind", "skipped");
    case DecisionKind::swapped: return trc("decision kind", "swapped");
    case DecisionKind::reducedRecurring: return trc("decision kind", "reducedRecurring");
  }
  return trc("decision kind", "skipped");
}

}  // namespace sparefold::host
