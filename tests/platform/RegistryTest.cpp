// The registry stand-in: keys and values from the file the environment names, in the three states
// a reader tells apart (no key, no value, a value).
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/Registry.h"
#include "support/TestSupport.h"

namespace {

// The key every case reads. The first test's file writes this same path in another case, to show
// that the match ignores case.
constexpr const char* kKey = "SOFTWARE\\Tarvo FX, Inc.\\Tarvo Ostrani";

// Each test names its own file through the environment variable. TearDown unsets it, so no later
// test reads a file from this fixture's temporary folder.
class Registry : public ::testing::Test {
protected:
    void TearDown() override { unsetenv(kRegistryFileVariable); }

    void UseFile(const std::string& text)
    {
        testsupport::WriteFile(dir_ / "registry.ini", text);
        // The last argument, 1, replaces any value already set, so a test can switch files
        // part-way through.
        setenv(kRegistryFileVariable, (dir_ / "registry.ini").c_str(), 1);
    }

    // What a reader of one string value into 256 zeroed bytes sees: nothing when the key does not
    // open, else the buffer's text.
    static std::string Read(const char* key, const char* value, bool* opened, LSTATUS* readStatus = nullptr)
    {
        // Starts null so that the check below can show a failed open leaves the handle untouched.
        HKEY handle = nullptr;
        *opened = RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ | KEY_WOW64_32KEY, &handle) == ERROR_SUCCESS;
        if (!*opened) {
            EXPECT_EQ(handle, nullptr);
            return {};
        }
        // Zeroed so that a read that fails, as with ERROR_MORE_DATA, returns an empty string
        // instead of leftover bytes.
        char buffer[256] = {};
        DWORD size = sizeof buffer;
        const LSTATUS status = RegGetValueA(handle, nullptr, value, RRF_RT_REG_SZ, nullptr, buffer, &size);
        if (readStatus)
            *readStatus = status;
        EXPECT_EQ(RegCloseKey(handle), ERROR_SUCCESS);
        // Ends the text inside the buffer even when the read filled all 256 bytes, so the
        // std::string built from it never runs past the end.
        buffer[255] = '\0';
        return buffer;
    }

    testsupport::TempDir dir_;
};

TEST_F(Registry, KeysAndValuesComeFromTheNamedFile)
{
    // 256 bytes need 257 with the NUL, one more than Read's buffer holds. The 255 'y' of Fits need
    // exactly 256.
    const std::string longValue(256, 'x');
    // The file mixes CR LF and LF line endings, a comment line and a blank line. It also holds a
    // same-named value under another key, which must not be picked up, and a last section with no
    // values.
    UseFile("; the plug-ins' data\r\n"
            "[SOFTWARE\\Other]\n"
            "Tarvo_XML_Data=wrong\n"
            "\n"
            "[software\\tarvo fx, inc.\\TARVO OSTRANI]\r\n"
            "Tarvo_XML_Data=C:\\Data\\Plug, Ins\\\r\n"
            "Empty=\n"
            "Fits=" + std::string(255, 'y') + "\n"
            "TooLong=" + longValue + "\n"
            "[SOFTWARE\\Key Without Values]\n");
    const struct {
        const char* name;
        const char* key;
        const char* value;
        bool opened;
        LSTATUS status;
        std::string text;
    } cases[] = {
        {"key paths match in any case; CR LF ends a line", kKey, "Tarvo_XML_Data", true, ERROR_SUCCESS,
         "C:\\Data\\Plug, Ins\\"},
        {"value names match in any case", kKey, "tarvo_xml_data", true, ERROR_SUCCESS, "C:\\Data\\Plug, Ins\\"},
        {"an empty value", kKey, "Empty", true, ERROR_SUCCESS, ""},
        {"255 bytes and the NUL fit", kKey, "Fits", true, ERROR_SUCCESS, std::string(255, 'y')},
        {"256 bytes do not: the buffer stays empty", kKey, "TooLong", true, ERROR_MORE_DATA, ""},
        {"no such value", kKey, "Missing", true, ERROR_FILE_NOT_FOUND, ""},
        {"a key without values opens", "SOFTWARE\\Key Without Values", "Tarvo_XML_Data", true, ERROR_FILE_NOT_FOUND,
         ""},
        {"no such key", "SOFTWARE\\Tarvo FX, Inc.", "Tarvo_XML_Data", false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool opened = false;
        // -1 matches no expected status, so a read that never reported one would show up.
        LSTATUS status = -1;
        EXPECT_EQ(Read(c.key, c.value, &opened, &status), c.text);
        EXPECT_EQ(opened, c.opened);
        // Read reports a status only when the key opened, so a key that did not open has none to
        // compare.
        if (c.opened) {
            EXPECT_EQ(status, c.status);
        }
    }
}

TEST_F(Registry, WithoutTheFileNoKeyOpens)
{
    // Starts true so that the first call must set it false. Read assigns it on every call.
    bool opened = true;
    unsetenv(kRegistryFileVariable);
    Read(kKey, "Tarvo_XML_Data", &opened);
    EXPECT_FALSE(opened);
    // A path to a file that does not exist.
    setenv(kRegistryFileVariable, (dir_ / "missing.ini").c_str(), 1);
    Read(kKey, "Tarvo_XML_Data", &opened);
    EXPECT_FALSE(opened);
    setenv(kRegistryFileVariable, dir_.path().c_str(), 1);  // a folder
    Read(kKey, "Tarvo_XML_Data", &opened);
    EXPECT_FALSE(opened);
}

// A FIFO or a device in the file's place is no registry file: it is never waited on, nor read.
TEST_F(Registry, SpecialFilesCountAsNoFile)
{
    const std::string fifo = (dir_ / "registry.fifo").string();
    // The FIFO has no writer, so a blocking open of it for reading would wait for one.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // /dev/zero is a character device that yields zeros without end.
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        setenv(kRegistryFileVariable, path.c_str(), 1);
        bool opened = true;
        Read(kKey, "Tarvo_XML_Data", &opened);
        EXPECT_FALSE(opened);
    }
}

TEST_F(Registry, ViewsAndBadArguments)
{
    UseFile("[SOFTWARE\\Tarvo FX, Inc.\\Tarvo Ostrani]\nTarvo_XML_Data=root\n");
    // The plain view and both WOW64 views reach the same key and value.
    for (const REGSAM access : {KEY_READ, KEY_READ | KEY_WOW64_32KEY, KEY_READ | KEY_WOW64_64KEY}) {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, access, &key), ERROR_SUCCESS);
        DWORD size = 0;
        // A null data buffer asks only for the size. "root" is 4 bytes, so 5 comes back.
        EXPECT_EQ(RegGetValueA(key, nullptr, "Tarvo_XML_Data", RRF_RT_REG_SZ, nullptr, nullptr, &size), ERROR_SUCCESS);
        EXPECT_EQ(size, 5u);  // the bytes the value takes, NUL included
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    }
    // A null out-handle is refused, and neither null nor the predefined root key counts as a
    // handle to close.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_INVALID_HANDLE);
}

}  // namespace
