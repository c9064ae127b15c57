#include "run/Converter.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "aaf/CheckHResult.h"
#include "config/ImportPreferences.h"
#include "config/ini/IniFile.h"
#include "config/NamedParameters.h"
#include "config/commit/CommitJournal.h"
#include "config/commit/OutputPaths.h"
#include "config/ProjectFormat.h"
#include "run/ConversionJob.h"
#include "run/RunState.h"

namespace {

constexpr const char* kParameterNames[] = {"aafFilePath", "xmlFilePath", "prefFilePath",
                                           "mediaSettingPath", "logFilePath"};
constexpr int kModeProjectFormat = 0;
constexpr int kModeMediaList = 1;
constexpr int kModeConvert = 2;
constexpr const char* kAafName = "AAF file";
constexpr const char* kXmlName = "output file";
constexpr const char* kPrefName = "preferences file";
constexpr const char* kMediaName = "media-settings file";
constexpr const char* kLogName = "log file";

// The paths a run writes must name no other path of the run: a log over the input, or a document
// over the preferences, would destroy what the run reads or writes. A character device such as
// /dev/null takes any number of outputs and is exempt.
void CheckPathsApart(const std::vector<std::pair<const char*, std::string>>& written,
                     const std::vector<std::pair<const char*, std::string>>& all)
{
    for (const auto& [name, path] : written) {
        if (path.empty())
            continue;
        int error = 0;
        const PathKind kind = KindOfPath(path, &error);
        if (kind == PathKind::Other)
            throw std::runtime_error("The " + std::string(name) + " \"" + path +
                                     "\" is not a regular file and is left alone");
        if (kind == PathKind::Unreachable)
            throw std::runtime_error("Unable to write the " + std::string(name) + " \"" + path +
                                     "\": " + std::strerror(error));
        if (kind == PathKind::CharacterDevice)
            continue;
        for (const auto& [otherName, other] : all)
            if (name != otherName && NameSameFile(path, other))
                throw std::runtime_error("The " + std::string(name) + " \"" + path + "\" names the same file as the " +
                                         otherName + " \"" + other + "\"; nothing was written");
    }
}

// The mode as the C library's atoi reads it (blanks, a sign, decimal digits; no digits give 0);
// a number outside the int range is no mode at all.
int ModeFromText(const std::string& text)
{
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return value < INT_MIN || value > INT_MAX ? kExitFailure : static_cast<int>(value);
}

// Modes 0 and 1 write into the media-settings file and nowhere else.
void RequireMediaSettingPath(const std::string& path)
{
    if (path.empty())
        throw std::runtime_error("No media-settings file was given");
}

// Number of characters of UTF-8 text: every byte that does not continue a sequence.
std::size_t CharacterCount(const std::string& text)
{
    std::size_t count = 0;
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

// text without its last n characters (n no more than the character count).
std::string DropLastCharacters(const std::string& text, std::size_t n)
{
    std::size_t end = text.size();
    while (n > 0 && end > 0) {
        --end;
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80)
            --n;
    }
    return text.substr(0, end);
}

// The host learns of a failure from the exit code; the text is for whoever reads the console.
void ReportTranslationFailure(const std::string& detail)
{
    std::fputs("ERROR: Unable to translate correctly\n", stderr);
    if (!detail.empty())
        std::fprintf(stderr, "%s\n", detail.c_str());
}

// The AAF layer raises a bare code, after printing its own line on standard output; what went wrong
// is kept in LastErrorText.
std::string AafFailureReason(int code)
{
    std::string what = LastErrorText.empty() ? "error " + std::to_string(code) : LastErrorText;
    // The AAF layer turns a failed allocation into a result code of its own.
    if (what.starts_with("AAFRESULT_NOMEMORY"))
        what += ": out of memory";
    return (code == kAafOpenFailed ? "Unable to open the AAF file \"" : "Unable to read the AAF file \"") +
           GetNamedParameter("aafFilePath") + "\": " + what;
}

// Tells the failure being handled on standard error.
void ReportCurrentFailure()
{
    try {
        throw;
    } catch (int code) {
        ReportTranslationFailure(AafFailureReason(code));
    } catch (const std::bad_alloc&) {
        // Told without a string made for it: there may be no memory for one.
        std::fputs("ERROR: Unable to translate correctly\nThe run ran out of memory\n", stderr);
    } catch (const std::exception& e) {
        ReportTranslationFailure(e.what());
    } catch (const std::string& text) {
        ReportTranslationFailure(text);
    } catch (const char* text) {
        ReportTranslationFailure(text ? text : "");
    } catch (...) {
        ReportTranslationFailure("");
    }
}

// Runs body and turns every failure it raises into false. A run past its commit point has
// succeeded, whatever fails after it (memory for a message, say): its outputs are the new ones.
template <typename Body>
bool RunGuarded(Body&& body)
{
    try {
        body();
        return true;
    } catch (...) {
        if (OutputsCommitted())
            return true;
        ReportCurrentFailure();
    }
    return false;
}

}  // namespace

