#pragma once
// The five connection lists of a flue: their kinds, which list a control name stands for, the preselected
// count, the adapter limit of stock-order mode and the test that a flue has a connection.
#include "common/core/NumberLocale.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

// bekotesek.BEKOTESTIPUS: connections, LAS connections, 90° and 45° uptake adapters, cockle adapters.
enum class ConnectionKind { BEK, BLAS, CS90, CS45, CSK };
inline constexpr std::array<ConnectionKind, 5> kConnectionKinds{ConnectionKind::BEK, ConnectionKind::BLAS,
                                                                ConnectionKind::CS90, ConnectionKind::CS45,
                                                                ConnectionKind::CSK};

const char* ConnectionKindCode(ConnectionKind kind);
// The kind of a stored code (exactly as the catalogue writes it); nullopt for any other code.
std::optional<ConnectionKind> ConnectionKindFromCode(std::string_view code);

// The kind and flue of a connection list from its control name (compared in capitals); nullopt for a name
// that names no connection list. flue is 1 or 2, 0 when the name names neither flue.
struct ConnectionControl {
    ConnectionKind kind;
    int flue;
};
std::optional<ConnectionControl> ConnectionControlFromName(std::string_view controlName);

// One bekotesek row of a kind: its count and whether it is marked default.
struct ConnectionCountRow {
    std::string count;
    bool isDefault = false;
};
// The text a refilled list shows: the count of the last default row in count order, "0" without one.
std::string DefaultConnectionText(const std::vector<ConnectionCountRow>& rows);

// A connection count as a whole number: the text normalised, empty as 0; throws std::invalid_argument for
// a text that is not a whole number.
long long ConnectionCount(std::string_view text, const NumberLocale& loc);

// Stock-order mode limits a flue's uptake adapters to 2 together when a 90°, 45° or cockle list changes;
// an NV flue's cockle adapters are exempt.
bool AdapterLimitApplies(bool storageOrderMode, ConnectionKind changed, std::string_view flueTypeCode);
bool AdapterSumExceeds(std::string_view adapter90, std::string_view adapter45, std::string_view cockle,
                       const NumberLocale& loc);

// A flue is connected when at least one list of a kind its type offers shows a count above "0" (compared
// as texts, the empty text read as "0"). texts holds the list texts of the offered kinds.
bool FlueConnected(const std::vector<std::string>& offeredKindTexts);

} // namespace fluvora
