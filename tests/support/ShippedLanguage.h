#pragma once
// The texts of a language file shipped in data/Languages, as the program has them after loading it.
#include <string>

namespace fluvora::test {

// Resets the registry's texts to the built-in ones, then puts the resource texts of <name>.lng in their
// place. A ShippedLanguage scope puts the built-in ones back when it ends.
void LoadShippedLanguage(const std::string& name);

class ShippedLanguage {
public:
    explicit ShippedLanguage(const std::string& name) { LoadShippedLanguage(name); }
    ~ShippedLanguage();
    ShippedLanguage(const ShippedLanguage&) = delete;
    ShippedLanguage& operator=(const ShippedLanguage&) = delete;
};

} // namespace fluvora::test
