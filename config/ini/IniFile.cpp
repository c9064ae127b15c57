#include "config/ini/IniFile.h"

#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <sys/mman.h>
#include <vector>

#include <QByteArray>
#include <QDataStream>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include "config/ini/IniStoredValues.h"
#include "config/ini/IniValueCheck.h"
#include "config/InputFile.h"
#include "config/ini/MemoryFile.h"
#include "config/ini/QtMessageSilence.h"
#include "config/commit/OutputFile.h"

namespace {

// Settings read from bytes in memory, which live as long as they do.
class MemorySettings : public QSettings {
public:
    explicit MemorySettings(std::unique_ptr<MemoryFile> file)
        : QSettings(file->path(), QSettings::IniFormat), file_(std::move(file))
    {
    }

private:
    std::unique_ptr<MemoryFile> file_;
};

// The reason at the end of a failure's text ("Unable to write beside \"x\": Read-only file
// system" gives "Read-only file system"); the whole text where it names none.
std::string ReasonOf(const std::string& failure)
{
    const auto at = failure.rfind("\": ");
    return at == std::string::npos ? failure : failure.substr(at + 3);
}

// Whether two values read from INI files are the same: of one type, and equal, or stored alike
// (a float that is not a number equals nothing, not even itself).
bool SameValue(const QVariant& a, const QVariant& b)
{
    if (a.userType() != b.userType())
        return false;
    if (a == b)
        return true;
    const auto stored = [](const QVariant& value) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << value;
        return bytes;
    };
    return stored(a) == stored(b);
}

// Qt's INI reader cannot fail cleanly when memory runs out while it parses (it crashes unwinding
// its own objects), so the room a parse takes is looked for first: some times the file's bytes for
// a large value, and a few hundred bytes a key and some tens a list item for many small ones. The
// room is reserved writable, as an allocation is, so that a limit on the address space (ulimit -v)
// or on the data segment (ulimit -d) counts it, and strict overcommit charges it; untouched it takes
// no memory, and it is given back at once. A limit that leaves too little fails the run as out of
// memory.
void CheckRoomToParse(const std::string& bytes)
{
    std::size_t lines = 1, items = 0;
    for (const char c : bytes) {
        lines += c == '\n';
        items += c == ',';
    }
    constexpr std::size_t kPerByte = 6, kPerLine = 256, kPerItem = 64;
    const std::size_t most = std::numeric_limits<std::size_t>::max() / 4;
    if (bytes.size() > most / kPerByte || lines > most / kPerLine || items > most / kPerItem)
        throw std::bad_alloc();
    const std::size_t room = bytes.size() * kPerByte + lines * kPerLine + items * kPerItem;
    void* const reserved =
        ::mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED)
        throw std::bad_alloc();
    ::munmap(reserved, room);
}

// What an INI file the run rewrites holds now, checked before QSettings decodes any of it.
std::string HeldIniBytes(const std::string& target)
{
    std::string bytes = ReadInputFile(target);
    CheckIniValues(bytes, target);
    return bytes;
}

}  // namespace

// A file the run only reads is read from a copy of its bytes: its name may be any bytes the file
// system takes (Qt's names are text), and a FIFO or device there is never opened. The check and
// QSettings read the same bytes as UTF-8.
std::unique_ptr<QSettings> IniSettingsFromBytes(const std::string& bytes, const std::string& path)
{
    CheckIniValues(bytes, path);
    CheckRoomToParse(bytes);
    // Qt parses every section now, and what it has to say of the values stays unprinted.
    const QtMessageSilence silence;
    auto settings = std::make_unique<MemorySettings>(std::make_unique<MemoryFile>(bytes, path));
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 always reads INI text as UTF-8; Qt 5 reads raw bytes as Latin-1 unless told otherwise.
    settings->setIniCodec("UTF-8");
#endif
    settings->allKeys();
    return settings;
}

std::unique_ptr<QSettings> OpenIniFile(const std::string& path)
{
    return IniSettingsFromBytes(ReadInputFile(path), path);
}

std::unique_ptr<QSettings> OpenIniFileIfAny(const std::string& path)
{
    const std::string bytes = ReadInputFile(path);
    if (bytes.empty())
        return nullptr;
    return IniSettingsFromBytes(bytes, path);
}

std::string IniText(const QSettings& settings, const QString& key)
{
    const QVariant value = settings.value(key);
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", ")).toStdString();
    return value.toString().toStdString();
}

bool IniTextOutput::SaveInto(OutputFile& out)
{
    // Reading the keys back, and comparing values of types QtCore cannot store, makes Qt warn.
    const QtMessageSilence silence;
    failure_.clear();
    const std::string heldBytes = held_ == HeldKeys::Kept ? ReadInputFile(target_) : HeldIniBytes(target_);
    std::string bytes = text_.Bytes();
    // A target that holds these very bytes (the same run made again) has no key of its own to keep.
    if (held_ == HeldKeys::Dropped || heldBytes.empty() || heldBytes == bytes)
        return out.Write(bytes);
    bytes.clear();
    // What the target holds comes first, read as OpenIniFile reads it, so that the values set here
    // replace it key by key.
    const std::unique_ptr<QSettings> held = IniSettingsFromBytes(heldBytes, target_);
    const QStringList keys = held->allKeys();
    IniDocument merged;
    std::optional<IniStoredValues> stored;
    for (const QString& key : keys) {
        const QVariant value = held->value(key);
        if (value.userType() == QMetaType::QString) {
            merged.Set(key, value.toString());
            continue;
        }
        // A key Qt lists but never gives back (its slashes fold into another key) holds nothing.
        if (!held->contains(key))
            continue;
        if (!stored)
            stored.emplace(heldBytes);
        if (const std::optional<std::string> text = stored->AsciiText(key))
            merged.SetStored(key, *text);
    }
    const std::vector<IniDocument::Value> values = text_.Values();
    for (const IniDocument::Value& value : values)
        merged.Set(value.key, value.text);
    bytes = merged.Bytes();
    if (!out.Write(bytes))
        return false;
    if (!stored)
        return true;
    // Values copied as the file spelled them are read back before the file may be committed.
    const std::unique_ptr<QSettings> written = IniSettingsFromBytes(bytes, target_);
    QHash<QString, QVariant> meant;
    for (const QString& key : keys)
        if (held->contains(key))
            meant.insert(key, held->value(key));
    for (const IniDocument::Value& value : values)
        meant.insert(value.key, value.text);
    for (auto it = meant.constBegin(); it != meant.constEnd(); ++it) {
        if (!SameValue(written->value(it.key()), it.value())) {
            failure_ = "the value of \"" + it.key().toStdString() + "\" would not read back as it was";
            return false;
        }
    }
    return true;
}

// A target that cannot be read raises its own reason; every other failure is told by Failure().
bool IniTextOutput::SaveAndCommit()
{
    failure_.clear();
    std::unique_ptr<OutputFile> out;
    try {
        out = std::make_unique<OutputFile>(target_);
        out->Open();
    } catch (const std::exception& e) {
        failure_ = ReasonOf(e.what());
        return false;
    }
    if (!SaveInto(*out)) {
        if (failure_.empty())
            failure_ = out->WriteError();
        return false;
    }
    try {
        out->Commit();
        return true;
    } catch (const std::exception& e) {
        failure_ = ReasonOf(e.what());
        return false;
    }
}
