#pragma once
// The flue, code and quantity of every part row of every chimney of one offer, read by one statement, so a
// long price offer answers its per-chimney questions about part rows (moulder ring, part sums) from memory.
// Each answer is the one its own statement gives; where a chimney holds a value whose comparison or sum
// the engine would take other than as a plain integer or text, there is no answer and the caller runs the
// statement.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fluvora {

class Dataset;

class OfferPartRows {
public:
    // "SELECT c.azon, k.kurto, k.kod, k.mennyiseg FROM ajanlatkemenyei c LEFT JOIN kemenyalkatreszei k ..."
    // for the chimneys of the offer, on `ds`. Database errors raise.
    OfferPartRows(Dataset& ds, std::int32_t offerId);

    // A row of code ZSGY belongs to the chimney, as "SELECT azon FROM kemenyalkatreszei WHERE
    // ajanlatkemenyeazon=%d AND kod='ZSGY'" finds it; nothing for a chimney not of the offer.
    std::optional<bool> HasMoulderRing(std::int32_t chimneyId) const;

    // SUM(MENNYISEG) of the chimney's rows on that flue whose code is one of `codes`, as the part-sum
    // statement gives it (0 for no row); nothing for a chimney not of the offer, or one whose flue, code or
    // quantity values are not plain (a flue or quantity that is no integer, a code that is no text, a sum
    // beyond 64 bits).
    std::optional<std::int64_t> SumPartQuantity(std::int32_t chimneyId, int flue,
                                                const std::vector<std::string>& codes) const;

private:
    struct Row {
        std::optional<std::int64_t> flue; // kurto; nothing for NULL
        std::optional<std::string> code;  // kod; nothing for NULL
        std::optional<std::int64_t> quantity;
    };
    struct Chimney {
        std::vector<Row> rows;
        // Every flue and quantity an integer or NULL, every code a text or NULL.
        bool plain = true;
    };
    friend class OfferPartRowsReader;
    std::map<std::int64_t, Chimney> chimneys_;
};

} // namespace fluvora
