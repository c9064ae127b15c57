// The walk over values in Qt's binary form, judged by Qt's own load of the very same bytes: where
// the walk lets a value through, Qt's load ends where the walk ended (or fails where the walk says
// Qt stops), for what Qt writes and for those bytes cut short or altered anywhere.
#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QDataStream>
#include <QDate>
#include <QIODevice>
#include <QString>
#include <QTime>
#include <QVariant>

#include <gtest/gtest.h>

#include "config/ini/BinaryValueWalk.h"
#include "config/ini/QtMessageSilence.h"
#include "support/Sanitized.h"
#include "tests/config/QtCoreValues.h"

namespace {

using namespace std::string_literals;
using Outcome = BinaryValueWalk::Outcome;

QByteArray Bytes(const std::string& bytes)
{
    return QByteArray(bytes.data(), static_cast<int>(bytes.size()));
}

// bytes as Qt loads them from an INI value: with the closing parenthesis.
QByteArray Loaded(const QByteArray& bytes)
{
    return bytes + ')';
}

BinaryForm FormOf(const QVariant& value)
{
    return value.userType() == QMetaType::QDateTime ? BinaryForm::DateTime : BinaryForm::Variant;
}

// Why Qt's own load of bytes does not end as the walk says it does; empty when it does.
std::string Disagreement(const QByteArray& bytes, BinaryForm form, const BinaryValueWalk& walk)
{
    QByteArray copy = bytes;
    QDataStream stream(&copy, QIODevice::ReadOnly);
    stream.setVersion(form == BinaryForm::Variant ? QDataStream::Qt_4_0 : QDataStream::Qt_5_6);
    QVariant value;
    {
        const QtMessageSilence silence;
        stream >> value;
    }
    const bool sound = stream.status() == QDataStream::Ok;
    const qint64 end = stream.device()->pos();
    if (walk.outcome == Outcome::Read && (!sound || end != static_cast<qint64>(walk.end)))
        return "the walk read to " + std::to_string(walk.end) + ", Qt to " + std::to_string(end) +
               (sound ? "" : ", its stream failed");
    if (walk.outcome == Outcome::Stopped && sound)
        return "the walk stopped, Qt read to " + std::to_string(end);
    if (walk.outcome == Outcome::Damaged && sound)
        return "the walk found damage, Qt read to " + std::to_string(end);
    return {};
}

TEST(BinaryValueWalk, WhatQtWritesIsReadToWhereQtsLoadEnds)
{
    std::vector<configtest::NamedValue> values = configtest::EveryQtCoreValue();
    values.push_back({"lists nested 64 deep", configtest::NestedLists(64)});
    for (const auto& [label, value] : values) {
        SCOPED_TRACE(label);
        const QByteArray bytes = Loaded(configtest::BinaryFormOf(value));
        const BinaryValueWalk walk = WalkBinaryValue(bytes, FormOf(value));
        EXPECT_EQ(walk.outcome, Outcome::Read);
        EXPECT_EQ(walk.end, static_cast<std::size_t>(bytes.size()) - 1);
        EXPECT_EQ(Disagreement(bytes, FormOf(value), walk), "");
    }
}

// QVariant's load maps the numbers of Qt 4's types to its own, resolves a type by its name as this
// process knows it, makes a value of an unknown number from its low 30 bits, reads a text for a value
// of no type, and stops at a type QtCore cannot load: the walk reads each as Qt does.
TEST(BinaryValueWalk, TypeNumbersAreReadAsQtReadsThem)
{
    const struct {
        const char* label;
        std::string bytes;
        Outcome outcome;
    } cases[] = {
        {"a colour (QtGui)", "\0\0\0\x43\x01\xff\xff\xff\xff\0\0\0\0\0\0"s, Outcome::Stopped},
        {"a font (QtGui)",
         "\0\0\0@\0\0\0\x14\0S\0a\0n\0s\0 \0S\0e\0r\0i\0f@(\0\0\0\0\0\0\xff\xff\xff\xff\x05\x01\0\x32\x10"s,
         Outcome::Stopped},
        {"a size policy (QtWidgets, Qt 4's 75)", "\0\0\0\x4b\0\0\0\0"s, Outcome::Stopped},
        {"a font by Qt 4's extended number 161", "\0\0\0\xa1\0\0\0\0"s, Outcome::Stopped},
        {"a host's own type", "\0\0\0\x7f\0\0\0\x09HostPoint\0\0\0\x01"s, Outcome::Stopped},
        {"a host's own type as 1024", "\0\0\x04\0\0\0\0\x09HostPoint\0\0\0\x01"s, Outcome::Stopped},
        {"a model index", "\0\0\0\x8b"s, Outcome::Stopped},
        {"void, then a text", "\0\0\0\x8c\0\0\0\x02\0x"s, Outcome::Read},
        {"a pointer", "\0\0\0\x80"s, Outcome::Stopped},
        {"a colour in a list, then a number", "\0\0\0\x09\0\0\0\x02\0\0\0\x43\x01\xff\xff\xff\xff\0\0\0\0\0\0\0\0\0\x02\0\0\0\x07"s,
         Outcome::Stopped},
        {"a colour in a map", "\0\0\0\x08\0\0\0\x01\0\0\0\x02\0c\0\0\0\x43\x01\xff\xff\xff\xff\0\0\0\0\0\0"s, Outcome::Stopped},
        {"a map by its name", "\0\0\0\x7f\0\0\0\x0cQVariantMap\0\0\0\0\x01\0\0\0\x02\0x\0\0\0\x02\0\0\0\x01"s, Outcome::Read},
        {"an int by its name", "\0\0\0\x7f\0\0\0\x04int\0\0\0\0\x05"s, Outcome::Read},
        {"a long by Qt 4's number 129", "\0\0\0\x81\0\0\0\0\0\0\0\x05"s, Outcome::Read},
        {"a float by Qt 4's number 135", "\0\0\0\x87\x3f\x80\0\0"s, Outcome::Read},
        {"no type, then a text", "\0\0\0\0\0\0\0\x02\0x"s, Outcome::Read},
        {"an unknown number, then a text", "\0\0\0\x64\0\0\0\0"s, Outcome::Read},
        {"void by a number beyond Qt's, then a text", "\x40\0\0\x8c\0\0\0\0"s, Outcome::Read},
        {"an int by its low 30 bits", "\x40\0\0\x63\0\0\0\x05"s, Outcome::Read},
        {"a null pointer", "\0\0\0\x94"s, Outcome::Read},
        {"a null text", "\0\0\0\x0a\xff\xff\xff\xff"s, Outcome::Read},
        {"a null list", "\0\0\0\x09\0\0\0\0"s, Outcome::Read},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QByteArray bytes = Loaded(Bytes(c.bytes));
        const BinaryValueWalk walk = WalkBinaryValue(bytes, BinaryForm::Variant);
        EXPECT_EQ(walk.outcome, c.outcome);
        EXPECT_EQ(Disagreement(bytes, BinaryForm::Variant, walk), "");
    }
}

// A date and time in the form of Qt 5.6, in the zone of the name given: a zone by its name alone,
// or a custom zone's.
QByteArray InZone(const QString& name, bool custom)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_6);
    stream << quint32{QMetaType::QDateTime} << quint8{0} << QDate(2024, 2, 29) << QTime(12, 30) << qint8{Qt::TimeZone};
    if (custom)
        stream << QStringLiteral("OffsetFromUtc") << name << qint32{3600} << QStringLiteral("Studio time")
               << QStringLiteral("ST") << qint32{0} << QString();
    else
        stream << name;
    return bytes;
}

