#pragma once

#include <string>

#include <absl/container/flat_hash_map.h>

// A set of ids, looked up by hash: nothing walks one in order. Open addressing keeps a lookup of
// the run's hundred thousand names to one or two cache lines.
using IdRegistry = absl::flat_hash_map<std::string, bool>;
// Names by the highest suffix appended to each so far.
using NameCounts = absl::flat_hash_map<std::string, int>;

// Per run: every name handed out as an id, with the highest suffix appended to it so far.
extern NameCounts UsedNameCounts;
// Per run: the ids given out by SetUniqueId. Each name of UsedNameCounts is handed out once and
// only as an id, so the two are one table.
extern NameCounts& UsedItemIds;

// The id attribute of an element. Ids are unique for the whole run: a name X handed out again
// becomes X 1, X 2 and so on.
class IDTagBase {
public:
    IDTagBase() = default;
    IDTagBase(const IDTagBase&) = default;
    IDTagBase& operator=(const IDTagBase&) = default;
    IDTagBase(IDTagBase&&) = default;
    IDTagBase& operator=(IDTagBase&&) = default;
    virtual ~IDTagBase() = default;

    // id := a unique name made from text; answers the id.
    const std::string& SetUniqueId(const std::string& text);

    // Indented <element id="...">, one level deeper.
    void WriteOpenTag(const char* element) const;
    // Indented <element id="..."/>.
    void WriteRefTag(const char* element) const;

    static std::string MakeUniqueName(const std::string& text);
    // True when id is in the registry already; otherwise records it and returns false.
    static bool TestAndMarkId(IdRegistry& registry, const std::string& id);

    std::string id;
};
