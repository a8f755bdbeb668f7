#pragma once
// The texts of a language file shipped in data/Languages, as the program has them after loading it.
#include <string>

namespace fluvora::test {

// The resource texts of <name>.lng in place of those the registry holds.
void LoadShippedLanguage(const std::string& name);

// The built-in texts with those of <name>.lng in their place while the scope lives; the built-in ones after.
class ShippedLanguage {
public:
    explicit ShippedLanguage(const std::string& name);
    ~ShippedLanguage();
    ShippedLanguage(const ShippedLanguage&) = delete;
    ShippedLanguage& operator=(const ShippedLanguage&) = delete;
};

} // namespace fluvora::test
