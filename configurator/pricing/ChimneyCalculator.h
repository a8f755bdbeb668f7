#pragma once
// The calculator behind a small interface: request text in, answer text out. The program hands in the
// calculator library; tests hand in canned answers.
#include <string>

namespace fluvora {

class ChimneyCalculator {
public:
    virtual ~ChimneyCalculator() = default;
    // The answer to a KEMENY request, copied into the program's own string.
    virtual std::string Collect(const std::string& request) = 0;
};

// The calculator library libZentrope.so through its C interface. Every answer that Collect returns goes
// back to the library through exactly one CollectCleanup, also when copying it fails.
class ZentropeCalculator final : public ChimneyCalculator {
public:
    using CollectFunction = const char* (*)(const char*);
    using CleanupFunction = void (*)(const char*);

    // The library's own Collect and CollectCleanup.
    ZentropeCalculator();
    // Other functions with the same contract (a test counts the calls through these).
    ZentropeCalculator(CollectFunction collect, CleanupFunction cleanup);

    // A null answer reads as the empty text.
    std::string Collect(const std::string& request) override;

private:
    CollectFunction collect_;
    CleanupFunction cleanup_;
};

} // namespace fluvora
