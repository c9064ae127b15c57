/*
 * Builds in memory the AAF graphs that run tests convert, one per case name. BuildCaseFile picks a
 * builder by exact name and returns nullopt for any other name. Each builder here starts a fresh
 * AafFileBuilder and adds the three masters of AddMasters. It then adds a composition mob whose
 * sequences hold clips, gaps and operation groups, and their lengths add up to each sequence's
 * stated length. Effect cases define operations and parameters in the dictionary and attach
 * constant or varying values, whose data are typed bytes from TypedBytes. The helpers create a
 * group's InputSegments or Parameters vector on first use, so they can be called several times on
 * one group.
 */
#include "run/CaseFiles.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "aafsdk/fixture/AafFileBuilder.h"
#include "aafsdk/fixture/ExampleFile.h"
#include "effects/TitleBytes.h"
#include "support/GenericPropertyFixture.h"

namespace casefiles {

namespace {

namespace fixture = aafsdk::fixture;
using aafsdk::ObjectId;
using fixture::ids::kDataDefPicture;
using fixture::ids::kDataDefSound;

// Passed with 1 to every AddTimelineSlot call, so all tracks share one rate.
constexpr std::int32_t kRate = 25;
// An operation no converter knows: it is logged as not supported.
constexpr const char* kUnknownEffect = "5a1b0c2d-0000-4000-8000-00000000b1a2";

// Cases pick masters by index 0 to 2 in this order. nextId goes by reference, and the caller's
// next MakeMobId(nextId++) follows on from it.
std::vector<fixture::MobIdBytes> AddMasters(fixture::AafFileBuilder& f, std::uint32_t& nextId)
{
    return {fixture::AddExampleMasterClip(f, nextId, "Interview", "Interview.mov", 500),
            fixture::AddExampleMasterClip(f, nextId, "Street", "Street.mov", 400),
            fixture::AddExampleMasterClip(f, nextId, "Harbour", "Harbour.mov", 300)};
}

// Video: clip, gap, clip, gap at the end; audio: a gap first, then two clips back to back.
aafsdk::StoredGraph ClipsAndGaps()
{
    fixture::AafFileBuilder f;
    std::uint32_t nextId = 1;
    const auto masters = AddMasters(f, nextId);
    const ObjectId comp = f.AddMob("CompositionMob", "Clips and Gaps", fixture::MakeMobId(nextId++));
    // V1 is 110 long: 50 + 20 + 30 + 10 from the four parts below.
    const ObjectId video = f.AddSequence(f.AddTimelineSlot(comp, 1, "V1", kRate, 1), kDataDefPicture, 110);
    f.AddSourceClip(video, kDataDefPicture, 50, masters[0], 1, 10);
    f.AddFiller(video, kDataDefPicture, 20);
    f.AddSourceClip(video, kDataDefPicture, 30, masters[1], 1, 0);
    f.AddFiller(video, kDataDefPicture, 10);
    // A1 totals 15 + 40 + 45 = 100, ten frames short of V1.
    const ObjectId audio = f.AddSequence(f.AddTimelineSlot(comp, 2, "A1", kRate, 1), kDataDefSound, 100);
    f.AddFiller(audio, kDataDefSound, 15);
    f.AddSourceClip(audio, kDataDefSound, 40, masters[2], 2, 5);
    f.AddSourceClip(audio, kDataDefSound, 45, masters[0], 2, 60);
    return std::move(f.graph());
}

// A clip, then an effect whose input is a sequence of three clips, then a clip.
aafsdk::StoredGraph EffectOverSequence()
{
    fixture::AafFileBuilder f;
    f.AddOperationDefinition(kUnknownEffect, "Blur", kDataDefPicture, 1);
    std::uint32_t nextId = 1;
    const auto masters = AddMasters(f, nextId);
    const ObjectId comp = f.AddMob("CompositionMob", "Effect over Clips", fixture::MakeMobId(nextId++));
    // 140 = 20 + 90 + 30.
    const ObjectId video = f.AddSequence(f.AddTimelineSlot(comp, 1, "V1", kRate, 1), kDataDefPicture, 140);
    f.AddSourceClip(video, kDataDefPicture, 20, masters[0], 1, 0);
    // A 90-long group whose input is built by hand below. It gets a Sequence element in
    // InputSegments with its own data definition, length 90 and Components vector. That sequence
    // then gets three 30-long clips of masters 0, 1 and 2, starting at 0, 30 and 60.
    const ObjectId group = f.AddOperationGroup(video, kDataDefPicture, 90, kUnknownEffect);

    fixture::GraphBuilder& b = f.builder();
    // The path that the input elements' weak references to data definitions go through. Every
    // builder that writes input segments directly makes the same path.
    const std::uint16_t dataDefs = b.AddReferencedPath({0x0002, 0x3b04, 0x2605});
    b.AddStrongVector(group, 0x0b02, fixture::StorageName("InputSegments", 0x0b02, true));
    const ObjectId input = b.AddVectorElement(group, 0x0b02, fixture::ids::ClassOf("Sequence"));
    b.AddWeakReference(input, 0x0201, dataDefs, 0x1b01, fixture::AuidOf(kDataDefPicture).bytes);
    b.AddI64(input, 0x0202, 90);
    b.AddStrongVector(input, 0x1001, fixture::StorageName("Components", 0x1001, true));
    for (int i = 0; i < 3; ++i)
        f.AddSourceClip(input, kDataDefPicture, 30, masters[static_cast<std::size_t>(i)], 1, 30 * i);

    f.AddSourceClip(video, kDataDefPicture, 30, masters[1], 1, 100);
    return std::move(f.graph());
}

// A clip, then a clip of a mob the file does not hold: a slug stands in for it.
aafsdk::StoredGraph MissingSource()
{
    fixture::AafFileBuilder f;
    std::uint32_t nextId = 1;
    const auto masters = AddMasters(f, nextId);
    const ObjectId comp = f.AddMob("CompositionMob", "Missing Source", fixture::MakeMobId(nextId++));
    // 70 = 30 + 40.
    const ObjectId video = f.AddSequence(f.AddTimelineSlot(comp, 1, "V1", kRate, 1), kDataDefPicture, 70);
    f.AddSourceClip(video, kDataDefPicture, 30, masters[0], 1, 0);
    f.AddSourceClip(video, kDataDefPicture, 40, fixture::MakeMobId(99), 1, 0);
    return std::move(f.graph());
}

// AUIDs for titles: the operation, its data parameter, the UInt8 array type of that data, and the
// classes of constant values and parameter definitions.
constexpr const char* kTitleOperation = "2db619ef-7210-4e89-95d7-970336d72e8c";
constexpr const char* kTitleDataParameter = "1fdd2907-e48c-11d3-a078-006094eb75cb";
constexpr const char* kUInt8ArrayType = "04010100-0000-0000-060e-2b3401040101";
constexpr const char* kConstantValueClass = "0d010101-0101-3d00-060e-2b3402060101";
constexpr const char* kParameterDefinitionClass = "0d010101-0101-1d00-060e-2b3402060101";

// A source clip of the master's picture slot as the group's one input segment.
ObjectId AddInputClip(fixture::GraphBuilder& b, ObjectId group, std::uint16_t dataDefs, std::int64_t length,
                      const fixture::MobIdBytes& master, std::int64_t start)
{
    // Creates InputSegments only for the group's first input, so several calls append to one
    // vector.
    if (b.graph().object(group).Find(0x0b02) == nullptr)
        b.AddStrongVector(group, 0x0b02, fixture::StorageName("InputSegments", 0x0b02, true));
    const ObjectId clip = b.AddVectorElement(group, 0x0b02, fixture::ids::ClassOf("SourceClip"));
    // The clip's data definition goes in as a weak reference through dataDefs. After it come the
    // length, the master's mob id bytes, the value 1 and the start.
    b.AddWeakReference(clip, 0x0201, dataDefs, 0x1b01, fixture::AuidOf(kDataDefPicture).bytes);
    b.AddI64(clip, 0x0202, length);
    b.AddData(clip, 0x1101, {master.begin(), master.end()});
    b.AddU32(clip, 0x1102, 1);
    b.AddI64(clip, 0x1201, start);
    return clip;
}

// An empty picture sequence of the given length as the group's next input segment.
ObjectId AddInputSequence(fixture::GraphBuilder& b, ObjectId group, std::uint16_t dataDefs, std::int64_t length)
{
    // Same first-use rule as AddInputClip. The new sequence's Components vector is left empty for
    // the caller to fill, as AddSourceClip or TitleTrack do.
    if (b.graph().object(group).Find(0x0b02) == nullptr)
        b.AddStrongVector(group, 0x0b02, fixture::StorageName("InputSegments", 0x0b02, true));
    const ObjectId input = b.AddVectorElement(group, 0x0b02, fixture::ids::ClassOf("Sequence"));
    b.AddWeakReference(input, 0x0201, dataDefs, 0x1b01, fixture::AuidOf(kDataDefPicture).bytes);
    b.AddI64(input, 0x0202, length);
    b.AddStrongVector(input, 0x1001, fixture::StorageName("Components", 0x1001, true));
    return input;
}

// The bytes of an indirect value: byte order, type, value.
std::vector<std::uint8_t> TypedBytes(const char* type, const std::vector<std::uint8_t>& value)
{
    // 0x4c comes first, then the type's AUID bytes, then the value unchanged. A rational such as
    // 3/4 thus adds its 8 bytes after the AUID.
    std::vector<std::uint8_t> typed{0x4c};
    for (const std::uint8_t x : fixture::AuidOf(type).bytes)
        typed.push_back(x);
    for (const std::uint8_t x : value)
        typed.push_back(x);
    return typed;
}

// Title groups over clips of the masters, each with its title bytes as a constant value.
class TitleTrack {
public:
    // Defines the title operation and the title data parameter. It makes the dictionary's
    // ParameterDefinitions set without checking for one, so it has to be built before any
    // DefineParameter on the same file, as MatteKeyTitle does. The file builder must outlive the
    // track, which keeps a reference to it.
    TitleTrack(fixture::AafFileBuilder& f, ObjectId sequence) : f_(f), sequence_(sequence)
    {
        fixture::GraphBuilder& b = f.builder();
        f.AddOperationDefinition(kTitleOperation, "Title_2", kDataDefPicture, 1);
        dataDefs_ = b.AddReferencedPath({0x0002, 0x3b04, 0x2605});
        b.AddStrongSet(f.dictionary(), 0x2604, fixture::StorageName("ParameterDefinitions", 0x2604, true), 0x1b01, 16);
        const ObjectId definition = b.AddSetElement(f.dictionary(), 0x2604, fixture::AuidOf(kParameterDefinitionClass),
                                                    fixture::AuidOf(kTitleDataParameter).bytes);
        b.AddString(definition, 0x1b02, "AvidGraphicFXAttr");
    }

