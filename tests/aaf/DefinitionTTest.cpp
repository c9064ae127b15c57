/*
 * Tests DefinitionT, which reads a definition's AUID, name and description from a COM object
 * through either IAAFMetaDefinition or IAAFDefObject. Mock interfaces answer the queries and the
 * getters. The tests check what each reader fills in and the status returned when a step fails.
 * They also check that reading the id alone calls nothing else, and that a second read releases
 * the interface held from the first. GetDefinitionName is checked on an AUID it does not list.
 */
#include "aaf/DefinitionT.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "aaf/Auid.h"
#include "support/DefinitionDoubles.h"

namespace {

using testing::_;
using testing::NiceMock;
using testing::Return;
using testing::StrictMock;

// An AUID that GetDefinitionName is expected not to know.
constexpr Auid kUnlisted = {0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}};
// When a definition with this AUID has no name of its own, it is expected to be named "Linear".
constexpr Auid kLinear = {0x5B6C85A4, 0x0EDE, 0x11D3, {0x80, 0xA9, 0x00, 0x60, 0x08, 0x14, 0x3E, 0x6F}};

TEST(DefinitionT, ReadsNameDescriptionAndAuidThroughEitherInterface)
{
    // meta picks which reader is called; expectedName is the UTF-8 name the reader must give, or
    // its fallback.
    const struct {
        bool meta;
        Auid id;
        std::u16string name;
        std::string expectedName;
    } cases[] = {
        {true, kLinear, u"Überblendung", "Überblendung"},
        {false, kUnlisted, u"ディゾルブ", "ディゾルブ"},
        // A definition without a name of its own is named by the dictionary, or by its AUID.
        {false, kLinear, u"", "Linear"},
        {true, kUnlisted, u"", AuidToText(kUnlisted)},
        {false, kUnlisted, u"", AuidToText(kUnlisted)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedName);
        // Fresh doubles for each case keep one case's answers and releases from reaching the next;
        // NiceMock lets calls that were not set up pass without warnings.
        NiceMock<testsupport::MockIUnknown> holder;
        NiceMock<testsupport::MockIAAFMetaDefinition> meta;
        NiceMock<testsupport::MockIAAFDefObject> def;
        // Queries for any interface other than the two answered below are refused, as they would
        // be by an object lacking it.
        aaftest::RefuseQueries(holder);
        aaftest::AnswerQuery(holder, IID_IAAFMetaDefinition, static_cast<IAAFMetaDefinition*>(&meta));
        aaftest::AnswerQuery(holder, IID_IAAFDefObject, static_cast<IAAFDefObject*>(&def));
        aaftest::AnswerDefinition(meta, c.id, c.name, u"described");
        aaftest::AnswerDefinition(def, c.id, c.name, u"described");

        DefinitionT definition;
        // Both readers return 0 on success.
        EXPECT_EQ(c.meta ? definition.ReadMetaDefinition(&holder) : definition.ReadDefObject(&holder), 0);
        EXPECT_EQ(definition.name, c.expectedName);
        EXPECT_EQ(definition.description, "described");
        EXPECT_EQ(definition.id, c.id);
        // Once the texts are read, IdText is the AUID's text form.
        EXPECT_EQ(definition.IdText(), AuidToText(c.id));
    }
}

