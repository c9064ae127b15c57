#include "config/ImportPreferences.h"

#include <memory>
#include <string>
#include <utility>

#include <QSettings>
#include <QString>
#include <QVariant>

#include "config/ini/IniFile.h"
#include "config/NamedParameters.h"
#include "config/InputFile.h"

ImportPreferences ImportPrefs;

namespace {

// The preferences file as one read found it, parsed. Each read still reads the file afresh, so
// that it sees the file as it stands; only where the bytes are those the last read found is their
// parse used again, so that the keys of one file cost one parse rather than one each.
struct ParsedPreferences {
    std::string path;
    std::string bytes;
    std::unique_ptr<QSettings> settings;  // null when the file held nothing
};

// Set while ReadImportPreferences reads its keys; a single key read outside it parses on its own.
ParsedPreferences* keptParse = nullptr;

// Hands take the settings and the key's name when the file at filePath holds the key.
template <typename Take>
void ReadPreference(const char* key, const std::string& filePath, Take take)
{
    if (filePath.empty())
        return;
    ParsedPreferences own;
    ParsedPreferences& parsed = keptParse != nullptr ? *keptParse : own;
    std::string bytes = ReadInputFile(filePath);
    if (parsed.path != filePath || parsed.bytes != bytes || (!parsed.settings && !bytes.empty())) {
        parsed.settings = bytes.empty() ? nullptr : IniSettingsFromBytes(bytes, filePath);
        parsed.path = filePath;
        parsed.bytes = std::move(bytes);
    }
    const QString name = QString::fromUtf8(key);
    if (parsed.settings && parsed.settings->contains(name))
        take(*parsed.settings, name);
}

}  // namespace

void ReadStringPreference(const char* key, std::string& field, const std::string& filePath)
{
    ReadPreference(key, filePath,
                   [&](const QSettings& settings, const QString& name) { field = IniText(settings, name); });
}

void ReadBoolPreference(const char* key, bool& field, const std::string& filePath)
{
    // Empty, "0" and "false" in any case are false; any other text is true.
    ReadPreference(key, filePath,
                   [&](const QSettings& settings, const QString& name) {
                       field = settings.value(name).toBool();
                   });
}

void ReadFloatPreference(const char* key, float& field, const std::string& filePath)
{
    ReadPreference(key, filePath,
                   [&](const QSettings& settings, const QString& name) {
                       field = settings.value(name).toFloat();
                   });
}

void ReadImportPreferences()
{
    const std::string path = PrefFilePath;
    ParsedPreferences parsed;
    keptParse = &parsed;
    struct Forget {
        ~Forget() { keptParse = nullptr; }
    } forget;
    ImportPreferences& p = ImportPrefs;
    MediaPreset& m = p.mediaPreset;
    ReadStringPreference("Import_Preset", p.preset, path);
    ReadStringPreference("Import_Width", m.width, path);
    ReadStringPreference("Import_Height", m.height, path);
    ReadStringPreference("Import_FrameRate", m.frameRate, path);
    ReadStringPreference("Import_PixelAspectRatio", m.pixelAspectRatio, path);
    ReadStringPreference("Import_FieldDominance", m.fieldDominance, path);
    ReadStringPreference("Import_Compressor", m.compressor, path);
    ReadStringPreference("Import_ProjName", p.projName, path);
    ReadStringPreference("Import_SampleRate", m.sampleRate, path);
    ReadStringPreference("Import_Depth", m.depth, path);
    ReadFloatPreference("Import_MarkMissingEffectsColor_Red", p.markMissingEffectsColorRed, path);
    ReadFloatPreference("Import_MarkMissingEffectsColor_Green", p.markMissingEffectsColorGreen, path);
    ReadFloatPreference("Import_MarkMissingEffectsColor_Blue", p.markMissingEffectsColorBlue, path);
    ReadBoolPreference("Import_UseSourceExt", p.useSourceExt, path);
    ReadBoolPreference("Import_UseMXFSource", p.useMXFSource, path);
    ReadBoolPreference("Import_UseAnySource", p.useAnySource, path);
    ReadBoolPreference("Import_UsePresetFromAAF", p.usePresetFromAAF, path);
    ReadBoolPreference("Import_Anamorphic", m.anamorphic, path);
    ReadBoolPreference("Import_LogMissingFeatures", p.logMissingFeatures, path);
    ReadBoolPreference("Import_MarkMissingEffects", p.markMissingEffects, path);
    ReadBoolPreference("Import_ReplaceWithDissolve", p.replaceWithDissolve, path);
    ReadBoolPreference("Import_AddMediaToBin", p.addMediaToBin, path);
    ReadBoolPreference("Import_SaveMediaPaths", p.saveMediaPaths, path);
    ReadBoolPreference("Import_IgnoreAudio", p.ignoreAudio, path);
    ReadBoolPreference("Import_IgnoreVideo", p.ignoreVideo, path);
}
