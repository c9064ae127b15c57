/*
 * Turns a failed AAF call into a printed failure line, a text in LastErrorText and a raised int
 * code that ends the run. Each of the three functions fills LastErrorText before the throw, so
 * whoever catches the code can read why.
 */
#include "aaf/CheckHResult.h"

#include <cstdio>
#include <cstring>

#include "aaf/ResultCodeNames.h"

std::string LastErrorText;

int CheckHResult(const char* where, HRESULT result, int errorCode, int systemError)
{
    if (result == 0)
        return 0;
    const std::string name = LookupResultName(result);
    if (!name.empty())
        std::printf("\n(%s)**ERROR_HRESULT** : %s\n", where, name.c_str());
    else
        std::printf("\n(%s)**ERROR_HRESULT** \n", where);
    // Flushed before the throw, so the line is out before the stack unwinds.
    std::fflush(stdout);
    LastErrorText = name + " (" + where + ")";
    // A systemError of 0 adds nothing.
    if (systemError != 0)
        LastErrorText += std::string(": ") + std::strerror(systemError);
    throw errorCode;
}

void ReportZeroObject(int errorCode, const char* where)
{
    std::fputs("\n**ERROR_ZERO_OBJECT**\n", stdout);
    std::fflush(stdout);
    LastErrorText = std::string("Null object: ") + " (" + where + ")";
    throw errorCode;
}

void ReportNullObject(const char* where)
{
    std::fputs("\n**ERROR_NULL_OBJECT**\n", stdout);
    std::fflush(stdout);
    LastErrorText = std::string("Null object: ") + " (" + where + ")";
    throw kAafCallFailed;
}
