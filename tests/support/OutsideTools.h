#pragma once
// Outside programs that tests use as independent judges (qpdf, pdftotext, python3 with xlrd, soffice,
// ssconvert, ...): running them, and what a missing one means.
#include <string>
#include <vector>

namespace fluvora::test {

struct ToolResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs an outside program with arguments (no shell), capturing its output and exit code.
ToolResult RunTool(const std::vector<std::string>& args);
// True when the program is on PATH.
bool HaveTool(const std::string& name);
// True under CI=true, where a missing tool fails its test instead of skipping it.
bool InCi();

} // namespace fluvora::test

// Skips the test when a tool is missing; under CI=true a missing tool fails it instead.
#define REQUIRE_TOOL(name)                                                                                   \
    do {                                                                                                     \
        if (!::fluvora::test::HaveTool(name)) {                                                              \
            if (::fluvora::test::InCi())                                                                     \
                FAIL() << "missing tool under CI: " << (name);                                               \
            GTEST_SKIP() << "missing tool: " << (name);                                                      \
        }                                                                                                    \
    } while (0)
