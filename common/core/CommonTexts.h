#pragma once
#include <span>

#include "common/core/ResourceStrings.h"

namespace fluvora {

// The built-in English texts of unit "common": messages, captions, caption and code lists, picture and
// help document names. The application registers them once at start, before a language file is read.
void RegisterCommonTexts(ResourceStrings& registry);

// The table itself (identifiers in lower case), for tools and tests.
std::span<const ResourceDef> CommonTextDefs();

} // namespace fluvora
