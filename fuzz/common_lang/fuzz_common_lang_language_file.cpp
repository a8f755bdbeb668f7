// Language files come from outside: any bytes, read as a language file, must resolve their references,
// decode and translate the registered texts without a crash, a hang or unbounded growth.
#include "common/config/IniFile.h"
#include "common/core/CommonTexts.h"
#include "common/lang/LanguageText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fluvora::IniFile ini =
        fluvora::IniFile::FromText(std::string_view(reinterpret_cast<const char*>(data), size));
    fluvora::LanguageSections file;
    file.common = ini.ReadSectionValues("Common");
    file.captions = ini.ReadSectionValues("Captions");
    file.resources = ini.ReadSectionValues("Resources");

    fluvora::CaptionLines captions(fluvora::FormCaptionLines(file, "fMain"));
    (void)captions.Take("fMain.fMain");
    (void)captions.Take("fMain.mMain.miExit");

    fluvora::ResourceStrings registry;
    fluvora::RegisterCommonTexts(registry);
    std::vector<std::string> lines = fluvora::LanguageResourceLines(file);
    fluvora::TranslateResourceStrings(registry, lines, true);
    (void)fluvora::GetResourceStringValue(registry, "common", "scapversion");
    return 0;
}
