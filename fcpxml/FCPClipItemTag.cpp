/*
 * Builds, copies and writes an FCP clip item. An item starts from the output media settings or
 * from a file, takes a unique id through SetUniqueId and the translation log, and can be made into
 * a nested item or a subclip. It collects filters, files, nested sequences and source tracks, and
 * WriteClipItem writes it as one clipitem element with a fixed child order. The copy without id
 * copies every member but the id, and a size check fails to compile when the item's size changes.
 */
#include "fcpxml/FCPClipItemTag.h"

#include <utility>

#include "config/MediaSettings.h"
#include "fcpxml/FCPFileTag.h"
#include "fcpxml/FCPSequenceTag.h"
#include "fcpxml/NumberText.h"
#include "fcpxml/XmlWriter.h"

// Delegating keeps the media-setting defaults in one constructor.
FCPClipItemTag::FCPClipItemTag() : FCPClipItemTag(std::string()) {}

FCPClipItemTag::FCPClipItemTag(const std::string& itemName)
    : ItemTagBase(itemName),
      fielddominance(OutputMediaSettings.fieldDominance),
      pixelaspectratio(OutputMediaSettings.pixelAspectRatio),
      anamorphic(OutputMediaSettings.anamorphic)
{
    kind = ItemKindClipItem;
}

FCPClipItemTag::FCPClipItemTag(const FCPClipItemTag& other) = default;

// Member by member, as the default copy would, less the id: a member added to the item grows it, and
// this fails until the member is copied below too.
static_assert(sizeof(FCPClipItemTag) == 512, "copy the new member in the copy without id");

// The base is built from name, media type and rate alone, so the id is not among the copied
// members; of the log, only its translations are copied.
FCPClipItemTag::FCPClipItemTag(const FCPClipItemTag& other, WithoutId)
    : ItemTagBase(other.name, other.mediaType, other.rate),
      TrimTagBase(other),
      MasterIDTagBase(other),
      MarkTagBase(other),
      BasicMotionBase(other),
      WellLayerBase(other),
      alphatype(other.alphatype),
      fielddominance(other.fielddominance),
      pixelaspectratio(other.pixelaspectratio),
      stillframeoffset(other.stillframeoffset),
      syncoffset(other.syncoffset),
      alphareverse(other.alphareverse),
      anamorphic(other.anamorphic),
      stillframe(other.stillframe),
      freezeFrame(other.freezeFrame),
      files(other.files),
      filters(other.filters),
      nestedSequences(other.nestedSequences),
      sourcetracks(other.sourcetracks),
      subclipinfos(other.subclipinfos)
{
    kind = other.kind;
    layerIndex = other.layerIndex;
    log.translations = other.log.translations;
}
FCPClipItemTag& FCPClipItemTag::operator=(const FCPClipItemTag& other) = default;
FCPClipItemTag::FCPClipItemTag(FCPClipItemTag&& other) = default;
FCPClipItemTag& FCPClipItemTag::operator=(FCPClipItemTag&& other) = default;
FCPClipItemTag::~FCPClipItemTag() = default;

// Copies the file and hands the copy to the moving overload, so both overloads build the item the
// same way.
FCPClipItemTag ToClipItem(const FCPFileTag& file, int mediaType) { return ToClipItem(FCPFileTag(file), mediaType); }

FCPClipItemTag ToClipItem(FCPFileTag&& file, int mediaType)
{
    FCPClipItemTag item(file.name);
    item.mediaType = mediaType;
    item.rate = file.rate;
    // The item spans the whole file: start and in at 0, and end, out and duration at the file's
    // length.
    item.duration = item.end = item.out = file.duration;
    item.start = item.in = 0;
    item.alphatype = file.alphatype;
    item.files = FileList(std::move(file));
    return item;
}

void FCPClipItemTag::InitNested(const ComponentContext& context)
{
    mediaType = context.dataKind;
    name = "Nested";
    // The id is seeded from "Nested" and then becomes the name, so each nested item gets its own
    // name; SetItemId has to follow SetUniqueId to log the new id.
    SetUniqueId(name);
    TranslationLogEntry::SetItemId(id, log);
    name = id;
    in = 0;
    out = duration = context.length;
}

