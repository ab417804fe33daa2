/*
 * Makes changed copies of records and fresh ids. A copy is taken by pulling out all the fields,
 * changing one and restoring the record, so the rest carries over and the original stays
 * untouched.
 */
#include "sparefold/host/RecordCopies.h"

#include <array>
#include <cstdio>
#include <random>
#include <utility>

namespace sparefold::host {

Decision RecordCopies::deleted(const Decision& decision, Instant at) {
  Decision::Stored fields = decision.stored();
  fields.deletedAt = at;
  return Decision::restoring(std::move(fields));
}

Goal RecordCopies::withStatus(const Goal& goal, GoalStatus status) {
  Goal::Fields fields = goal.fields();
  fields.status = status;
  return Goal::restoring(std::move(fields));
}

std::string RecordCopies::newId() {
  std::random_device source;
  std::array<unsigned, 4> words{source(), source(), source(), source()};
  // For example, 0x12345678 becomes 0x12344678 and prints as "1234-4678".
  words[1] = (words[1] & 0xffff0fffU) | 0x00004000U;  // version 4
  words[2] = (words[2] & 0x3fffffffU) | 0x80000000U;  // RFC 4122 variant
  // 36 characters and the terminating NUL.
  std::array<char, 37> text{};
  std::snprintf(text.data(), text.size(), "%08x-%04x-%04x-%04x-%04x%08x", words[0], words[1] >> 16, words[1] & 0xffffU,
                words[2] >> 16, words[2] & 0xffffU, words[3]);
  return std::string(text.data());
}

}  // namespace sparefold::host
