#include "run/AafSources.h"

#include <memory>
#include <string>

#include "aaf/import/FileT.h"
#include "aaf/import/ImportDriver.h"
#include "aaf/import/MediaPathQuery.h"
#include "aaf/import/ProjectFormatQuery.h"
#include "effects/EffectTranslationEntryPoints.h"
#include "run/ConversionJob.h"

namespace {

// The file of the run, from its open to its close.
std::unique_ptr<FileT> OpenAafFile;

void OpenFile(const std::string& aafPath)
{
    OpenAafFile.reset();
    OpenAafFile = std::make_unique<FileT>(aafPath.c_str());
}

// The file goes whether or not its close succeeds; a failed close raises. Nothing after the close
// reads the file: its header and dictionary go too, and with them the file's objects, before the
// log is laid out rather than at the end of the run.
void CloseFile()
{
    const std::unique_ptr<FileT> file = std::move(OpenAafFile);
    if (file)
        file->CloseFile();
    ReleaseFileHeaderAndDictionary();
}

}  // namespace

void ForgetOpenAafFile()
{
    OpenAafFile.reset();
}

void InstallAafSources()
{
    DocumentImportSource.open = OpenFile;
    DocumentImportSource.importProject = [] {
        if (OpenAafFile)
            ImportProject(EffectTranslationEntryPoints());
    };
    DocumentImportSource.close = CloseFile;
    JobQuerySource.open = OpenFile;
    JobQuerySource.readProjectFormat = [] {
        if (OpenAafFile)
            ReadProjectFormat();
    };
    JobQuerySource.collectMediaPaths = [] {
        if (OpenAafFile)
            CollectMediaPaths(*OpenAafFile);
    };
    JobQuerySource.close = CloseFile;
}
