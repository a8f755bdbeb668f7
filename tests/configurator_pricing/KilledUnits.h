#pragma once
// A unit of work killed at random points: run in a child process on a copy of a database and killed with
// SIGKILL, most kills landing inside its transaction. Every database it leaves must be the one from before
// or the one the whole unit gives, and every chimney's stored price must agree with its part rows.
#include "PricingDb.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace fluvora::test {

// What the child process runs, with its own datasets pointed at the database copy in the context and a
// calculator that answers with the setting's answer.
using UnitOfWork = std::function<void(const PricingContext&, ChimneyCalculator&)>;

// What the child needs to build its context and calculator.
struct ChildSetting {
    InfoSettings info;
    NumberLocale locale;
    bool quickMode = false;
    std::int32_t offerId = -1;
    std::string answer;
};

struct KillFigures {
    int kills = 0;    // children killed before they ended
    int old = 0;      // kills that left the database from before
    int whole = 0;    // kills that left the whole unit
    int neither = 0;  // kills that left anything else
    int inside = 0;   // kills that left a journal behind: inside the unit's transaction
    int finished = 0; // children that ended before the kill came
};

std::ostream& operator<<(std::ostream& out, const KillFigures& f);

// Kills the unit on copies of `base` at random points, most of them inside its transaction, until at least
// 100 kills landed there (however busy the machine makes the timing). Every outcome is judged as it comes
// (a failure of the test names the run); the figures say where the kills landed.
KillFigures KillUnits(const std::filesystem::path& base, const ChildSetting& setting, const UnitOfWork& work,
                      unsigned seed);

} // namespace fluvora::test
