// Settings, language and price files come from outside: any bytes must parse, read back and be rewritten
// without a crash, and a rewrite must keep what it does not touch.
#include "common/config/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fluvora::IniFile ini = fluvora::IniFile::FromText(text);
    (void)ini.ReadSectionValues("Settings");
    (void)ini.ReadSectionValues("Prices");
    (void)ini.ReadInteger("Settings", "FontSize", 0);
    const std::string before = ini.ReadString("Common", "app", "");
    try {
        ini.WriteString("Settings", "Language", "Magyar");
        ini.WriteInteger("Settings", "WindowState", 1);
    } catch (const fluvora::IniFileError&) {
    }
    // Writing one key of one section must leave other sections' values as they read before.
    const fluvora::IniFile again = fluvora::IniFile::FromText(ini.Text());
    if (again.ReadString("Common", "app", "") != before)
        std::abort();
    if (again.ReadString("Settings", "Language", "") != "Magyar")
        std::abort();
    return 0;
}
