/*
 * Wraps a std::vector that is allocated only on the first write. Own, reached from push_back,
 * emplace_back and the non-const at, allocates it. Until then reads answer empty: size 0, and
 * begin and end are both null, so a range-for runs zero times. Copies are deep, and clear frees
 * the storage.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// A list that stays empty on most items (nested sequences, subclip ranges): one pointer until the
// first element goes in, where a std::vector takes three times that on every item. The element
// type may be incomplete where the list is declared.
template <typename T>
class RareVector {
public:
    RareVector() = default;
    // items_ starts null, so copying an empty list leaves it null.
    RareVector(const RareVector& other) { *this = other; }
    RareVector(RareVector&&) noexcept = default;
    RareVector& operator=(const RareVector& other)
    {
        if (this != &other)
            items_ = other.empty() ? nullptr : std::make_unique<std::vector<T>>(*other.items_);
        return *this;
    }
    RareVector& operator=(RareVector&&) noexcept = default;
    ~RareVector() = default;

    bool empty() const { return items_ == nullptr || items_->empty(); }
    std::size_t size() const { return items_ == nullptr ? 0 : items_->size(); }

    T* begin() { return items_ == nullptr ? nullptr : items_->data(); }
    T* end() { return items_ == nullptr ? nullptr : items_->data() + items_->size(); }
    const T* begin() const { return items_ == nullptr ? nullptr : items_->data(); }
    const T* end() const { return items_ == nullptr ? nullptr : items_->data() + items_->size(); }

    // Precondition: the list holds an element. These reach through items_ with no check and do not
    // allocate.
    T& front() { return items_->front(); }
    const T& front() const { return items_->front(); }
    T& back() { return items_->back(); }
    const T& back() const { return items_->back(); }
    T& operator[](std::size_t index) { return (*items_)[index]; }
    const T& operator[](std::size_t index) const { return (*items_)[index]; }
    // This allocates through Own before the bounds check, so an index past the end still throws
    // std::out_of_range but leaves an empty vector allocated.
    T& at(std::size_t index) { return Own().at(index); }
    const T& at(std::size_t index) const
    {
        // A static empty vector lets an out-of-range read throw std::out_of_range without
        // allocating.
        static const std::vector<T> none;
        return (items_ == nullptr ? none : *items_).at(index);
    }

    void push_back(const T& item) { Own().push_back(item); }
    void push_back(T&& item) { Own().push_back(std::move(item)); }
    template <typename... Args>
    T& emplace_back(Args&&... args)
    {
        return Own().emplace_back(std::forward<Args>(args)...);
    }
    // Frees the storage, back to one null pointer.
    void clear() { items_.reset(); }

private:
    std::vector<T>& Own()
    {
        if (items_ == nullptr)
            items_ = std::make_unique<std::vector<T>>();
        return *items_;
    }

    std::unique_ptr<std::vector<T>> items_;
};
