#include "fcpxml/SharedText.h"

#include <unordered_set>

const std::string& SharedText::Intern(const std::string& text)
{
    // Node-based: a kept text never moves. The texts come from the media settings, a handful a run.
    static std::unordered_set<std::string> texts;
    const auto found = texts.find(text);
    return found != texts.end() ? *found : *texts.insert(text).first;
}

const std::string& SharedText::Empty()
{
    static const std::string empty;
    return empty;
}
