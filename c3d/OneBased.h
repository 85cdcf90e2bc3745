/*
 * Wraps a vector so that element access and erasure count from 1, while the iterators and Items()
 * expose the plain vector, where the first element has index 0. Out-of-range access is caught by
 * assert alone, so in a build with NDEBUG the caller must test an index taken from data with Has
 * first.
 */
#pragma once
// A list indexed from 1, as the C3D format and the trial state count.
#include <cassert>
#include <cstddef>
#include <vector>

namespace c3d {

template <typename T>
class OneBased {
  public:
    OneBased() = default;
    explicit OneBased(std::size_t count, const T& value = T()) : items_(count, value) {}

    T& operator()(std::size_t i) {
        assert(i >= 1 && i <= items_.size());
        return items_[i - 1];
    }
    const T& operator()(std::size_t i) const {
        assert(i >= 1 && i <= items_.size());
        return items_[i - 1];
    }
    // True when 1 <= i <= Count().
    bool Has(long long i) const { return i >= 1 && static_cast<std::size_t>(i) <= items_.size(); }
    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    void Resize(std::size_t count) { items_.resize(count); }
    void Push(const T& value) { items_.push_back(value); }
    void Clear() { items_.clear(); }
    // Needs 1 <= i <= Count(), unchecked; later items move down by one, so their indices change.
    void EraseAt(std::size_t i) { items_.erase(items_.begin() + static_cast<long>(i - 1)); }
    void Reserve(std::size_t count) { items_.reserve(count); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::vector<T>& Items() { return items_; }
    const std::vector<T>& Items() const { return items_; }

  private:
    std::vector<T> items_;
};

}  // namespace c3d
