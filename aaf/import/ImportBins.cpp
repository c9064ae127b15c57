#include "aaf/import/ImportBins.h"

#include <cstddef>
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
    const auto filed = [](const FCPClipTag& clip) { return clip.referenced && clip.ismasterclip; };
    // Sized once: grown by doubling, the list of a large project holds up to twice its clips at the
    // import's peak.
    std::size_t count = 0;
    for (const auto& [id, clip] : MasterClipMap)
        count += filed(clip) ? 1 : 0;
    std::vector<FCPClipTag>& clips = bin.children->clips;
    clips.reserve(clips.size() + count);
    // The map is not read after the clips are filed, so they move rather than being copied.
    for (auto& [id, clip] : MasterClipMap) {
        if (filed(clip))
            clips.push_back(std::move(clip));
    }
}