Converter::Converter(std::string modeText)
    : mode(ModeFromText(modeText)),
      aafFilePath(GetNamedParameter("aafFilePath")),
      xmlFilePath(GetNamedParameter("xmlFilePath")),
      mediaSettingPath(GetNamedParameter("mediaSettingPath")),
      logFilePath(GetNamedParameter("logFilePath"))
{
    PrefFilePath = GetNamedParameter("prefFilePath");
}

bool Converter::AafFileExists() const
{
    return !aafFilePath.empty() && KindOfPath(aafFilePath) != PathKind::Missing;
}

void Converter::PrepareXmlPath()
{
    // The output path is only looked at here: nothing is created, emptied or removed before the
    // document is whole. An output over the input goes to the fallback instead.
    const bool namesInput = xmlFilePath == aafFilePath || NameSameFile(xmlFilePath, aafFilePath);
    // A path that cannot be written for no errno names no file (a folder, a FIFO): it is left alone.
    int error = 0;
    if (!xmlFilePath.empty() && !namesInput) {
        if (IsWritableOutputPath(xmlFilePath, &error))
            return;
        if (error == 0)
            throw std::runtime_error("The output file \"" + xmlFilePath + "\" is not a regular file and is left alone");
    }
    const std::string given =
        "The output file \"" + xmlFilePath + (namesInput ? "\" names the AAF file" : "\" cannot be written");
    xmlFilePath = FallbackXmlPath();
    if (xmlFilePath.empty())
        throw std::runtime_error(given + ", and the AAF file's name gives no other output path");
    // A fallback that fails is named as the fallback, with its reason, after the path the host gave:
    // the host never named it, and that is where the editor must look.
    const std::string fallback = "the fallback \"" + xmlFilePath + "\"";
    if (IsWritableOutputPath(xmlFilePath, &error))
        return;
    if (error == 0)
        throw std::runtime_error(given + ", and " + fallback + " is not a regular file and is left alone");
    const std::string reason = std::string(": ") + std::strerror(error);
    throw std::runtime_error(namesInput ? given + ", and " + fallback + " cannot be written" + reason
                                        : given + ", nor can " + fallback + reason);
}

std::string Converter::FallbackXmlPath() const
{
    if (CharacterCount(aafFilePath) <= 4)
        return std::string();
    std::string fallback = DropLastCharacters(aafFilePath, 3) + "xml";
    // An input already named .xml would be overwritten by its own conversion.
    return fallback == aafFilePath || NameSameFile(fallback, aafFilePath) ? std::string() : fallback;
}

int ReadProjectFormatCode(const JobPaths& paths)
{
    std::string name;
    {
        ConversionJob job(paths.aafPath.c_str());
        name = job.ReadProjectFormatName();
    }
    return ProjectFormatCodeFromName(name);
}

void CollectMediaFileList(const JobPaths& paths, std::string mediaSettingPath)
{
    ConversionJob job(paths.aafPath.c_str());
    job.ExportMediaFileList(mediaSettingPath);
}