    // A title of the given length over the master's picture; bytes, when there are any, as its data.
    void Add(std::int64_t length, const fixture::MobIdBytes& master, const std::vector<std::uint8_t>* bytes)
    {
        fixture::GraphBuilder& b = f_.builder();
        // Group and input clip share the length, so each title adds exactly length to the
        // sequence. The clip starts at the master's frame 0.
        const ObjectId group = f_.AddOperationGroup(sequence_, kDataDefPicture, length, kTitleOperation);
        AddInputClip(b, group, dataDefs_, length, master, 0);
        // A null bytes pointer leaves the group with no Parameters vector at all.
        if (bytes == nullptr)
            return;
        // Each Add makes a new group, so Parameters is created here without a check. Its one
        // constant value holds the bytes typed as a UInt8 array.
        b.AddStrongVector(group, 0x0b03, fixture::StorageName("Parameters", 0x0b03, true));
        const ObjectId value = b.AddVectorElement(group, 0x0b03, fixture::AuidOf(kConstantValueClass));
        b.AddAuid(value, 0x4c01, fixture::AuidOf(kTitleDataParameter));
        b.AddData(value, 0x4d01, TypedBytes(kUInt8ArrayType, *bytes));
    }

private:
    fixture::AafFileBuilder& f_;
    ObjectId sequence_;
    // The path for the input clips' data definition weak references, set once by the constructor.
    std::uint16_t dataDefs_ = 0;
};

// Titles: two text boxes (a nested sequence of two generators), one box with an accented text (a
// generator), graphics only, no title data, and damaged data (each of the last three a slug).
aafsdk::StoredGraph Titles()
{
    using titletest::Body;
    using titletest::Title;
    fixture::AafFileBuilder f;
    std::uint32_t nextId = 1;
    const auto masters = AddMasters(f, nextId);
    const ObjectId comp = f.AddMob("CompositionMob", "Titles", fixture::MakeMobId(nextId++));
    // 250 = 60 + 50 + 40 + 50 + 50, the five titles added below in that order.
    const ObjectId video = f.AddSequence(f.AddTimelineSlot(comp, 1, "V1", kRate, 1), kDataDefPicture, 250);
    TitleTrack titles(f, video);

    const Body::Font bold{.text = "Upper line", .fontId = 3, .face = 1, .size = 60};
    const Body::Font italic{.text = "Lower\rline", .fontId = 4, .face = 2, .size = 36};
    // Font ids 3 and 4 name the fonts that the two styles above use.
    const Body fonts = Body().FontNames({{3, "Helvetica"}, {4, "Times"}});
    const auto twoBoxes = Title()
                              .Page(fonts)
                              .TextBox(Body().Rect(100, 100, 160, 700).Color(0xFFFF, 0xFFFF, 0).Align(1).TextAndStyle(bold))
                              .TextBox(Body().Rect(300, 50, 340, 400).Align(0).TextAndStyle(italic).Leading(titletest::Bytes().U16(0xFFF6)))
                              .End()
                              .data;
    // The text holds one non-ASCII byte, \xe9, and the characters &, < and >.
    const auto accented = Title("WIN")
                              .Page(fonts)
                              .TextBox(Body().Rect(200, 200, 260, 600).Align(0xFFFF).TextAndStyle({.text = "Caf\xe9 & <Bar>", .fontId = 3}))
                              .End()
                              .data;
    // A page with no text boxes.
    const auto graphicsOnly = Title().Page(fonts).End().data;
    // Stops after the page with a two-byte value and no End.
    const auto damaged = Title().Page(fonts).U16(0x0002).data;
    titles.Add(60, masters[0], &twoBoxes);
    titles.Add(50, masters[1], &accented);
    titles.Add(40, masters[2], &graphicsOnly);
    // No bytes: this group gets an input clip but no Parameters.
    titles.Add(50, masters[0], nullptr);
    titles.Add(50, masters[1], &damaged);
    return std::move(f.graph());
}

constexpr const char* kPictureInPicture = "40354b09-153f-463f-834b-8018ad6a01ed";
constexpr const char* kRationalType = "03010100-0000-0000-060e-2b3401040101";

// A clip, a picture-in-picture over a clip (opacity 70, crop left 500 and right -500, centre
// (500, -250), a border of width 0, no scale), and a clip.
aafsdk::StoredGraph PictureInPicture()
{
    fixture::AafFileBuilder f;
    fixture::GraphBuilder& b = f.builder();
    f.AddOperationDefinition(kPictureInPicture, "Picture-In-Picture_v2", kDataDefPicture, 1);
    std::uint32_t nextId = 1;
    const auto masters = AddMasters(f, nextId);
    const ObjectId comp = f.AddMob("CompositionMob", "Picture in Picture", fixture::MakeMobId(nextId++));
    // 100 = 20 + 50 + 30.
    const ObjectId video = f.AddSequence(f.AddTimelineSlot(comp, 1, "V1", kRate, 1), kDataDefPicture, 100);
    f.AddSourceClip(video, kDataDefPicture, 20, masters[0], 1, 0);
    const ObjectId group = f.AddOperationGroup(video, kDataDefPicture, 50, kPictureInPicture);
    const std::uint16_t dataDefs = b.AddReferencedPath({0x0002, 0x3b04, 0x2605});
    // The group's one input: 50 frames of master 1 from frame 40.
    AddInputClip(b, group, dataDefs, 50, masters[1], 40);

    // Created without a check, as this builder makes no other ParameterDefinitions set.
    b.AddStrongSet(f.dictionary(), 0x2604, fixture::StorageName("ParameterDefinitions", 0x2604, true), 0x1b01, 16);
    b.AddStrongVector(group, 0x0b03, fixture::StorageName("Parameters", 0x0b03, true));
    const struct {
        const char* definition;
        const char* name;
        std::int32_t value;
    } parameters[] = {
        {"8d56813d-847e-11d5-935a-50f857c10000", "Opacity", 70},
        {"8d56812e-847e-11d5-935a-50f857c10000", "Crop Left", 500},
        {"8d56812f-847e-11d5-935a-50f857c10000", "Crop Right", -500},
        {"8d568125-847e-11d5-935a-50f857c10000", "Position X", 500},
        {"8d568126-847e-11d5-935a-50f857c10000", "Position Y", -250},
        {"8d568133-847e-11d5-935a-50f857c10000", "Border Width", 0},
    };
    // For each row, one definition goes into the dictionary set and one constant value into the
    // group, in table order.
    for (const auto& p : parameters) {
        const ObjectId definition = b.AddSetElement(f.dictionary(), 0x2604, fixture::AuidOf(kParameterDefinitionClass),
                                                    fixture::AuidOf(p.definition).bytes);
        b.AddString(definition, 0x1b02, p.name);
        const ObjectId value = b.AddVectorElement(group, 0x0b03, fixture::AuidOf(kConstantValueClass));
        b.AddAuid(value, 0x4c01, fixture::AuidOf(p.definition));
        std::vector<std::uint8_t> rational;
        // Each value is stored as the rational value/1, with a little-endian two's complement
        // numerator. -500 casts to 0xFFFFFE0C, giving 0C FE FF FF, then 01 00 00 00.
        const auto numerator = static_cast<std::uint32_t>(p.value);
        for (int shift = 0; shift < 32; shift += 8)
            rational.push_back(static_cast<std::uint8_t>(numerator >> shift));
        for (const std::uint8_t x : {1, 0, 0, 0})
            rational.push_back(x);
        b.AddData(value, 0x4d01, TypedBytes(kRationalType, rational));
    }

    f.AddSourceClip(video, kDataDefPicture, 30, masters[2], 1, 100);
    return std::move(f.graph());
}

constexpr const char* kPluginOperation = "0c3bea40-fc05-11d2-8a29-aaaaaaaaaaaa";
constexpr const char* kPluginAmount = "20000000-0000-0000-0000-000000000000";

// A clip under a plug-in filter with one constant parameter, then a clip under a plug-in filter no
// data files describe.
aafsdk::StoredGraph PluginFilter()
{
    fixture::AafFileBuilder f;
    f.AddOperationDefinition(kPluginOperation, "ZRQ Glow", kDataDefPicture, 1);
    f.AddOperationDefinition(kUnknownEffect, "ZRQ Unknown", kDataDefPicture, 1);
    std::uint32_t nextId = 1;
    const auto masters = AddMasters(f, nextId);
    const ObjectId comp = f.AddMob("CompositionMob", "Plug-in Filters", fixture::MakeMobId(nextId++));
    // 90 = 50 + 40.
    const ObjectId video = f.AddSequence(f.AddTimelineSlot(comp, 1, "V1", kRate, 1), kDataDefPicture, 90);
    fixture::GraphBuilder& b = f.builder();
    const std::uint16_t dataDefs = b.AddReferencedPath({0x0002, 0x3b04, 0x2605});
    b.AddStrongSet(f.dictionary(), 0x2604, fixture::StorageName("ParameterDefinitions", 0x2604, true), 0x1b01, 16);
    const ObjectId definition = b.AddSetElement(f.dictionary(), 0x2604, fixture::AuidOf(kParameterDefinitionClass),
                                                fixture::AuidOf(kPluginAmount).bytes);
    b.AddString(definition, 0x1b02, "Amount");
    // Builds one group with its own InputSegments vector and one picture clip covering the whole
    // group from the master's frame 0. It returns the group so that parameters can follow.
    const auto filtered = [&](const char* operation, std::int64_t length, const fixture::MobIdBytes& master) {
        const ObjectId group = f.AddOperationGroup(video, kDataDefPicture, length, operation);
        b.AddStrongVector(group, 0x0b02, fixture::StorageName("InputSegments", 0x0b02, true));
        const ObjectId clip = b.AddVectorElement(group, 0x0b02, fixture::ids::ClassOf("SourceClip"));
        b.AddWeakReference(clip, 0x0201, dataDefs, 0x1b01, fixture::AuidOf(kDataDefPicture).bytes);
        b.AddI64(clip, 0x0202, length);
        b.AddData(clip, 0x1101, {master.begin(), master.end()});
        b.AddU32(clip, 0x1102, 1);
        b.AddI64(clip, 0x1201, 0);
        return group;
    };
    const ObjectId glow = filtered(kPluginOperation, 50, masters[0]);
    // Only the Glow group gets Parameters: Amount as a rational.
    b.AddStrongVector(glow, 0x0b03, fixture::StorageName("Parameters", 0x0b03, true));
    const ObjectId value = b.AddVectorElement(glow, 0x0b03, fixture::AuidOf(kConstantValueClass));
    b.AddAuid(value, 0x4c01, fixture::AuidOf(kPluginAmount));
    b.AddData(value, 0x4d01, TypedBytes(kRationalType, {3, 0, 0, 0, 4, 0, 0, 0}));  // 3/4
    // 40 frames of master 1 with no parameters.
    filtered(kUnknownEffect, 40, masters[1]);
    return std::move(f.graph());
}

// The dictionary's definition of a parameter, with the set that holds it on first use.
void DefineParameter(fixture::AafFileBuilder& f, const char* parameter, const char* name)
{
    fixture::GraphBuilder& b = f.builder();
    // Creates the set on first use, so any number of parameters can be defined in one file.
    if (!b.graph().object(f.dictionary()).Find(0x2604))
        b.AddStrongSet(f.dictionary(), 0x2604, fixture::StorageName("ParameterDefinitions", 0x2604, true), 0x1b01, 16);
    const ObjectId definition =
        b.AddSetElement(f.dictionary(), 0x2604, fixture::AuidOf(kParameterDefinitionClass), fixture::AuidOf(parameter).bytes);
    b.AddString(definition, 0x1b02, name);
}

// A constant parameter of the group: a value of the type, stored as its bytes.
void AddConstantParameter(fixture::AafFileBuilder& f, ObjectId group, const char* parameter, const char* type,
                          const std::vector<std::uint8_t>& value)
{
    fixture::GraphBuilder& b = f.builder();
    // Creates the group's Parameters vector on first use, so several constants share it.
    if (b.graph().object(group).Find(0x0b03) == nullptr)
        b.AddStrongVector(group, 0x0b03, fixture::StorageName("Parameters", 0x0b03, true));
    const ObjectId constant = b.AddVectorElement(group, 0x0b03, fixture::AuidOf(kConstantValueClass));
    b.AddAuid(constant, 0x4c01, fixture::AuidOf(parameter));
    b.AddData(constant, 0x4d01, TypedBytes(type, value));
}

constexpr const char* kMatteKeyOperation = "00000000-e068-bfff-a800-0000704c3870";
constexpr const char* kMatteAlphaParameter = "8d56813e-847e-11d5-935a-50f857c10000";
constexpr const char* kBooleanType = "01040100-0000-0000-060e-2b3401040101";

// A clip, a matte key that reverses alpha over a title of one text box (a generator), and a clip.
aafsdk::StoredGraph MatteKeyTitle()
{
    using titletest::Body;
    using titletest::Title;
    fixture::AafFileBuilder f;
    fixture::GraphBuilder& b = f.builder();
    f.AddOperationDefinition(kMatteKeyOperation, "3D Matte Key", kDataDefPicture, 1);
    std::uint32_t nextId = 1;
    const auto masters = AddMasters(f, nextId);
    const ObjectId comp = f.AddMob("CompositionMob", "Matte Key over Title", fixture::MakeMobId(nextId++));
    const ObjectId video = f.AddSequence(f.AddTimelineSlot(comp, 1, "V1", kRate, 1), kDataDefPicture, 100);
    f.AddSourceClip(video, kDataDefPicture, 20, masters[0], 1, 0);
    // A 60-frame key whose one input is a 60-frame sequence. The title below fills that sequence,
    // so the clip sits in a title group, in a sequence, in the key.
    const ObjectId key = f.AddOperationGroup(video, kDataDefPicture, 60, kMatteKeyOperation);
    const std::uint16_t dataDefs = b.AddReferencedPath({0x0002, 0x3b04, 0x2605});
    TitleTrack titles(f, AddInputSequence(b, key, dataDefs, 60));
    const auto oneBox = Title()
                            .Page(Body().FontNames({{3, "Helvetica"}}))
                            .TextBox(Body().Rect(100, 100, 160, 700).Align(1).TextAndStyle({.text = "Keyed", .fontId = 3}))
                            .End()
                            .data;
    titles.Add(60, masters[1], &oneBox);
    // Runs after TitleTrack's constructor made the ParameterDefinitions set, so this only adds to
    // it.
    DefineParameter(f, kMatteAlphaParameter, "Reverse Alpha");
    // The boolean is stored as one byte, 1 for true.
    AddConstantParameter(f, key, kMatteAlphaParameter, kBooleanType, {1});
    f.AddSourceClip(video, kDataDefPicture, 20, masters[2], 1, 0);
    return std::move(f.graph());
}

constexpr const char* kWarpOperation = "47052d96-effc-431a-b2fe-3b4291c5d8fd";  // SBlend_v2
constexpr const char* kWarpBorderEnabled = "8d5681d0-847e-11d5-935a-50f857c10000";
constexpr const char* kWarpBorderWidth = "8d5681d2-847e-11d5-935a-50f857c10000";

// Two 3D Warps over clips, each with a border 5 wide: the first has its border switched on, the
// second off.
aafsdk::StoredGraph WarpBorder()
{
    fixture::AafFileBuilder f;
    fixture::GraphBuilder& b = f.builder();
    f.AddOperationDefinition(kWarpOperation, "3D Warp", kDataDefPicture, 2);
    DefineParameter(f, kWarpBorderEnabled, "DVE_BORDER_ENABLED_U");
    DefineParameter(f, kWarpBorderWidth, "DVE_BORDER_WIDTH_U");
    std::uint32_t nextId = 1;
    const auto masters = AddMasters(f, nextId);
    const ObjectId comp = f.AddMob("CompositionMob", "Warp Borders", fixture::MakeMobId(nextId++));
    // 100 = 50 + 50.
    const ObjectId video = f.AddSequence(f.AddTimelineSlot(comp, 1, "V1", kRate, 1), kDataDefPicture, 100);
    const std::uint16_t dataDefs = b.AddReferencedPath({0x0002, 0x3b04, 0x2605});
    // First pass: border on, 50 frames of master 0 from frame 10. Second pass: border off, master
    // 1 from frame 10.
    for (const bool enabled : {true, false}) {
        const ObjectId warp = f.AddOperationGroup(video, kDataDefPicture, 50, kWarpOperation);
        AddInputClip(b, warp, dataDefs, 50, masters[enabled ? 0 : 1], 10);
        AddConstantParameter(f, warp, kWarpBorderEnabled, kBooleanType, {enabled ? std::uint8_t{1} : std::uint8_t{0}});
        // Width as 05 00 00 00 then 01 00 00 00.
        AddConstantParameter(f, warp, kWarpBorderWidth, kRationalType, {5, 0, 0, 0, 1, 0, 0, 0});  // 5/1
    }
    return std::move(f.graph());
}

constexpr const char* kSubmasterOperation = "f1db0f3d-8d64-11d3-80df-006008143e6f";

// Collapsed layers: a Submaster whose three layers are clips, then one whose two layers are
// sequences (a clip; a gap and a clip).
aafsdk::StoredGraph SubmasterLayers()
{
    fixture::AafFileBuilder f;
    fixture::GraphBuilder& b = f.builder();
    f.AddOperationDefinition(kSubmasterOperation, "Submaster", kDataDefPicture, -1);
    std::uint32_t nextId = 1;
    const auto masters = AddMasters(f, nextId);
    const ObjectId comp = f.AddMob("CompositionMob", "Submasters", fixture::MakeMobId(nextId++));
    // 110 = 60 + 50, the two Submaster groups.
    const ObjectId video = f.AddSequence(f.AddTimelineSlot(comp, 1, "V1", kRate, 1), kDataDefPicture, 110);
    const std::uint16_t dataDefs = b.AddReferencedPath({0x0002, 0x3b04, 0x2605});
    // Three layers of one input clip each, every one 60 long, from masters 0, 1 and 2 at starts 0,
    // 10 and 20.
    const ObjectId clips = f.AddOperationGroup(video, kDataDefPicture, 60, kSubmasterOperation);
    for (std::size_t i = 0; i < masters.size(); ++i)
        AddInputClip(b, clips, dataDefs, 60, masters[i], 10 * static_cast<std::int64_t>(i));
    const ObjectId sequences = f.AddOperationGroup(video, kDataDefPicture, 50, kSubmasterOperation);
    // First layer: a sequence with one 50-frame clip of master 0 from frame 100.
    f.AddSourceClip(AddInputSequence(b, sequences, dataDefs, 50), kDataDefPicture, 50, masters[0], 1, 100);
    // Second layer: 10 frames of gap, then 40 of master 2 from frame 200, again 50 in all.
    const ObjectId second = AddInputSequence(b, sequences, dataDefs, 50);
    f.AddFiller(second, kDataDefPicture, 10);
    f.AddSourceClip(second, kDataDefPicture, 40, masters[2], 1, 200);
    return std::move(f.graph());
}

constexpr const char* kSpeedControlOperation = "9d2ea890-0968-11d3-8a38-0050040ef7d2";
constexpr const char* kRepeatOperation = "9d2ea891-0968-11d3-8a38-0050040ef7d2";
constexpr const char* kSpeedRatioParameter = "72559a80-24d7-11d3-8a50-0050040ef7d2";

// A clip; a Motion Control at twice the speed (a group of 40 frames over 80 of the source); a
// freeze frame of 30 frames on a source frame; a clip.
aafsdk::StoredGraph SpeedChanges()
{
    fixture::AafFileBuilder f;
    fixture::GraphBuilder& b = f.builder();
    b.property(f.AddOperationDefinition(kSpeedControlOperation, "Motion Control", kDataDefPicture, 1), 0x1e02).value = {1};
    b.property(f.AddOperationDefinition(kRepeatOperation, "Video Repeat", kDataDefPicture, 1), 0x1e02).value = {1};
    DefineParameter(f, kSpeedRatioParameter, "Speed Ratio");
    const std::uint16_t dataDefs = b.AddReferencedPath({0x0002, 0x3b04, 0x2605});
    std::uint32_t nextId = 1;
    const auto masters = AddMasters(f, nextId);
    const ObjectId comp = f.AddMob("CompositionMob", "Speed Changes", fixture::MakeMobId(nextId++));
    // 140 = 30 + 40 + 30 + 40.
    const ObjectId video = f.AddSequence(f.AddTimelineSlot(comp, 1, "V1", kRate, 1), kDataDefPicture, 140);
    f.AddSourceClip(video, kDataDefPicture, 30, masters[0], 1, 10);
    const ObjectId speed = f.AddOperationGroup(video, kDataDefPicture, 40, kSpeedControlOperation);
    // The 40-frame group reads 80 source frames of master 1, frames 100 to 179. This matches the
    // ratio 2/1 below: 80 / 2 = 40.
    AddInputClip(f.builder(), speed, dataDefs, 80, masters[1], 100);
    // 2/1, each half a little-endian Int32.
    AddConstantParameter(f, speed, kSpeedRatioParameter, kRationalType, {2, 0, 0, 0, 1, 0, 0, 0});
    const ObjectId freeze = f.AddOperationGroup(video, kDataDefPicture, 30, kRepeatOperation);
    // Group and clip are both 30 long. The clip starts at frame 45 of master 2.
    AddInputClip(f.builder(), freeze, dataDefs, 30, masters[2], 45);
    f.AddSourceClip(video, kDataDefPicture, 40, masters[0], 1, 200);
    return std::move(f.graph());
}

// AUIDs the time-warp cases write: the offset map parameter, three interpolation definitions, the
// classes of interpolation definitions, varying values and control points, and the Int32 type used
// for a handle's mode.
constexpr const char* kOffsetMapParameter = "8d56827a-847e-11d5-935a-50f857c10000";
constexpr const char* kLinearInterpolation = "5b6c85a4-0ede-11d3-80a9-006008143e6f";
constexpr const char* kBezierInterpolation = "df394eda-6ac6-4566-8dbe-f28b0bdd781a";
constexpr const char* kAutomaticBezierInterpolation = "a04a5439-8a0e-4cb7-975f-a5b255866883";
constexpr const char* kInterpolationDefinitionClass = "0d010101-0101-2100-060e-2b3402060101";
constexpr const char* kVaryingValueClass = "0d010101-0101-3e00-060e-2b3402060101";
constexpr const char* kControlPointClass = "0d010101-0101-1900-060e-2b3402060101";
constexpr const char* kInt32Type = "01010700-0000-0000-060e-2b3401040101";
// The handle parameters of a Bezier point: in-handle x and y, out-handle x and y, the mode.
constexpr const char* kHandleParameters[] = {
    "8d56830e-847e-11d5-935a-50f857c10000", "8d56830f-847e-11d5-935a-50f857c10000",
    "8d568310-847e-11d5-935a-50f857c10000", "8d568311-847e-11d5-935a-50f857c10000",
    "8d568312-847e-11d5-935a-50f857c10000"};

// Little-endian two's complement: -198 casts to 0xFFFFFF3A and gives 3A FF FF FF.
std::vector<std::uint8_t> Int32Bytes(std::int32_t value)
{
    std::vector<std::uint8_t> bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
    return bytes;
}

// Numerator then denominator, 8 bytes: (100, 99) gives 64 00 00 00 63 00 00 00.
std::vector<std::uint8_t> RationalBytes(std::int32_t numerator, std::int32_t denominator)
{
    std::vector<std::uint8_t> bytes = Int32Bytes(numerator);
    const std::vector<std::uint8_t> second = Int32Bytes(denominator);
    bytes.insert(bytes.end(), second.begin(), second.end());
    return bytes;
}

constexpr const char* kSpeedMapParameter = "8d56827c-847e-11d5-935a-50f857c10000";
constexpr const char* kSpeedOffsetMapParameter = "8d56827d-847e-11d5-935a-50f857c10000";
// The edit hint every map here uses. Because it is non-zero, AddMap writes it on each point.
constexpr std::uint8_t kProportional = 1;

// The denominator defaults to 1, so {25} is 25/1 and {0} is 0/1.
struct Rational {
    std::int32_t numerator;
    std::int32_t denominator = 1;
};

// A point of a map: its time (stored with its edit hint, none for 0), its value, and for a Bezier
// point its handles (in x, in y, out x, out y).
struct MapPoint {
    Rational time;
    Rational value;
    std::vector<Rational> handles = {};
};

// One VaryingValue: the parameter it drives, its interpolation definition's AUID, the edit hint
// stored with every point, and the points in order.
struct Map {
    const char* parameter;
    const char* interpolation;
    std::uint8_t editHint;
    std::vector<MapPoint> points;
};

// A time warp of a group over one source clip: the group's length, the clip's master, start and
// length, the speed ratio when stored, and its maps.
struct Warp {
    std::int64_t length;
    // Index into the three masters, 0 to 2.
    std::size_t master;
    std::int64_t start;
    std::int64_t clipLength;
    // When empty, AddWarp adds no Speed Ratio constant.
    std::optional<Rational> speedRatio;
    std::vector<Map> maps;
};

// Time warps over source clips, with their maps as the editing system stores them.
class TimeWarpFile {
public:
    // Sets up the dictionary once per file. The ControlPoint class gains the property that holds
    // point handles, and Motion Control is defined. The map, ratio and five handle parameters are
    // defined, the handles with empty names. The three interpolation definitions go into their own
    // set before the weak-reference paths are made.
    TimeWarpFile()
    {
        fixture::GraphBuilder& b = f_.builder();
        testsupport::generic::MetaDictionary meta(f_);
        meta.Property(meta.Class(testsupport::generic::kClassControlPoint, "ControlPoint",
                                 testsupport::generic::kClassInterchangeObject),
                      testsupport::generic::kPointHandles, "ControlPointPointProperties",
                      testsupport::generic::kPidPointHandles, testsupport::generic::kParameterVector);
        b.property(f_.AddOperationDefinition(kSpeedControlOperation, "Motion Control", kDataDefPicture, 1), 0x1e02)
            .value = {1};
        DefineParameter(f_, kOffsetMapParameter, "PARAM_OFFSET_MAP_U");
        DefineParameter(f_, kSpeedMapParameter, "PARAM_SPEED_MAP_U");
        DefineParameter(f_, kSpeedOffsetMapParameter, "PARAM_SPEED_OFFSET_MAP_U");
        DefineParameter(f_, kSpeedRatioParameter, "Speed Ratio");
        for (const char* handle : kHandleParameters)
            DefineParameter(f_, handle, "");
        b.AddStrongSet(f_.dictionary(), 0x2609, fixture::StorageName("InterpolationDefinitions", 0x2609, true), 0x1b01,
                       16);
        for (const auto& [id, name] : {std::pair{kLinearInterpolation, "LinearInterp"},
                                       {kBezierInterpolation, "AvidBezierInterpolator"},
                                       {kAutomaticBezierInterpolation, "AutomaticBezierInterp"}})
            b.AddString(b.AddSetElement(f_.dictionary(), 0x2609, fixture::AuidOf(kInterpolationDefinitionClass),
                                        fixture::AuidOf(id).bytes),
                        0x1b02, name);
        // Paths for the weak references that AddMap and AddInputClip write, to interpolation and
        // data definitions.
        interpolationTag_ = b.AddReferencedPath({0x0002, 0x3b04, 0x2609});
        dataDefs_ = b.AddReferencedPath({0x0002, 0x3b04, 0x2605});
    }

