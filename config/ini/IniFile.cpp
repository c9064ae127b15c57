#include "config/ini/IniFile.h"

#include <algorithm>
#include <limits>
#include <map>
#include <new>
#include <stdexcept>
#include <string_view>
#include <sys/mman.h>
#include <vector>

#include <QByteArray>
#include <QDataStream>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include "config/ini/IniReader.h"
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

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

bool SameIniValue(const QVariant& a, const QVariant& b)
{
    if (a.userType() != b.userType())
        return false;
    if (a == b)
        return true;
    // Dates and times stored alike are equal, and Qt 5.15 crashes storing one in a zone this system
    // lacks; a list (a value's texts) may hold one, so it is compared item by item.
    if (a.userType() == QMetaType::QDateTime)
        return false;
    if (a.userType() == QMetaType::QVariantList) {
        const QVariantList x = a.toList(), y = b.toList();
        return std::equal(x.cbegin(), x.cend(), y.cbegin(), y.cend(), SameIniValue);
    }
    const auto stored = [](const QVariant& value) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << value;
        return bytes;
    };
    return stored(a) == stored(b);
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
    // A target the run empties is read only to learn that it can be: none of its values is judged.
    const std::string heldBytes = ReadInputFile(target_);
    std::string bytes = text_.Bytes();
    // A target that holds these very bytes (the same run made again) has no key of its own to keep.
    if (held_ == HeldKeys::Dropped || heldBytes.empty() || heldBytes == bytes)
        return Write(out, bytes);
    bytes.clear();
    // What QSettings reads from the target (its values checked first, and parsed at once, while the
    // room for it is known to be there) is what the rewrite must read back, with the values set here.
    std::map<QString, QVariant> meant;  // in the order QSettings lists keys, which reads fastest
    {
        const std::unique_ptr<QSettings> held = IniSettingsFromBytes(heldBytes, target_);
        for (const QString& key : held->allKeys())
            if (IsReadableIniKey(key))
                meant.emplace_hint(meant.end(), key, held->value(key));
    }
    const std::vector<IniDocument::Value> values = text_.Values();
    for (const IniDocument::Value& value : values)
        meant.insert_or_assign(value.key, value.text);
    // Every key kept keeps its value's bytes, which any host reads as it read them, with any codec;
    // the values set here replace them key by key.
    IniDocument merged;
    {
        const QHash<QString, IniValue> kept = IniValues(heldBytes);
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
            if (IsReadableIniKey(it.key()))
                merged.SetStored(it.key(), IniValueOnItsOwnLine(it->bytes));
    }
    for (const IniDocument::Value& value : values)
        merged.Set(value.key, value.text);
    bytes = merged.Bytes();
    // A byte order mark makes Qt 5 read the raw bytes as UTF-8 whatever its codec: it stays.
    if (heldBytes.starts_with(kByteOrderMark))
        bytes.insert(0, kByteOrderMark);
    if (!Write(out, bytes))
        return false;
    // The file may be committed only when QSettings reads from it what was meant, and no other key.
    const std::unique_ptr<QSettings> written = IniSettingsFromBytes(bytes, target_);
    const QStringList writtenKeys = written->allKeys();
    for (const auto& [key, value] : meant) {
        if (!SameIniValue(written->value(key), value) || (!value.isValid() && !written->contains(key))) {
            failure_ = "the value of \"" + key.toStdString() + "\" would not read back as it was";
            return false;
        }
    }
    // Every key meant is there: any other is one too many.
    if (static_cast<std::size_t>(std::count_if(writtenKeys.begin(), writtenKeys.end(), IsReadableIniKey)) != meant.size()) {
        for (const QString& key : writtenKeys) {
            if (IsReadableIniKey(key) && meant.count(key) == 0) {
                failure_ = "the key \"" + key.toStdString() + "\" would be added";
                break;
            }
        }
        return false;
    }
    return true;
}

bool IniTextOutput::Write(OutputFile& out, std::string_view bytes)
{
    if (out.Write(bytes))
        return true;
    failure_ = out.WriteError();
    return false;
}

// A target that cannot be read raises its own reason, as does memory running out; every other
// failure is told by Failure().
bool IniTextOutput::SaveAndCommit()
{
    failure_.clear();
    std::unique_ptr<OutputFile> out;
    try {
        out = std::make_unique<OutputFile>(target_);
        out->Open();
    } catch (const std::runtime_error& e) {
        failure_ = ReasonOf(e.what());
        return false;
    }
    if (!SaveInto(*out))
        return false;
    try {
        out->Commit();
        return true;
    } catch (const std::runtime_error& e) {
        failure_ = ReasonOf(e.what());
        return false;
    }
}
