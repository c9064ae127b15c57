#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "records/Auid.h"

// A 32-byte AAF mob identifier in the SDK's in-memory layout. A plain value: copied as 32 bytes.
struct MobId {
    uint8_t label[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    uint8_t length = 0;
    uint8_t instanceHigh = 0;
    uint8_t instanceMid = 0;
    uint8_t instanceLow = 0;
    Auid material;

    friend constexpr auto operator<=>(const MobId&, const MobId&) = default;
    friend constexpr bool operator==(const MobId&, const MobId&) = default;
};

// Hashes all 32 bytes: files of one maker share the label and differ in the material number, so
// every part must count.
struct MobIdHash {
    std::size_t operator()(const MobId& id) const noexcept
    {
        static_assert(sizeof(MobId) == 32);
        std::uint64_t words[4];
        std::memcpy(words, &id, sizeof words);
        std::uint64_t h = words[0] * 0x9e3779b97f4a7c15ULL;
        for (int i = 1; i < 4; ++i)
            h = (h ^ (h >> 29) ^ words[i]) * 0xbf58476d1ce4e5b9ULL;
        return static_cast<std::size_t>(h ^ (h >> 32));
    }
};

// The same test as ==, made as one 32-byte compare: the defaulted == goes byte by byte through
// the label, and a map's key test runs on every lookup.
struct MobIdEqual {
    bool operator()(const MobId& a, const MobId& b) const noexcept
    {
        static_assert(std::has_unique_object_representations_v<MobId>, "no padding between fields");
        return std::memcmp(&a, &b, sizeof(MobId)) == 0;
    }
};

// A map keyed by MobID, looked up by hash: nothing walks one in order.
template <typename T>
using MobIdMap = std::unordered_map<MobId, T, MobIdHash, MobIdEqual>;

// 67 lower-case hexadecimal digits in four groups: label and length, instance, the material's
// Data1 to Data3, the material's Data4: a MobID as people read it, and the key of the set of mobs
// that source clips name.
std::string MobIdToText(const MobId& id);