    // One composition of the warps one after another on its picture track.
    aafsdk::StoredGraph Build(const char* name, const std::vector<Warp>& warps)
    {
        // Adds the masters after the dictionary setup, sizes V1 to the warps' summed lengths (50 +
        // 40 + 60 = 150 for PositionGraphs) and appends each warp in order. The graph is moved out
        // at the end, so each case here builds a fresh TimeWarpFile and calls Build once.
        std::uint32_t nextId = 1;
        const auto masters = AddMasters(f_, nextId);
        const ObjectId comp = f_.AddMob("CompositionMob", name, fixture::MakeMobId(nextId++));
        std::int64_t length = 0;
        for (const Warp& warp : warps)
            length += warp.length;
        const ObjectId video = f_.AddSequence(f_.AddTimelineSlot(comp, 1, "V1", kRate, 1), kDataDefPicture, length);
        for (const Warp& warp : warps)
            AddWarp(video, warp, masters[warp.master]);
        return std::move(f_.graph());
    }

private:
    void AddWarp(ObjectId sequence, const Warp& warp, const fixture::MobIdBytes& master)
    {
        fixture::GraphBuilder& b = f_.builder();
        const ObjectId group = f_.AddOperationGroup(sequence, kDataDefPicture, warp.length, kSpeedControlOperation);
        AddInputClip(b, group, dataDefs_, warp.clipLength, master, warp.start);
        // Each warp is a new group, so Parameters is created here without a check. The speed
        // ratio, when set, comes before the maps.
        b.AddStrongVector(group, 0x0b03, fixture::StorageName("Parameters", 0x0b03, true));
        if (warp.speedRatio) {
            const ObjectId ratio = b.AddVectorElement(group, 0x0b03, fixture::AuidOf(kConstantValueClass));
            b.AddAuid(ratio, 0x4c01, fixture::AuidOf(kSpeedRatioParameter));
            b.AddData(ratio, 0x4d01,
                      TypedBytes(kRationalType, RationalBytes(warp.speedRatio->numerator, warp.speedRatio->denominator)));
        }
        for (const Map& map : warp.maps)
            AddMap(group, map);
    }

