/*
 * Converts a clip item into a generator item and writes a generator item out as a <generatoritem>
 * element. FromClipItem starts the copy's timing at 0 and carries over the clip item's name, rate,
 * anamorphic flag, marks, filters and first source track. It also gives the copy a fresh run-wide
 * id, which its log entry then takes. AssignTitleId names a title from its id instead.
 * WriteGeneratorItem writes the children in a fixed order and leaves out the logging, label and
 * comment groups when all of their texts are empty.
 */
#include "fcpxml/FCPGeneratorItemTag.h"

#include "fcpxml/FCPClipItemTag.h"
#include "fcpxml/XmlWriter.h"

FCPGeneratorItemTag::FCPGeneratorItemTag(const std::string& itemName, const RateInfo& itemRate)
    : ItemTagBase(itemName, itemRate)
{
    kind = ItemKindGeneratorItem;
}

FCPGeneratorItemTag FCPGeneratorItemTag::FromClipItem(const FCPClipItemTag& clipItem)
{
    FCPGeneratorItemTag item(clipItem.name, clipItem.rate);
    item.duration = 3600;
    item.start = 0;
    item.in = 0;
    // The generator plays only the clip item's used length: a clip item with in 100 and out 250
    // gives in 0, out 150 and end 150.
    item.end = item.out = clipItem.out - clipItem.in;
    item.anamorphic = clipItem.anamorphic;
    item.CopyMarks(clipItem);
    // The id must exist before the log entry copies it. SetUniqueId records the name for the run,
    // so a second item named "Clip" becomes "Clip 1".
    item.SetUniqueId(item.name);
    TranslationLogEntry::SetItemId(item.id, item.log);
    item.filters = clipItem.filters;
    // Only the first of several source tracks is carried over; without any, the default {2, -1}
    // stays.
    if (!clipItem.sourcetracks.empty())
        item.sourcetrack = clipItem.sourcetracks.front();
    return item;
}

FCPGeneratorItemTag ToGeneratorItem(const FCPClipItemTag& clipItem)
{
    return FCPGeneratorItemTag::FromClipItem(clipItem);
}

bool FCPGeneratorItemTag::AddFilter(const EffectInfo& effect)
{
    filters.emplace_back(effect);
    return true;
}

void FCPGeneratorItemTag::AssignTitleId()
{
    // The first title gets "Title", the next "Title 1", and so on. The name follows the id, so the
    // two always match.
    SetUniqueId("Title");
    name = id;
    TranslationLogEntry::SetItemId(id, log);
}

namespace {

bool HasLoggingText(const LoggingInfo& info)
{
    // "take" is never written but still counts as content.
    return !info.description.empty() || !info.lognote.empty() || !info.scene.empty() ||
           !info.shottake.empty() || !info.take.empty();
}

bool HasLabelText(const LabelsInfo& info)
{
    return !info.label.empty() || !info.label2.empty();
}

bool HasCommentText(const CommentsInfo& info)
{
    return !info.mastercomment1.empty() || !info.mastercomment2.empty() || !info.mastercomment3.empty() ||
           !info.mastercomment4.empty() || !info.clipcommenta.empty() || !info.clipcommentb.empty();
}

}  // namespace

void FCPGeneratorItemTag::WriteGeneratorItem() const
{
    // This opens the element with the id attribute and one level deeper indentation.
    // WriteXmlContainerClose at the end takes that level back, so the two must stay paired.
    WriteOpenTag("generatoritem");
    WriteName();
    WriteDuration();
    WriteRate(rate);
    WriteInOut();
    WriteStartEnd();
    WriteXmlTextElement("enabled", "TRUE");
    WriteXmlTextElement("anamorphic", BoolToText(anamorphic));
    if (!alphatype.empty())
        WriteXmlTextElement("alphatype", alphatype);
    for (const EffectInfo& effect : effects)
        WriteEffect(effect);
    if (alphareverse)
        WriteXmlTextElement("alphareverse", "TRUE");
    // The master ids without <ismasterclip>, which a generator item may not carry.
    if (!masterclipid.empty())
        WriteXmlTextElement("masterclipid", masterclipid);
    if (!subclipmasterid.empty())
        WriteXmlTextElement("subclipmasterid", subclipmasterid);
    if (HasLoggingText(logginginfo))
        WriteLoggingInfo(logginginfo);
    if (HasLabelText(labels))
        WriteLabels(labels);
    if (HasCommentText(comments))
        WriteComments(comments);
    // Markers, basic motion, filters and then the source track are written in that order, after
    // all the texts above.
    WriteMarkers();
    WriteBasicMotionFilter();
    for (const FilterInfo& filter : filters)
        WriteFilter(filter);
    WriteSourceTrack(sourcetrack);
    WriteXmlContainerClose("generatoritem");
}
