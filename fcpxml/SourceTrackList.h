#pragma once

#include <cstddef>

#include "fcpxml/RareVector.h"
#include "fcpxml/SourceTrackInfo.h"

// The source tracks of a clip item: one as a rule, kept in the item itself, so that making and
// copying an item takes no allocation for it; a second one moves them all to a list of their own.
class SourceTrackList {
public:
    bool empty() const { return size() == 0; }
    std::size_t size() const { return more_.empty() ? (hasFirst_ ? 1 : 0) : more_.size(); }

    SourceTrackInfo* begin() { return more_.empty() ? &first_ : more_.begin(); }
    SourceTrackInfo* end() { return begin() + size(); }
    const SourceTrackInfo* begin() const { return more_.empty() ? &first_ : more_.begin(); }
    const SourceTrackInfo* end() const { return begin() + size(); }
    SourceTrackInfo& front() { return *begin(); }
    const SourceTrackInfo& front() const { return *begin(); }
    SourceTrackInfo& operator[](std::size_t index) { return begin()[index]; }
    const SourceTrackInfo& operator[](std::size_t index) const { return begin()[index]; }

    void push_back(const SourceTrackInfo& track)
    {
        if (empty()) {
            first_ = track;
            hasFirst_ = true;
            return;
        }
        if (more_.empty())
            more_.push_back(first_);
        more_.push_back(track);
    }
    void assign(std::size_t count, const SourceTrackInfo& track)
    {
        clear();
        for (std::size_t i = 0; i < count; ++i)
            push_back(track);
    }
    void clear()
    {
        more_.clear();
        hasFirst_ = false;
    }

private:
    SourceTrackInfo first_;
    bool hasFirst_ = false;
    RareVector<SourceTrackInfo> more_;  // all of them, once there are two or more
};
