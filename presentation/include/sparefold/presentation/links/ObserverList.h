#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace sparefold::presentation {

// The observers of one observable value, told when it changes. Not locked: a list is used on the one
// thread that owns its value.
class ObserverList {
 public:
  // One observer's registration: it stays told until the observation ends or goes. It must not outlive
  // its list.
  class Observation {
   public:
    Observation() = default;
    Observation(Observation&& other) noexcept;
    Observation& operator=(Observation&& other) noexcept;
    Observation(const Observation&) = delete;
    Observation& operator=(const Observation&) = delete;
    ~Observation() { end(); }

    void end();

   private:
    friend class ObserverList;
    Observation(ObserverList& list, std::uint64_t id) : list_(&list), id_(id) {}

    ObserverList* list_ = nullptr;
    std::uint64_t id_ = 0;
  };

  ObserverList() = default;
  ObserverList(const ObserverList&) = delete;
  ObserverList& operator=(const ObserverList&) = delete;

  [[nodiscard]] Observation add(std::function<void()> observer);
  // Tells every observer, in the order they were added. An observer that adds or ends observations
  // while being told changes who is told next time, not this time.
  void notify() const;

 private:
  std::map<std::uint64_t, std::function<void()>> observers_;
  std::uint64_t nextId_ = 0;
};

}  // namespace sparefold::presentation
