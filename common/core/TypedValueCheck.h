#pragma once
// What a dialog's OK does with one value it shows. Several copies of the program may share the database: a
// dialog opened with the stored value (shown), its user left it as typed, and another copy may have
// stored something else meanwhile. Only a value the user changed is written, and it is refused where
// another copy changed it to something else, so neither copy's change is lost without a word.

namespace fluvora {

enum class TypedValue {
    Unchanged,        // the user left the value as shown: nothing to write
    ToWrite,          // the user changed it, and no other copy changed it to something else
    ChangedMeanwhile, // the user changed it, and another copy stored another value since it was shown
};

// `differs(a, b)`: the two values differ as the value is stored (an amount at its decimals, say).
template <typename T, typename Differs>
TypedValue CheckTypedValue(const T& shown, const T& typed, const T& stored, Differs differs) {
    if (!differs(shown, typed))
        return TypedValue::Unchanged;
    // Another copy that stored the very value typed here is no conflict.
    return differs(shown, stored) && differs(typed, stored) ? TypedValue::ChangedMeanwhile
                                                            : TypedValue::ToWrite;
}

} // namespace fluvora
