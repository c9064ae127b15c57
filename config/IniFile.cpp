#include "config/IniFile.h"

#include <atomic>
#include <stdexcept>

#include <QFile>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include "config/InputFile.h"
#include "config/IniValueCheck.h"
#include "config/MemoryFile.h"
#include "config/OutputFile.h"
#include "config/ScratchFolder.h"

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

// Saves into a new OutputFile on target and commits it; false when the file cannot be written, the
// target unchanged, with the reason in failure unless save gave one. A target that cannot be read
// raises its own reason.
template <typename Save>
bool SaveAndCommitTo(const std::string& target, std::string& failure, Save save)
{
    failure.clear();
    std::unique_ptr<OutputFile> out;
    try {
        out = std::make_unique<OutputFile>(target);
        out->Open();
    } catch (const std::exception& e) {
        failure = ReasonOf(e.what());
        return false;
    }
    if (!save(*out)) {
        if (failure.empty())
            failure = out->WriteError();
        return false;
    }
    try {
        out->Commit();
        return true;
    } catch (const std::exception& e) {
        failure = ReasonOf(e.what());
        return false;
    }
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
    auto settings = std::make_unique<MemorySettings>(std::make_unique<MemoryFile>(bytes, path));
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 always reads INI text as UTF-8; Qt 5 reads raw bytes as Latin-1 unless told otherwise.
    settings->setIniCodec("UTF-8");
#endif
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

bool SyncIniFile(QSettings& settings)
{
    settings.sync();
    // A FormatError only says the file held lines Qt could not parse; it writes the file regardless.
    return settings.status() != QSettings::AccessError;
}

IniOutput::IniOutput(const std::string& target) : IniOutput(target, OpenIniFileIfAny(target).get()) {}

IniOutput::IniOutput(const std::string& target, const QSettings* held) : target_(target)
{
    folder_ = std::make_unique<ScratchFolder>(target);
    // A name of its own in this process: Qt keeps a parse by path and would take it again.
    static std::atomic<long> files{0};
    fileName_ = QStringLiteral("settings") + QString::number(++files) + QStringLiteral(".ini");
    settings_ = std::make_unique<QSettings>(folder_->PathOf(fileName_), QSettings::IniFormat);
    // The held values as they were decoded once, as the check read them.
    if (held != nullptr)
        for (const QString& key : held->allKeys())
            settings_->setValue(key, held->value(key));
}

IniOutput::~IniOutput()
{
    // Qt is done with its files before the folder goes.
    settings_.reset();
    folder_.reset();
}

bool IniOutput::SaveInto(OutputFile& out)
{
    failure_.clear();
    std::string bytes;
    if (!SyncIniFile(*settings_) || !folder_->Read(fileName_.toStdString(), &bytes)) {
        failure_ = "Qt could not write the settings beside the file";
        return false;
    }
    return out.Write(bytes);
}

bool IniOutput::SaveAndCommit()
{
    return SaveAndCommitTo(target_, failure_, [this](OutputFile& out) { return SaveInto(out); });
}

bool IniTextOutput::SaveInto(OutputFile& out)
{
    failure_.clear();
    const std::string heldBytes = held_ == HeldKeys::Kept ? ReadInputFile(target_) : HeldIniBytes(target_);
    std::string bytes = text_.Bytes();
    // A target that holds these very bytes (the same run made again) has no key of its own to keep.
    if (held_ == HeldKeys::Dropped || heldBytes.empty() || heldBytes == bytes)
        return out.Write(bytes);
    bytes.clear();
    // What the target holds comes first, read as OpenIniFile reads it, so that the values set here
    // replace it key by key.
    IniDocument merged;
    {
        const std::unique_ptr<QSettings> held = IniSettingsFromBytes(heldBytes, target_);
        for (const QString& key : held->allKeys()) {
            const QVariant value = held->value(key);
            if (value.userType() != QMetaType::QString)
                return SaveThroughSettings(out, *held);
            merged.Set(key, value.toString());
        }
    }
    for (const IniDocument::Value& value : text_.Values())
        merged.Set(value.key, value.text);
    return out.Write(merged.Bytes());
}

bool IniTextOutput::SaveThroughSettings(OutputFile& out, const QSettings& held)
{
    try {
        IniOutput file(target_, &held);
        for (const IniDocument::Value& value : text_.Values())
            file.settings().setValue(value.key, value.text);
        const bool saved = file.SaveInto(out);
        failure_ = file.Failure();
        return saved;
    } catch (const std::runtime_error& e) {
        // The held bytes were read and checked already: what fails here is the folder beside.
        failure_ = ReasonOf(e.what());
        return false;
    }
}

bool IniTextOutput::SaveAndCommit()
{
    return SaveAndCommitTo(target_, failure_, [this](OutputFile& out) { return SaveInto(out); });
}
