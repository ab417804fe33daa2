/*
 * Keeps callbacks under increasing ids and hands out a movable Observation that removes its
 * callback when ended. The list must stay in place while an Observation refers to it.
 */
#include "sparefold/presentation/links/ObserverList.h"

#include <utility>
#include <vector>

namespace sparefold::presentation {

ObserverList::Observation::Observation(Observation&& other) noexcept
    : list_(std::exchange(other.list_, nullptr)), id_(other.id_) {}

ObserverList::Observation& ObserverList::Observation::operator=(Observation&& other) noexcept {
  if (this != &other) {
    // Ends the observation held so far, or its callback would stay registered with no handle to
    // remove it.
    end();
    list_ = std::exchange(other.list_, nullptr);
    id_ = other.id_;
  }
  return *this;
}

void ObserverList::Observation::end() {
  if (list_) std::exchange(list_, nullptr)->observers_.erase(id_);
}

ObserverList::Observation ObserverList::add(std::function<void()> observer) {
  std::uint64_t id = nextId_++;
  observers_.emplace(id, std::move(observer));
  return Observation(*this, id);
}

void ObserverList::notify() const {
  // Calls copies, so an observer may add or end observations meanwhile; one ended mid-round is
  // still called in that round.
  std::vector<std::function<void()>> told;
  told.reserve(observers_.size());
  for (const auto& [id, observer] : observers_) told.push_back(observer);
  for (const std::function<void()>& observer : told) observer();
}

}  // namespace sparefold::presentation