    void AddMap(ObjectId group, const Map& map)
    {
        fixture::GraphBuilder& b = f_.builder();
        const ObjectId varying = b.AddVectorElement(group, 0x0b03, fixture::AuidOf(kVaryingValueClass));
        b.AddAuid(varying, 0x4c01, fixture::AuidOf(map.parameter));
        // Points by AUID at an entry of the InterpolationDefinitions set the constructor filled.
        b.AddWeakReference(varying, 0x4e01, interpolationTag_, 0x1b01, fixture::AuidOf(map.interpolation).bytes);
        b.AddStrongVector(varying, 0x4e02, fixture::StorageName("PointList", 0x4e02, true));
        for (const MapPoint& point : map.points) {
            const ObjectId p = b.AddVectorElement(varying, 0x4e02, fixture::AuidOf(kControlPointClass));
            // Value as a typed rational and time as a plain rational: the time {25, 49} is written
            // as 25/49.
            b.AddData(p, 0x1a02, TypedBytes(kRationalType, RationalBytes(point.value.numerator, point.value.denominator)));
            b.AddRational(p, 0x1a03, point.time.numerator, point.time.denominator);
            // With edit hint 0, a point gets no hint property at all.
            if (map.editHint != 0)
                b.AddU8(p, 0x1a04, map.editHint);
            if (point.handles.empty())
                continue;
            const std::uint16_t pid = testsupport::generic::kPidPointHandles;
            b.AddStrongVector(p, pid, fixture::StorageName("ControlPointPointProperties", pid, true));
            // Points carry either no handles or four. The pass with i equal to handles.size() adds
            // the fifth handle parameter, the mode, as Int32 1. More than four handles would index
            // past kHandleParameters.
            for (std::size_t i = 0; i <= point.handles.size(); ++i) {
                const ObjectId handle = b.AddVectorElement(p, pid, fixture::AuidOf(kConstantValueClass));
                b.AddAuid(handle, 0x4c01, fixture::AuidOf(kHandleParameters[i]));
                if (i < point.handles.size())
                    b.AddData(handle, 0x4d01,
                              TypedBytes(kRationalType,
                                         RationalBytes(point.handles[i].numerator, point.handles[i].denominator)));
                else
                    b.AddData(handle, 0x4d01, TypedBytes(kInt32Type, Int32Bytes(1)));
            }
        }
    }