void FCPClipItemTag::MakeSubclip(const SubclipInfo& info, const std::string& masterClipId)
{
    subclipinfos.push_back(info);
    // The old master clip id is saved as the subclip's master before the new id replaces it;
    // swapping these two lines would lose it.
    subclipmasterid = masterclipid;
    masterclipid = masterClipId;
    duration = end = out = info.length;
    start = in = 0;
    syncoffset = 0;
}

bool FCPClipItemTag::AddFilter(const EffectInfo& effect)
{
    // For media type 1, an effect with no data between in and out is dropped and the call answers
    // false; other media types keep every filter.
    if (mediaType == 1 && !effect.HasDataInRange(in, out))
        return false;
    filters.emplace_back(effect);
    return true;
}

void FCPClipItemTag::ClearFiles() { files.clear(); }

FrameSize FCPClipItemTag::GetFrameSize() const
{
    // Without files, the item reports the output frame size.
    if (files.empty())
        return {OutputMediaSettings.width, OutputMediaSettings.height};
    return {files.front().width, files.front().height};
}

// -1 means no file is attached; GetSourceDuration instead falls back to the item's duration.
int FCPClipItemTag::GetFileDuration() const { return files.empty() ? -1 : files.front().duration; }

int FCPClipItemTag::GetSourceDuration() const
{
    return files.empty() ? duration : files.front().duration;
}

void FCPClipItemTag::CopyMarkersToNestedSequences()
{
    // Overwrites each nested sequence's markers with a copy of the item's markers.
    for (FCPSequenceTag& sequence : nestedSequences)
        sequence.markers = markers;
}

void FCPClipItemTag::AssignIdFromName()
{
    SetUniqueId(name);
    TranslationLogEntry::SetItemId(id, log);
}

void FCPClipItemTag::AssignSlotId(int slotNumber, const std::string& mobName)
{
    // Seeds the id from the slot number and mob name, for example "Slot: 3 for Reel".
    SetUniqueId("Slot: " + IntToString(slotNumber) + " for " + mobName);
    TranslationLogEntry::SetItemId(id, log);
}

void FCPClipItemTag::WriteClipItem()
{
    WriteOpenTag("clipitem");
    WriteName();
    WriteDuration();
    WriteRate(rate);
    WriteInOut();
    WriteStartEnd();
    // A negative offset leaves the element out.
    if (stillframeoffset >= 0)
        WriteXmlIntElement("stillframeoffset", stillframeoffset);
    for (const SubclipInfo& info : subclipinfos)
        WriteSubclipInfo(info);
    WriteXmlTextElement("pixelaspectratio", pixelaspectratio);
    if (stillframe)
        WriteXmlTextElement("stillframe", "TRUE");
    WriteXmlTextElement("anamorphic", BoolToText(anamorphic));
    if (!alphatype.empty())
        WriteXmlTextElement("alphatype", alphatype);
    if (alphareverse)
        WriteXmlTextElement("alphareverse", "TRUE");
    WriteMasterIds();
    // -1 means no sync offset; MakeSubclip sets the offset to 0, which is written.
    if (syncoffset != -1)
        WriteXmlIntElement("syncoffset", syncoffset);
    WriteLoggingInfo(logginginfo);
    WriteLabels(labels);
    WriteComments(comments);
    files.Write();
    WriteMarkers();
    for (FCPSequenceTag& sequence : nestedSequences)
        sequence.WriteSequence();
    WriteBasicMotionFilter();
    // Filters are written in reverse order, so the last one added comes first.
    for (auto filter = filters.rbegin(); filter != filters.rend(); ++filter)
        WriteFilter(*filter);
    for (const SourceTrackInfo& track : sourcetracks)
        WriteSourceTrack(track);
    // Field dominance is written only for media type 2.
    if (mediaType == 2)
        WriteXmlTextElement("fielddominance", fielddominance);
    WriteXmlContainerClose("clipitem");
}
