#pragma once
// The folder of one run of a benchmark program, made by the main every program shares (BenchMain.cpp)
// under the system's temporary folder with a name no other run has, so two runs at once never meet, and
// removed with everything in it however the run ends. Every file a benchmark writes goes in it; the
// program's TMPDIR points at it too, for what other code puts in the temporary folder on its own.
#include <filesystem>

namespace fluvora::bench {

// Throws when asked outside main: a static object made before main runs has no folder yet.
const std::filesystem::path& RunFolder();

} // namespace fluvora::bench