// Qt opens the file of a zone's name in the zone folder (of a custom zone's too), and makes any other
// zone of a name no file has, or none: only a ".." part, which leads out of the folder, is refused.
TEST(BinaryValueWalk, OnlyAZoneNameWithAPartUpTheTreeIsRefused)
{
    const struct {
        const char* label;
        QString name;
        Outcome outcome;
    } cases[] = {
        {"a blank", QStringLiteral("Studio Time"), Outcome::Read},
        {"a part of more than 14 characters", QStringLiteral("Europe/Studio_Time_Zone_X"), Outcome::Read},
        {"a character past ASCII", QString::fromUtf8("Zon\xc3\xa9/Studio"), Outcome::Read},
        {"a POSIX rule", QStringLiteral("<+0330>-3:30"), Outcome::Read},
        {"none (the system's own zone)", QString(), Outcome::Read},
        {"from the root", QStringLiteral("/etc/localtime"), Outcome::Read},
        {"one this system lacks", QStringLiteral("Asia/Tnkyo"), Outcome::Read},
        {"dots that go nowhere", QStringLiteral("./.../..x/x.."), Outcome::Read},
        {"up the tree", QStringLiteral("Europe/../../../../etc/passwd"), Outcome::Damaged},
        {"up first", QStringLiteral("../zone"), Outcome::Damaged},
        {"up last", QStringLiteral("Europe/.."), Outcome::Damaged},
        {"up alone", QStringLiteral(".."), Outcome::Damaged},
    };
    for (const auto& c : cases) {
        for (const bool custom : {false, true}) {
            SCOPED_TRACE(std::string(c.label) + (custom ? ", a custom zone" : ""));
            const QByteArray bytes = Loaded(InZone(c.name, custom));
            const BinaryValueWalk walk = WalkBinaryValue(bytes, BinaryForm::DateTime);
            EXPECT_EQ(walk.outcome, c.outcome);
            if (c.outcome == Outcome::Read && walk.outcome == Outcome::Read) {
                EXPECT_EQ(walk.end, static_cast<std::size_t>(bytes.size()) - 1);
                EXPECT_EQ(Disagreement(bytes, BinaryForm::DateTime, walk), "");
            }
        }
    }
}

