#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "common/core/TextSearch.h"

namespace fluvora {

// For the separator routines: on which side of the wanted part the separator lies (spLeft wants the text
// after it, spRight the text before it). For PadStr: the side the fill goes to.
enum TSidePosition { spLeft = 0, spRight = 1 };

// Characters from position `from` to `to`, both included (1-based; positions past the text shorten it).
std::string CopyFromTo(std::string_view s, std::ptrdiff_t from, std::ptrdiff_t to);

// The text after (spLeft) or before (spRight) the first sep; the separator is left out when `exclude`
// holds and kept otherwise. s unchanged when sep does not occur.
std::string TextAroundSep(std::string_view s, std::string_view sep, bool exclude, TSidePosition side);
std::string TextAroundSepWith(std::string_view s, std::string_view sep, bool exclude, TSidePosition side,
                              TFindFunc find);

// Cuts s at the first sep. spLeft: returns the text after it and s keeps the text before it; spRight:
// returns the text before it and s keeps the text after it. Absent sep: "" and s unchanged.
std::string CutAtSep(std::string& s, std::string_view sep, TSidePosition side);
std::string CutAtSepWith(std::string& s, std::string_view sep, TSidePosition side, TFindFunc find);

// before and after of the first sep (both "" when it is absent); returns its position, 0 when absent.
std::size_t SplitAtSep(std::string_view s, std::string_view sep, std::string& before, std::string& after);
std::size_t SplitAtSepWith(std::string_view s, std::string_view sep, std::string& before, std::string& after,
                           TFindFunc find);

// For p > 0 the text after position p (spLeft) or before it (spRight); otherwise s.
std::string TextBesidePos(std::string_view s, std::ptrdiff_t p, TSidePosition side);
// s without `count` characters from `index` (1-based); out-of-range parts are ignored.
std::string DeleteRange(std::string_view s, std::ptrdiff_t index, std::ptrdiff_t count);
// s without the characters from `from` to `to`.
std::string DeleteFromTo(std::string_view s, std::ptrdiff_t from, std::ptrdiff_t to);
// s with sub inserted before position index (below 1: in front; past the end: appended).
std::string InsertAt(std::string_view sub, std::string_view s, std::ptrdiff_t index);
// s cut to at most n characters.
std::string TruncateText(std::string_view s, std::size_t n);
// The length of a UTF-8 text as a text field counts it: UTF-16 code units, one per character and two for
// a character above U+FFFF.
std::size_t FieldLength(std::string_view s);
// The start of s that fits into `room` such units, cut between characters; blanks the cut leaves at its end
// go as well. s itself when it fits.
std::string CutToFieldLength(std::string_view s, std::size_t room);
// head cut (CutToFieldLength) so that it and tail fit into `limit` units, then tail: a name the program
// builds of a part that may be shortened and a part that stays whole. A tail longer than the limit is
// kept whole; the head then goes.
std::string FitToField(std::string_view head, std::string_view tail, std::size_t limit);
// s filled up with ch to `len` characters, in front (spLeft) or behind (spRight); longer texts unchanged.
std::string PadStr(std::string_view s, std::size_t len, char ch, TSidePosition side);

} // namespace fluvora