    fixture::AafFileBuilder f_;
    std::uint16_t interpolationTag_ = 0;
    std::uint16_t dataDefs_ = 0;
};

// Offset maps that are position graphs, one of each interpolation: linear, Bezier with the handles
// the points carry, and automatic Bezier handles. Proportional, as the editing system stores them:
// from the group's first frame (0) to its last (1), so frame f of n is f/(n - 1).
aafsdk::StoredGraph PositionGraphs()
{
    // Wraps the points in one proportional offset map.
    const auto map = [](const char* interpolation, std::vector<MapPoint> points) {
        return std::vector<Map>{{kOffsetMapParameter, interpolation, kProportional, std::move(points)}};
    };
    // Warp 1 is 50 frames of master 0 from frame 100, linear: by f/(n - 1), time 25/49 is frame 25
    // and 50/49 is frame 50, at values 0, 10 and 50. Warp 2 is 40 frames of master 1 from 20,
    // Bezier at times 0 and 40/39. Warp 3 is 60 frames of master 2 from 10, automatic Bezier at
    // times 0, 30/59 and 60/59 with values 0, 30 and 90.
    return TimeWarpFile().Build(
        "Position Graphs",
        {{50, 0, 100, 50, std::nullopt, map(kLinearInterpolation, {{{0}, {0}}, {{25, 49}, {10}}, {{50, 49}, {50}}})},
         {40, 1, 20, 40, std::nullopt,
          map(kBezierInterpolation,
              {{{0}, {0}, {{-10}, {-10}, {10}, {10}}}, {{40, 39}, {40}, {{-10}, {-5}, {10}, {5}}}})},
         {60, 2, 10, 60, std::nullopt,
          map(kAutomaticBezierInterpolation, {{{0}, {0}}, {{30, 59}, {30}}, {{60, 59}, {90}}})}});
}

// Position maps whose times reach past the clip, cubic, with the tangents the editing system stores
// (0.4 of the segment): A, a group of 100 frames over 99 source frames from 0, the map from 0 to
// 98 over the group's first to last frame; B, a group of 9 over 9 source frames from 31, the map
// from -31 at frame -32 to 67 at frame 67. Then a held frame: speed 0, a speed offset map that
// stays 0, over one source frame at 50.
aafsdk::StoredGraph PositionMapsAndHeldFrame()
{
    // -198/5 = -39.6, which is 0.4 of A's 99 frame steps, and -196/5 = -39.2, which is 0.4 of its
    // value range of 98. These are the in handle's x and y; the out handle uses the same numbers
    // positive.
    const std::vector<Rational> tangents = {{-198, 5}, {-196, 5}, {198, 5}, {196, 5}};
    // A has speed ratio 100/99 and a map from 0 at time 0 to 98 at time 1. B spans 9 frames, so
    // frame f is f/8: time -4 is frame -32 and 67/8 is frame 67. The held frame is 10 group frames
    // over 1 source frame, with ratio 10/1 and a speed offset map that is 0 at times 0 and 10/9.
    // V1 is 100 + 9 + 10 = 119 long.
    return TimeWarpFile().Build(
        "Position Maps",
        {{100, 0, 0, 99, Rational{100, 99},
          {{kOffsetMapParameter, kBezierInterpolation, kProportional,
            {{{0}, {0}, tangents}, {{1}, {98}, tangents}}}}},
         {9, 1, 31, 9, Rational{1},
          {{kOffsetMapParameter, kBezierInterpolation, kProportional,
            {{{-4}, {-31}, tangents}, {{67, 8}, {67}, tangents}}}}},
         {10, 2, 50, 1, Rational{10},
          {{kSpeedMapParameter, kLinearInterpolation, kProportional, {{{0}, {0}}}},
           {kSpeedOffsetMapParameter, kLinearInterpolation, kProportional, {{{0}, {0}}, {{10, 9}, {0}}}}}}});
}

}  // namespace

// Matches the name exactly, case included, and builds a new graph on every call. A name not listed
// gives nullopt.
std::optional<aafsdk::StoredGraph> BuildCaseFile(const std::string& name)
{
    if (name == "example")
        return fixture::BuildExampleGraph();
    if (name == "clips-and-gaps")
        return ClipsAndGaps();
    if (name == "effect-over-sequence")
        return EffectOverSequence();
    if (name == "missing-source")
        return MissingSource();
    if (name == "titles")
        return Titles();
    if (name == "speed-changes")
        return SpeedChanges();
    if (name == "position-graphs")
        return PositionGraphs();
    if (name == "position-maps")
        return PositionMapsAndHeldFrame();
    if (name == "picture-in-picture")
        return PictureInPicture();
    if (name == "plugin-filter")
        return PluginFilter();
    if (name == "matte-key-title")
        return MatteKeyTitle();
    if (name == "warp-border")
        return WarpBorder();
    if (name == "submaster-layers")
        return SubmasterLayers();
    return std::nullopt;
}

}  // namespace casefiles
