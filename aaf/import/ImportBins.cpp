#include "aaf/import/ImportBins.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "aaf/import/MasterClipMap.h"
#include "config/ImportPreferences.h"
#include "fcpxml/ChildrenInfo.h"
#include "fcpxml/XmemlDocument.h"

BinInfo MakeBin(const std::string& name)
{
    return BinInfo(name.empty() ? "Avid Media" : name, ChildrenInfo());
}

void AddBin(const std::string& name)
{
    XmemlDocument.bins.push_back(MakeBin(name));
}

BinInfo& FirstBin()
{
    return XmemlDocument.bins.front();
}

void AddMasterClipsToBin()
{
    if (ImportPrefs.addMediaToBin) {
        BinInfo media = MakeBin("Media");
        AddReferencedClipsToBin(media);
        if (!XmemlDocument.bins.empty() && FirstBin().children)
            FirstBin().children->bins.push_back(std::move(media));
    } else if (!XmemlDocument.bins.empty()) {
        AddReferencedClipsToBin(FirstBin());
    }
}

void AddReferencedClipsToBin(BinInfo& bin)
{
    if (!bin.children)
        return;
    std::vector<std::pair<const std::string, FCPClipTag>*> filed;
    for (auto& entry : MasterClipMap) {
        if (entry.second.referenced && entry.second.ismasterclip)
            filed.push_back(&entry);
    }
    std::sort(filed.begin(), filed.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    // The map is not read after the clips are filed, so they move rather than being copied.
    std::vector<FCPClipTag>& clips = bin.children->clips;
    clips.reserve(clips.size() + filed.size());
    for (auto* entry : filed)
        clips.push_back(std::move(entry->second));
}
