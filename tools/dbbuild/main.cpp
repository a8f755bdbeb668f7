// dbbuild: writes dravolit.sdb or a test fixture from data/.
//   dbbuild --data DIR --out FILE [--country XX] [--rows DIR]... [--no-sequence] [--sql STATEMENT]...
#include "tools/dbbuild/DatabaseBuilder.h"

#include <exception>
#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    fluvora::dbbuild::BuildOptions o;
    // Options may come in any order; an option that takes a value consumes the following argument.
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // An option that needs a value but comes last falls through to the unknown-argument
        // branch.
        const bool hasValue = i + 1 < argc;
        if (a == "--data" && hasValue) {
            o.dataDir = argv[++i];
        } else if (a == "--out" && hasValue) {
            o.output = argv[++i];
        } else if (a == "--country" && hasValue) {
            o.installCountry = argv[++i];
        } else if (a == "--rows" && hasValue) {
            o.rowDirs.emplace_back(argv[++i]);
        } else if (a == "--sql" && hasValue) {
            o.finalStatements.emplace_back(argv[++i]);
        } else if (a == "--no-sequence") {
            o.withSequence = false;
        } else {
            std::cerr << "dbbuild: unknown argument " << a << "\n";
            // Exit code 2 means a bad command line, 1 means the build threw, and 0 means success.
            return 2;
        }
    }
    try {
        // Checks on the options, such as an empty output path, are left to BuildDatabase, and its
        // message is printed with the tool's prefix.
        fluvora::dbbuild::BuildDatabase(o);
    } catch (const std::exception& e) {
        std::cerr << "dbbuild: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
