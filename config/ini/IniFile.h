#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <QSettings>
#include <QString>
#include <QVariant>

#include "config/ini/IniDocument.h"

class OutputFile;

// An INI file the run only reads (preferences, relink list, what a file it rewrites holds), read
// from a copy of its bytes in memory: raw UTF-8 text is read as UTF-8, Qt's own "\x" escapes are
// understood as well, and its values are checked (CheckIniValues) on the very bytes and in the very
// text encoding QSettings parses. A missing or special file reads as empty; nothing is written to
// disk, so the temporary folder need not be writable and nothing is left behind. The settings are
// for reading alone: nothing set on them is written.
std::unique_ptr<QSettings> OpenIniFile(const std::string& path);

// Settings read as OpenIniFile reads the file at path, from bytes that file held.
std::unique_ptr<QSettings> IniSettingsFromBytes(const std::string& bytes, const std::string& path);

// OpenIniFile, or null where the file holds no bytes at all (missing, empty, or not a regular
// file): there is nothing to read.
std::unique_ptr<QSettings> OpenIniFileIfAny(const std::string& path);

// The value under key as UTF-8 text. Qt splits an unquoted value at its commas; such a value comes
// back joined with ", " rather than lost.
std::string IniText(const QSettings& settings, const QString& key);

// Whether two values read from INI files are the same: of one type, and equal, or stored alike (a
// float that is not a number equals nothing, not even itself), a list item by item.
bool SameIniValue(const QVariant& a, const QVariant& b);

// What an INI file the run writes from texts and numbers alone does with the keys the target holds.
enum class HeldKeys {
    Kept,     // the keys set here join, or replace, them
    Dropped,  // the file holds the keys set here alone (the target must still be readable)
};

// An INI file the run writes from texts and numbers alone: the keys set here in the bytes QSettings
// would write (plain ASCII with "\x" escapes for every other character, which a Qt 5 host reads
// back without loss), but without a file of its own, a lock file and their flushes to disk. Every
// key the target holds and the run does not set is kept, named as QSettings names the key it reads,
// with its value's bytes as the file spelled them (raw bytes too), so that a host reads what it read
// before with whichever codec it reads; a byte order mark at the file's start stays. Such a file
// is read back before it is staged, and is staged only when every key holds what the run meant it
// to hold and no other key is there.
class IniTextOutput {
public:
    explicit IniTextOutput(std::string target, HeldKeys held = HeldKeys::Kept)
        : target_(std::move(target)), held_(held)
    {
    }
    IniDocument& text() { return text_; }
    // Puts the file's bytes into out; false when they could not be made or written.
    bool SaveInto(OutputFile& out);
    // SaveInto a new OutputFile on the target, committed at once; false on any failure.
    bool SaveAndCommit();
    // Why the last save failed: as the system gives it ("No space left on device"), or the key that
    // would not read back; empty when none did.
    const std::string& Failure() const { return failure_; }

private:
    bool Write(OutputFile& out, std::string_view bytes);

    std::string target_;
    HeldKeys held_;
    IniDocument text_;
    std::string failure_;
};
