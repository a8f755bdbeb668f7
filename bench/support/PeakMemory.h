#pragma once
// The process's peak resident memory, as the benchmarks that report memory read it: the kernel's high-water
// mark, which a benchmark sets back to the memory in use before the phase it measures.
#include <fstream>
#include <string>

namespace fluvora::bench {

// Peak resident memory so far, in KiB (0 where the kernel does not say).
inline long PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// Sets the peak back to the memory in use now.
inline void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

inline double PeakMiB() {
    return static_cast<double>(PeakKiB()) / 1024.0;
}

} // namespace fluvora::bench
