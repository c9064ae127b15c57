/*
 * Keeps the process-wide map of media paths and moves it to and from INI files. Paths the import
 * meets map to themselves and are written out as a numbered file list. A relink list read back
 * maps each old path to its new one, which MapSourcePath applies, percent-decoding any path the
 * map lacks. The map is shared state, so a list is loaded before paths are mapped.
 */
#include "config/SourcePaths.h"

#include <QSettings>
#include <QString>
#include <QStringList>

#include "config/ini/IniFile.h"
#include "config/PathText.h"

std::map<std::string, std::string> SourcePathMap;

void ClearSourcePathMap()
{
    SourcePathMap.clear();
}

void RememberSourcePath(const std::string& path)
{
    SourcePathMap[path] = path;
}

void MapSourcePath(std::string& path)
{
    const auto it = SourcePathMap.find(path);
    path = it != SourcePathMap.end() ? it->second : PercentDecode(path);
}

bool SaveMediaFileList(const std::string& filePath, std::string* failure)
{
    return WriteMediaFileListIni(filePath, failure);
}

bool WriteMediaFileListIni(const std::string& filePath, std::string* failure)
{
    if (filePath.empty())
        return false;
    IniTextOutput file(filePath);
    IniDocument& text = file.text();
    int i = 0;
    // Empty values are skipped without taking an index, so sections are numbered 0, 1, 2 with no
    // gaps and i ends as the count written.
    for (const auto& [key, value] : SourcePathMap) {
        if (value.empty())
            continue;
        const std::string decoded = PercentDecode(value);
        const QString section = QStringLiteral("FileName") + QString::number(i) + QLatin1Char('/');
        text.Set(section + QStringLiteral("FilePath"), QString::fromStdString(value));
        text.Set(section + QStringLiteral("FileName"), QString::fromStdString(FileNameOfPath(decoded)));
        text.Set(section + QStringLiteral("FormattedPath"), QString::fromStdString(decoded));
        ++i;
    }
    text.Set(QStringLiteral("Number_of_File"), i);
    const bool saved = file.SaveAndCommit();
    if (failure != nullptr)
        *failure = file.Failure();
    return saved;
}

void LoadMediaRelinkList(const std::string& filePath)
{
    ReadMediaRelinkIni(filePath);
}

void ReadMediaRelinkIni(const std::string& filePath)
{
    if (filePath.empty())
        return;
    const auto settings = OpenIniFileIfAny(filePath);
    if (!settings)
        return;
    const int n = settings->value(QStringLiteral("Number_of_File")).toInt();

    // The count comes from the file; walk only the "File_" sections that exist, so a damaged count
    // cannot make the loop run for billions of indexes.
    int present = 0;
    for (const QString& group : settings->childGroups()) {
        if (!group.startsWith(QStringLiteral("File_")))
            continue;
        bool ok = false;
        const int index = group.mid(5).toInt(&ok);
        // The group must read back exactly as "File_" and its number, so "File_07" is passed over;
        // with Number_of_File 3 and groups File_0 and File_2, present becomes 3.
        if (ok && index >= 0 && index < n && index + 1 > present && group == QStringLiteral("File_") + QString::number(index))
            present = index + 1;
    }

    for (int i = 0; i < present; ++i) {
        const QString section = QStringLiteral("File_") + QString::number(i) + QLatin1Char('/');
        std::string orig = IniText(*settings, section + QStringLiteral("OrigFilePath"));
        const std::string newPath = IniText(*settings, section + QStringLiteral("NewFilePath"));
        // With no old path given, the new path maps to itself.
        if (orig.empty())
            orig = newPath;
        if (!orig.empty())
            SourcePathMap[orig] = newPath;
    }
}
