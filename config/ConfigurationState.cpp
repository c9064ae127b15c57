/*
 * Brings each per-run global back to its start-up value, by clearing containers and assigning
 * freshly built defaults, so nothing from an earlier run in the process reaches the next.
 */
#include "config/ConfigurationState.h"

#include "config/ImportPreferences.h"
#include "config/MediaSettings.h"
#include "config/NamedParameters.h"
#include "config/SourcePaths.h"
#include "config/commit/CommitJournal.h"
#include "config/TranslationLog.h"

void ResetConfigurationState()
{
    NamedParameters.clear();
    PrefFilePath.clear();
    ImportPrefs = ImportPreferences{};
    OutputMediaSettings = MediaSettings{};
    FcpFormatNameMap.clear();
    ClearSourcePathMap();
    ClearTranslationLog();
    ForgetEarlierCommits();
}
