#pragma once
#include <utility>

namespace fluvora {

// Sets a flag for the duration of one call and restores its previous value afterwards, also when the call
// throws (used to keep an object's handlers quiet while code changes it).
template <typename Flag, typename Fn>
void CallWithFlagSet(Flag& flag, Fn&& fn) {
    struct Restore {
        Flag& f;
        Flag old;
        ~Restore() { f = old; }
    } restore{flag, flag};
    flag = Flag(true);
    std::forward<Fn>(fn)();
}

} // namespace fluvora
