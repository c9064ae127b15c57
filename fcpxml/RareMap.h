#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <utility>

// A map that stays empty on most items (motion and layer parameters): one pointer until the first
// entry goes in, where a std::map takes six times that on every item. Reads see an empty map.
template <typename Key, typename Value>
class RareMap {
public:
    using Map = std::map<Key, Value>;
    using const_iterator = typename Map::const_iterator;

    RareMap() = default;
    RareMap(const RareMap& other) : map_(other.map_ != nullptr ? std::make_unique<Map>(*other.map_) : nullptr) {}
    RareMap(RareMap&&) noexcept = default;
    RareMap& operator=(const RareMap& other)
    {
        if (this != &other)
            map_ = other.map_ != nullptr ? std::make_unique<Map>(*other.map_) : nullptr;
        return *this;
    }
    RareMap& operator=(RareMap&&) noexcept = default;

    const Map& map() const { return map_ != nullptr ? *map_ : Empty(); }
    operator const Map&() const { return map(); }  // NOLINT: reads as the map it stands for

    bool empty() const { return map_ == nullptr || map_->empty(); }
    std::size_t size() const { return map_ == nullptr ? 0 : map_->size(); }
    std::size_t count(const Key& key) const { return map_ == nullptr ? 0 : map_->count(key); }
    const Value& at(const Key& key) const { return map().at(key); }
    const_iterator begin() const { return map().begin(); }
    const_iterator end() const { return map().end(); }

    Value& operator[](const Key& key) { return Own()[key]; }
    template <typename... Args>
    std::pair<typename Map::iterator, bool> emplace(Args&&... args)
    {
        return Own().emplace(std::forward<Args>(args)...);
    }
    void clear() { map_.reset(); }

private:
    static const Map& Empty()
    {
        static const Map empty;
        return empty;
    }
    Map& Own()
    {
        if (map_ == nullptr)
            map_ = std::make_unique<Map>();
        return *map_;
    }

    std::unique_ptr<Map> map_;
};
