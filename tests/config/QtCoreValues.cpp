/*
 * Builds the QtCore values that the config tests write and read back, and the INI text QSettings
 * gives a value in binary form. EveryQtCoreValue returns labelled QVariants: maps, hashes and
 * nested lists, URLs, dates and times under several time specs, JSON and CBOR types, and a variant
 * holding a variant. NestedLists builds nesting of any depth. BinaryFormOf streams a value through
 * QDataStream, and BinaryValueText wraps those bytes as an INI value. The functions share no state
 * and can be called in any order.
 */
#include "tests/config/QtCoreValues.h"

#include <cstdio>

#include <QBitArray>
#include <QByteArrayList>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDataStream>
#include <QDateTime>
#include <QEasingCurve>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLineF>
#include <QLocale>
#include <QRectF>
#include <QRegExp>
#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>

namespace configtest {

std::vector<NamedValue> EveryQtCoreValue()
{
    // One leap-day date and one time with milliseconds, shared by the standalone date and time
    // entries and by every date-and-time entry below.
    const QDate date(2024, 2, 29);
    const QTime time(12, 30, 15, 250);
    // Amplitude and period are set after construction, so this curve differs from a plain
    // OutElastic curve in its parameters and not only in its type.
    QEasingCurve elastic(QEasingCurve::OutElastic);
    elastic.setAmplitude(1.25);
    elastic.setPeriod(0.5);
    // The "value holding a value" entry reads this through its address and gives a QVariant whose
    // own type is QVariant, wrapping this string.
    const QVariant inner(QStringLiteral("held"));
    std::vector<NamedValue> values = {
        {"empty map", QVariantMap{}},
        {"map", QVariantMap{{QStringLiteral("x"), 1},
                            {QStringLiteral("list"), QStringList{QStringLiteral("a"), QStringLiteral("b, c")}},
                            {QStringLiteral("when"), QDateTime(date, time, Qt::UTC)}}},
        {"hash", QVariantHash{{QStringLiteral("k"), 2.5}, {QStringLiteral("n"), QVariant()}}},
        {"list of one item", QVariantList{1}},
        {"list holding a list", QVariantList{QVariantList{1, QStringLiteral("two")}}},
        {"list holding a map", QVariantList{QVariantMap{{QStringLiteral("m"), true}}}},
        {"list holding a URL", QVariantList{QUrl(QStringLiteral("https://example.com/a b?q=1"))}},
        {"list of three", QVariantList{1.5, QStringLiteral("x"), QVariantMap{}}},
        {"URL", QUrl(QStringLiteral("file:///Media/Harbour.mov"))},
        {"UUID", QUuid(QStringLiteral("{67c8770b-44f1-410a-ab9a-f9b5446f13ee}"))},
        {"bit array", QBitArray(11, true)},
        {"empty bit array", QBitArray()},
        {"locale", QLocale(QLocale::French, QLocale::Canada)},
        {"QRegExp", QRegExp(QStringLiteral("a+b*"), Qt::CaseInsensitive, QRegExp::Wildcard)},
        {"regular expression", QRegularExpression(QStringLiteral("^x(y+)$"), QRegularExpression::CaseInsensitiveOption)},
        {"easing curve", QEasingCurve(QEasingCurve::InOutQuad)},
        {"easing curve with parameters", elastic},
        {"date and time in UTC", QDateTime(date, time, Qt::UTC)},
        {"date and time at an offset", QDateTime(date, time, Qt::OffsetFromUTC, 5 * 3600 + 1800)},
        {"date and time in local time", QDateTime(date, time, Qt::LocalTime)},
        {"date and time in an offset zone", QDateTime(date, time, QTimeZone(-7 * 3600))},
        {"date and time in a custom zone",
         QDateTime(date, time, QTimeZone("Studio Time", 3600, QStringLiteral("Studio time"), QStringLiteral("ST")))},
        {"date and time in a zone of a POSIX rule", QDateTime(date, time, QTimeZone("<+0330>-3:30"))},
        {"date", date},
        {"time", time},
        {"JSON value", QJsonValue(3.5)},
        {"JSON text", QJsonValue(QStringLiteral("text"))},
        {"JSON null", QJsonValue(QJsonValue::Null)},
        {"JSON value holding an array", QJsonValue(QJsonArray{1, QStringLiteral("x")})},
        {"JSON object", QJsonObject{{QStringLiteral("a"), 1}, {QStringLiteral("b"), QJsonArray{true, false}}}},
        {"JSON array", QJsonArray{1, 2.5, QStringLiteral("three")}},
        {"JSON document", QJsonDocument(QJsonObject{{QStringLiteral("doc"), QStringLiteral("yes")}})},
        {"CBOR value", QVariant::fromValue(QCborValue(42))},
        {"CBOR value holding an array",
         QVariant::fromValue(QCborValue(QCborArray{1, QStringLiteral("x"), QByteArray("\x01\x02", 2)}))},
        {"CBOR array", QVariant::fromValue(QCborArray{1, QCborMap{{2, QStringLiteral("two")}}, QCborValue(QCborSimpleType(99))})},
        {"CBOR map", QVariant::fromValue(QCborMap{{1, QStringLiteral("one")}, {QStringLiteral("k"), QCborArray{}}})},
        {"CBOR tagged",
         QVariant::fromValue(QCborValue(QCborKnownTags::DateTimeString, QStringLiteral("2024-02-29T12:30:15Z")))},
        {"CBOR simple type", QVariant::fromValue(QCborSimpleType::False)},
        {"byte array list", QVariant::fromValue(QByteArrayList{"a", QByteArray("\0\xff", 2)})},
        {"size and lines", QVariantList{QSizeF(1.5, 2), QLineF(0, 1, 2, 3), QRectF(0.5, 1, 2, 3)}},
        {"character", QChar(0x263A)},
        {"null pointer", QVariant::fromValue(nullptr)},
        {"value holding a value", QVariant(QMetaType::QVariant, &inner)},
        {"invalid value in a list", QVariantList{QVariant(), 2}},
    };
    // The named zone is added only when the host's time zone data knows it, so the length of the
    // returned list depends on the machine and callers cannot rely on a fixed count.
    const QTimeZone berlin(QByteArrayLiteral("Europe/Berlin"));
    if (berlin.isValid())
        values.push_back({"date and time in a time zone", QDateTime(date, time, berlin)});
    return values;
}

// The innermost list is always empty; levels of 1 or less give one empty list, because the loop
// does not run.
QVariant NestedLists(int levels)
{
    QVariant value = QVariantList{};
    // Each pass wraps the previous value in a one-item list. For levels 3: [] becomes [[]], then
    // [[[]]].
    for (int level = 1; level < levels; ++level)
        value = QVariantList{value};
    return value;
}

QByteArray BinaryFormOf(const QVariant& value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The stream version depends on the value's type: a QDateTime is streamed in the Qt 5.6 format
    // and every other type in the Qt 4.0 format. A change here changes every expected byte string
    // built from it.
    stream.setVersion(value.userType() == QMetaType::QDateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
    stream << value;
    return bytes;
}

std::string BinaryValueText(const QByteArray& bytes, bool dateTime)
{
    std::string text = dateTime ? "@DateTime(" : "@Variant(";
    // Every byte is escaped, printable ASCII included. For example, the bytes 0x00 0xff give
    // "@Variant(\x00\xff)".
    for (const char c : bytes) {
        char escape[8];
        // The cast to unsigned char keeps bytes above 0x7f at two hex digits instead of a
        // sign-extended int. "\xHH" and its terminator take 5 of the 8 chars.
        std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
        text += escape;
    }
    return text + ")";
}

}  // namespace configtest
