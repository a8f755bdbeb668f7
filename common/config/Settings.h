#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace fluvora {

// The user's preferences from settings.cfg, section [Settings].
struct Settings {
    bool StorageOrderMode = false;     // StorageOrder is exactly "I" or "Y"
    std::string CurrentLanguage;       // language last loaded successfully; "" = built-in English texts
    bool WindowStateMaximized = false; // WindowState: 0 normal, any other number maximized
    std::int32_t UserFontSize = 0;     // FontSize
    std::string ConfigCountry = "HU";  // Country; an empty value means "HU"
    std::string DatabasePathPrefix;    // DatabasePath, put in front of the database file name unchanged
};

// Loads a language file by name; true when the file existed and was applied.
using LanguageLoader = std::function<bool(const std::string& languageFileName)>;

inline constexpr const char* kSettingsFileName = "settings.cfg";
inline constexpr const char* kSettingsSection = "Settings";

// Reads StorageOrder, Language, WindowState, FontSize, Country and DatabasePath in this order into
// `settings`. For Language it calls `loadLanguage` with the language's file name and sets CurrentLanguage
// only when that reports success. False at once, changing nothing, when the file does not exist. Any error
// while reading (the language loader's included) is swallowed: the result is false and the values read
// before the error stay set.
bool LoadConfig(const std::filesystem::path& file, Settings& settings, const LanguageLoader& loadLanguage);

// True when the file can be opened for reading and writing and a seek to position 1 succeeds.
bool FileWritable(const std::filesystem::path& file);

// Writes Language, WindowState (1 maximized, 0 normal) and FontSize, keeping everything else of the file
// (a missing file is created), and saves it safely. Any error is swallowed and gives false.
bool SaveConfig(const std::filesystem::path& file, const Settings& settings);

} // namespace fluvora
