#pragma once
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <utility>

namespace zek {

// The values last made for a few keys, the latest first, at most `Kept` of them, shared
// by any thread: a value is made outside the lock, so two threads may make the same one
// at once (both are kept, the older falling out first).
template <typename Key, typename Value, std::size_t Kept>
class RecentValues {
 public:
  // The value kept for `key`, or the one that `make()` gives, which is then kept.
  template <typename Make>
  std::shared_ptr<const Value> Get(const Key& key, const Make& make) {
    {
      const std::lock_guard<std::mutex> held(lock_);
      for (auto known = kept_.begin(); known != kept_.end(); ++known)
        if (known->first == key) {
          kept_.splice(kept_.begin(), kept_, known);
          return known->second;
        }
    }
    std::shared_ptr<const Value> made = make();
    const std::lock_guard<std::mutex> held(lock_);
    kept_.emplace_front(key, made);
    if (kept_.size() > Kept) kept_.pop_back();
    return made;
  }

 private:
  std::mutex lock_;
  std::list<std::pair<Key, std::shared_ptr<const Value>>> kept_;
};

}  // namespace zek
