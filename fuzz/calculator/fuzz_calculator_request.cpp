// Any bytes as a calculator request: the answer is always a well-formed document with an ERROR element,
// a success lists parts with all six fields, and every answer goes back through CollectCleanup.
#include "calculator/XmlLite.h"
#include "calculator/Zentrope.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string request(reinterpret_cast<const char*>(data), size);
    const char* answer = Collect(request.c_str());
    if (answer == nullptr) {
        std::abort();
    }
    const std::string text(answer);
    CollectCleanup(answer);
    const fluvora::calc::XmlElement root = fluvora::calc::ParseXmlDocument(text, 4);
    const fluvora::calc::XmlElement* error = root.child("ERROR");
    if (error == nullptr) {
        std::abort();
    }
    std::size_t parts = 0;
    for (const auto& child : root.children) {
        if (child.name != "ALKATRESZEK") {
            continue;
        }
        ++parts;
        for (const char* field : {"KOD", "MENNYISEG", "KURTO", "ALKATRESZTIPUSKOD", "MERETKOD", "ARAKELL"}) {
            if (child.child(field) == nullptr) {
                std::abort();
            }
        }
    }
    if (error->text.empty() == (parts == 0)) {
        std::abort(); // a success without parts, or an error with parts
    }
    return 0;
}
