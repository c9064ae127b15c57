/*
 * Helpers the configuration tests share: read a settings file back through a copy, fetch one key
 * as UTF-8 text, and reset the configuration state.
 */
#include "ConfigTestSupport.h"

#include <atomic>

#include "config/ConfigurationState.h"
#include "config/ini/IniFile.h"

namespace configtest {

std::unique_ptr<QSettings> ReadBack(const std::filesystem::path& path)
{
    static std::atomic<int> copies{0};
    // The atomic counter gives every copy in the run its own name, even when called from several
    // threads.
    const std::filesystem::path copy = path.string() + ".readback" + std::to_string(copies++) + ".ini";
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
    return OpenIniFile(copy.string());
}

std::string Text(const QSettings& settings, const char* key)
{
    return settings.value(QString::fromUtf8(key)).toString().toStdString();
}

void ResetConfiguration()
{
    ResetConfigurationState();
}

}  // namespace configtest
