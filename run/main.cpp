#include <cstdio>
#include <cstdlib>

#include "run/AafSources.h"
#include "run/ConversionJob.h"
#include "run/Converter.h"
#include "run/SignalHandling.h"
#include "run/StandardDescriptors.h"

int main(int argc, char** argv)
{
    // Before anything opens a file or can be interrupted with files staged.
    OpenClosedStandardDescriptors();
    InstallSignalHandling();
    InstallAafSources();
    JobStateEndsWithTheProcess = true;
    const int code = RunConverterMain(argc, argv);
    // The run's state is still held; the kernel takes it back at once, where destructors would walk
    // all of it. Every output is committed or removed by now; only the standard streams wait, and
    // a stream nobody reads fails its flush without changing the exit code.
    std::fflush(nullptr);
    std::_Exit(code);
}