TEST(DefinitionT, FailedStepsGiveTheirResult)
{
    // No holder, or no interface: nothing is read.
    {
        DefinitionT definition;
        // A null holder is answered with AAFRESULT_BADINDEX.
        EXPECT_EQ(definition.ReadMetaDefinition(nullptr), AAFRESULT_BADINDEX);
        NiceMock<testsupport::MockIUnknown> holder;
        aaftest::RefuseQueries(holder);
        // The refused query's status is returned, and the same DefinitionT still has an empty name
        // and id text after both failures.
        EXPECT_EQ(definition.ReadDefObject(&holder), E_NOINTERFACE);
        EXPECT_EQ(definition.name, "");
        EXPECT_EQ(definition.IdText(), "");
    }
    // A failed AUID read is the status; the name falls back on the zero AUID's text.
    {
        NiceMock<testsupport::MockIUnknown> holder;
        NiceMock<testsupport::MockIAAFMetaDefinition> meta;
        aaftest::AnswerQuery(holder, IID_IAAFMetaDefinition, static_cast<IAAFMetaDefinition*>(&meta));
        // The double answers every getter, and then only GetAUID is made to fail.
        aaftest::AnswerDefinition(meta, kLinear);
        ON_CALL(meta, GetAUID(_)).WillByDefault(Return(AAFRESULT_PROP_NOT_PRESENT));
        DefinitionT definition;
        // The AUID's failure is returned even though the texts could be read. The id stays zero
        // and the name falls back on the zero AUID's text, so it is not left empty.
        EXPECT_EQ(definition.ReadMetaDefinition(&holder), AAFRESULT_PROP_NOT_PRESENT);
        EXPECT_EQ(definition.id, Auid{});
        EXPECT_EQ(definition.IdText(), AuidToText(Auid{}));
        EXPECT_EQ(definition.name, AuidToText(Auid{}));
    }
}

TEST(DefinitionT, TheIdAloneReadsNoTexts)
{
    NiceMock<testsupport::MockIUnknown> holder;
    StrictMock<testsupport::MockIAAFMetaDefinition> meta;
    aaftest::AnswerQuery(holder, IID_IAAFMetaDefinition, static_cast<IAAFMetaDefinition*>(&meta));
    // Only the AUID is asked for (and the interface released): a strict double fails on anything else.
    EXPECT_CALL(meta, GetAUID(_)).WillOnce(testing::DoAll(testing::SetArgPointee<0>(ToAafUid(kLinear)), Return(0)));
    // Release may be called any number of times, including none.
    EXPECT_CALL(meta, Release()).WillRepeatedly(Return(0));
    DefinitionT definition;
    EXPECT_EQ(definition.ReadMetaDefinitionId(&holder), 0);
    EXPECT_EQ(definition.id, kLinear);
    // ReadMetaDefinitionId sets only id: the name and the id text stay empty.
    EXPECT_EQ(definition.name, "");
    EXPECT_EQ(definition.IdText(), "");

    NiceMock<testsupport::MockIUnknown> refusing;
    aaftest::RefuseQueries(refusing);
    // A refused query is passed back as the status.
    EXPECT_EQ(DefinitionT().ReadMetaDefinitionId(&refusing), E_NOINTERFACE);
}

TEST(DefinitionT, ReadingAgainReleasesTheEarlierInterface)
{
    NiceMock<testsupport::MockIUnknown> holder;
    NiceMock<testsupport::MockIAAFDefObject> first;
    NiceMock<testsupport::MockIAAFDefObject> second;
    aaftest::AnswerDefinition(first, kLinear, u"first");
    aaftest::AnswerDefinition(second, kUnlisted, u"second");
    // The holder hands out first and then second to the two reads in turn.
    EXPECT_CALL(holder, QueryInterface(IID_IAAFDefObject, _))
        .WillOnce(testsupport::HandOut<1>(static_cast<IAAFDefObject*>(&first)))
        .WillOnce(testsupport::HandOut<1>(static_cast<IAAFDefObject*>(&second)));
    // Each double must be released exactly once by the time it is destroyed; definition leaves its
    // block before either double goes.
    EXPECT_CALL(first, Release()).Times(1);
    EXPECT_CALL(second, Release()).Times(1);
    {
        DefinitionT definition;
        definition.ReadDefObject(&holder);
        definition.ReadDefObject(&holder);
        // The second read replaces the name and id from the first.
        EXPECT_EQ(definition.name, "second");
        EXPECT_EQ(definition.id, kUnlisted);
    }
}

TEST(DefinitionT, UnlistedAuidIsNamedByItsTextAndNotKnown)
{
    // known starts true so that the test sees the function clear it.
    bool known = true;
    // An unlisted AUID is named by its AuidToText form.
    EXPECT_EQ(GetDefinitionName(kUnlisted, known), "{0x12345678, 0x9abc, 0xdef0, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}}");
    EXPECT_FALSE(known);
}

}  // namespace
