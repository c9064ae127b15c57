/*
 * Checks an xmeml document or fragment against the version 5 DTD in the shared folder by running
 * xmllint on a temporary copy. Every line xmllint prints is reported as a problem, except the
 * known marker colour gap and the summary line. The result records whether xmllint ran, a skip
 * reason when the DTD, xmllint or the pipe is unavailable, and the collected problem text.
 * IsKnownMarkerColorGap is the per-line filter that CheckAgainstDtd applies.
 */
#include "support/XmemlValidation.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "support/TestSupport.h"

namespace testsupport {

namespace {

// Version 5 lets a marker carry colours although its DTD does not declare them: exactly these two
// messages are that gap. Anything else a marker holds is still reported.
bool IsKnownMarkerColorGap(const std::string& line)
{
    // The undeclared color element is reported on its own line, and any such line is accepted.
    if (line.find(": element color: validity error : No declaration for element color") != std::string::npos)
        return true;
    static const std::string markerMessage =
        ": element marker: validity error : Element marker content does not follow the DTD, "
        "expecting (name | in | out | comment)*, got (";
    const size_t at = line.find(markerMessage);
    if (at == std::string::npos)
        return false;
    // The child list starts right after the fixed prefix and must close the line with ')'. A
    // message with trailing text or an unclosed list is therefore not taken as the gap.
    const size_t first = at + markerMessage.size();
    const size_t last = line.find(')', first);
    if (last == std::string::npos || last + 1 != line.size())
        return false;
    // For example, children "name color" give true. "name foo" returns false at foo. "name in"
    // returns false, because a marker without colour is a real error.
    std::istringstream children(line.substr(first, last - first));
    bool hasColor = false;
    for (std::string child; children >> child;) {
        if (child == "color")
            hasColor = true;
        else if (child != "name" && child != "in" && child != "out" && child != "comment")
            return false;
    }
    return hasColor;
}

}  // namespace

DtdCheck CheckAgainstDtd(const std::string& text)
{
    DtdCheck check;
    const std::filesystem::path shared = testsupport::SharedDir();
    const std::filesystem::path dtd = shared / "xmeml" / "xmeml-v5.dtd";
    std::error_code ec;
    // The error_code overload keeps a filesystem error from throwing, and such an error counts as
    // a missing DTD.
    if (shared.empty() || !std::filesystem::is_regular_file(dtd, ec)) {
        check.skipReason = "xmeml DTD not found in the shared folder";
        return check;
    }
    // The probe runs through the shell before anything is written, so a missing xmllint skips the
    // test rather than failing it.
    if (std::system("xmllint --version > /dev/null 2>&1") != 0) {
        check.skipReason = "xmllint not installed";
        return check;
    }

    std::string document = text;
    // Text without an XML declaration is treated as a fragment and wrapped in a declaration and a
    // version 5 xmeml root. "</xmeml>" follows the fragment directly.
    if (document.rfind("<?xml", 0) != 0)
        document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmeml version=\"5\">\n" + text + "</xmeml>\n";
    testsupport::TempDir dir;
    const std::filesystem::path file = dir / "document.xml";
    testsupport::WriteFile(file, document);

    // Both paths are quoted because the shared and temporary folders may hold spaces. 2>&1 brings
    // xmllint's messages into the pipe.
    const std::string command =
        "xmllint --noout --dtdvalid " + ShellQuote(dtd.string()) + " " + ShellQuote(file.string()) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        check.skipReason = "cannot run xmllint";
        return check;
    }
    std::string output;
    char buffer[4096];
    // The pipe is read to its end before pclose waits for the child.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = pclose(pipe);
    // ran becomes true once xmllint was started, whatever its exit status.
    check.ran = true;

    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (IsKnownMarkerColorGap(line))
            continue;
        if (line.rfind("Document ", 0) == 0 && line.find(" does not validate against ") != std::string::npos)
            continue;  // the summary; judged by the other lines
        check.problems += line + "\n";
    }
    // When every line was filtered, a nonzero status is ignored, so the known gap alone passes. A
    // failure that printed nothing would otherwise look like success.
    if (status != 0 && output.empty())
        check.problems = "xmllint failed without a message\n";
    return check;
}

}  // namespace testsupport