void ConvertAafToXml(const JobPaths& paths, std::string xmlPath)
{
    ConversionJob job(paths.aafPath.c_str(), xmlPath.c_str());
    job.Convert();
}

bool Converter::RunProjectFormatMode()
{
    return RunGuarded([this] {
        RequireMediaSettingPath(mediaSettingPath);
        CheckPathsApart({{kMediaName, mediaSettingPath}}, {{kAafName, aafFilePath}, {kMediaName, mediaSettingPath}});
        const JobPaths paths{aafFilePath, "", ""};
        const int code = ReadProjectFormatCode(paths);
        // The file holds the format alone, in the bytes QSettings writes for it after clear().
        IniTextOutput file(mediaSettingPath, HeldKeys::Dropped);
        file.text().Set(QStringLiteral("AAFProjectFormat"), code);
        if (!file.SaveAndCommit())
            throw std::runtime_error("Unable to write the media-settings file \"" + mediaSettingPath + "\"" +
                                     (file.Failure().empty() ? "" : ": " + file.Failure()));
    });
}

bool Converter::RunMediaListMode()
{
    return RunGuarded([this] {
        RequireMediaSettingPath(mediaSettingPath);
        CheckPathsApart({{kMediaName, mediaSettingPath}}, {{kAafName, aafFilePath}, {kMediaName, mediaSettingPath}});
        const JobPaths paths{aafFilePath, "", ""};
        CollectMediaFileList(paths, mediaSettingPath);
    });
}

bool Converter::RunConvertMode()
{
    return RunGuarded([this] {
        PrepareXmlPath();
        CheckPathsApart({{kXmlName, xmlFilePath}, {kLogName, logFilePath}},
                        {{kAafName, aafFilePath},
                         {kPrefName, PrefFilePath},
                         {kMediaName, mediaSettingPath},
                         {kXmlName, xmlFilePath},
                         {kLogName, logFilePath}});
        const JobPaths paths{aafFilePath, xmlFilePath, logFilePath};
        ReadImportPreferences();
        ConvertAafToXml(paths, paths.xmlPath);
    });
}

int RunConverterMain(int argc, char** argv)
{
    if (argc < 2)
        return kExitNoArguments;
    // What an earlier run in this process left behind must not reach this one.
    ResetRunState();
    const int last = std::min(argc - 1, 6);
    for (int position = 2; position <= last; ++position)
        SetNamedParameter(kParameterNames[position - 2], argv[position]);

    Converter converter(argv[1]);
    if (!converter.AafFileExists()) {
        ReportTranslationFailure("The AAF file \"" + GetNamedParameter("aafFilePath") + "\" does not exist");
        return kExitFailure;
    }
    // A FIFO would wait for a writer for ever, and a device or a folder holds no AAF file. (The
    // reader checks again what it opened, which no later swap of the path escapes.)
    int error = 0;
    const PathKind aafKind = KindOfPath(GetNamedParameter("aafFilePath"), &error);
    if (aafKind == PathKind::Unreachable) {
        ReportTranslationFailure("Unable to open the AAF file \"" + GetNamedParameter("aafFilePath") +
                                 "\": " + std::strerror(error));
        return kExitFailure;
    }
    if (aafKind != PathKind::Regular) {
        ReportTranslationFailure("The AAF file \"" + GetNamedParameter("aafFilePath") + "\" is not a regular file");
        return kExitFailure;
    }
    bool succeeded = false;
    switch (converter.Mode()) {
    case kModeProjectFormat: succeeded = converter.RunProjectFormatMode(); break;
    case kModeMediaList: succeeded = converter.RunMediaListMode(); break;
    case kModeConvert: succeeded = converter.RunConvertMode(); break;
    default: ReportTranslationFailure("Unknown run mode \"" + std::string(argv[1]) + "\""); return kExitFailure;
    }
    // What the commit or a removal left beside the outputs, after the failure it may explain.
    TellCommitTroubles();
    return succeeded ? kExitSuccess : kExitFailure;
}