// Runs check in a child process, under an address-space limit where no sanitizer needs the room (a
// value the walk lets through must never make Qt allocate without bound), and returns what it
// reported; a child that dies is reported with the last value it named.
std::string InLimitedChild(const std::function<void(const std::function<void(const std::string&)>&)>& check)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        if (!testsupport::kSanitized) {
            long pages = 0;
            if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(statm, "%ld", &pages) != 1)
                    pages = 0;
                std::fclose(statm);
            }
            const rlim_t room = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (256u << 20);
            const struct rlimit limit = {room, room};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        const auto report = [&](const std::string& text) {
            const std::string line = text + "\n";
            for (std::size_t at = 0; at < line.size();) {
                const ssize_t n = ::write(channel[1], line.data() + at, line.size() - at);
                if (n <= 0)
                    ::_exit(3);
                at += static_cast<std::size_t>(n);
            }
        };
        check(report);
        report("end");
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        text += "the child died (status " + std::to_string(status) + ")\n";
    return text;
}

// Every value Qt writes, cut short at every byte and with every byte altered: the walk finds damage
// in every cut that Qt's load fails on too, and whatever the walk lets through Qt loads as the walk
// read it, in bounded memory.
TEST(BinaryValueWalk, CutOrAlteredValuesAreReadAsQtReadsThemOrRefused)
{
    std::vector<std::pair<std::string, QByteArray>> payloads;
    std::vector<BinaryForm> forms;
    for (const auto& [label, value] : configtest::EveryQtCoreValue()) {
        payloads.emplace_back(label, configtest::BinaryFormOf(value));
        forms.push_back(FormOf(value));
    }
    payloads.emplace_back("a colour in a list", Bytes("\0\0\0\x09\0\0\0\x02\0\0\0\x43\x01\xff\xff\xff\xff\0\0\0\0\0\0\0\0\0\x02\0\0\0\x07"s));
    forms.push_back(BinaryForm::Variant);
    const std::string report = InLimitedChild(
        [&](const std::function<void(const std::string&)>& say) {
            int accepted = 0;
            for (std::size_t p = 0; p < payloads.size(); ++p) {
                const std::string& label = payloads[p].first;
                const QByteArray& whole = payloads[p].second;
                say("value: " + label);
                const auto judge = [&](const QByteArray& bytes, const std::string& change, bool cut) {
                    const BinaryValueWalk walk = WalkBinaryValue(bytes, forms[p]);
                    // Qt is not given what the walk refuses, but for cuts of Qt 4's form, which
                    // Qt's load must fail on too (a date and time of Qt 5.6's form, cut, may end in a
                    // kind or a zone's name that Qt reads and the walk refuses).
                    if (walk.outcome == Outcome::Damaged && (!cut || forms[p] == BinaryForm::DateTime))
                        return;
                    accepted += walk.outcome != Outcome::Damaged;
                    const std::string disagreement = Disagreement(bytes, forms[p], walk);
                    if (!disagreement.empty())
                        say("disagree: " + label + ", " + change + ": " + disagreement);
                };
                for (int size = 0; size < whole.size(); ++size)
                    judge(Loaded(whole.left(size)), "cut to " + std::to_string(size) + " bytes", true);
                for (int at = 0; at < whole.size(); ++at) {
                    const auto was = static_cast<unsigned char>(whole[at]);
                    for (const unsigned value : {0x00u, 0x01u, 0x29u, 0x7Fu, 0x80u, 0xFFu, was ^ 0x01u, was ^ 0x40u}) {
                        QByteArray altered = whole;
                        altered[at] = static_cast<char>(value);
                        judge(Loaded(altered), "byte " + std::to_string(at) + " = " + std::to_string(value), false);
                    }
                }
            }
            say("accepted " + std::to_string(accepted));
        });
    EXPECT_EQ(report.find("disagree:"), std::string::npos) << report;
    EXPECT_NE(report.find("\nend\n"), std::string::npos) << report.substr(report.size() > 2000 ? report.size() - 2000 : 0);
}

}  // namespace
