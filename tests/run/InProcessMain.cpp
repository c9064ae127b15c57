/*
 * Runs the converter's main body inside the test process with a program name put before the
 * arguments, capturing standard output and error and handing each to the caller only if asked.
 */
#include "InProcessMain.h"

#include <gtest/gtest.h>

#include "config/NamedParameters.h"
#include "run/Converter.h"

namespace inprocess {

int RunMain(std::vector<std::string> args, std::string* err, std::string* out)
{
    NamedParameters.clear();
    args.insert(args.begin(), "aaf2xmeml");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // main expects argv[argc] to be null; argc still comes from args.size(), which does not count
    // this terminator.
    argv.push_back(nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = RunConverterMain(static_cast<int>(args.size()), argv.data());
    // Each capture is read even when its pointer is null, which ends it before the next run starts
    // capturing again.
    std::string printedOut = testing::internal::GetCapturedStdout();
    if (out != nullptr)
        *out = std::move(printedOut);
    std::string printed = testing::internal::GetCapturedStderr();
    if (err != nullptr)
        *err = std::move(printed);
    return code;
}

}  // namespace inprocess
