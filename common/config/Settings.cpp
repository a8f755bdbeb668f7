/*
 * Moves the [Settings] values between settings.cfg and a Settings record through IniFile, and
 * checks whether a file can be opened for writing. LoadConfig reads through a fresh IniFile and a
 * language loader given by the caller. SaveConfig loads the file again so that the lines it does
 * not write survive, then saves through IniFile::Save.
 */
#include "common/config/Settings.h"

#include "common/config/IniFile.h"
#include "common/lang/LanguageText.h"

#include <fcntl.h>
#include <unistd.h>

namespace fluvora {

bool LoadConfig(const std::filesystem::path& file, Settings& settings, const LanguageLoader& loadLanguage) {
    std::error_code ec;
    // The error_code overload makes a failed check read as a missing file instead of throwing.
    if (!std::filesystem::exists(file, ec))
        return false;
    try {
        const IniFile ini(file);
        const std::string storageOrder = ini.ReadString(kSettingsSection, "StorageOrder", "");
        settings.StorageOrderMode = storageOrder == "I" || storageOrder == "Y";

        const std::string language = ini.ReadString(kSettingsSection, "Language", "");
        // An empty loader, or a load that fails, leaves CurrentLanguage as it was.
        if (loadLanguage && loadLanguage(LanguageFileName(language)))
            settings.CurrentLanguage = language;

        settings.WindowStateMaximized = ini.ReadInteger(kSettingsSection, "WindowState", 0) != 0;
        settings.UserFontSize = ini.ReadInteger(kSettingsSection, "FontSize", 0);

        // The default only covers a missing key; a key written as "Country=" needs the check
        // below.
        settings.ConfigCountry = ini.ReadString(kSettingsSection, "Country", "HU");
        if (settings.ConfigCountry.empty())
            settings.ConfigCountry = "HU";

        settings.DatabasePathPrefix = ini.ReadString(kSettingsSection, "DatabasePath", "");
        return true;
    } catch (...) {
        return false;
    }
}

bool FileWritable(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Only the seek result decides; nothing is read or written.
    const bool ok = ::lseek(fd, 1, SEEK_SET) == 1;
    ::close(fd);
    return ok;
}

bool SaveConfig(const std::filesystem::path& file, const Settings& settings) {
    try {
        // StorageOrder, Country and DatabasePath are not written; their lines stay as loaded.
        IniFile ini(file);
        ini.WriteString(kSettingsSection, "Language", settings.CurrentLanguage);
        ini.WriteInteger(kSettingsSection, "WindowState", settings.WindowStateMaximized ? 1 : 0);
        ini.WriteInteger(kSettingsSection, "FontSize", settings.UserFontSize);
        ini.Save();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace fluvora
