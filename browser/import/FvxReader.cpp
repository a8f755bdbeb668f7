/*
 * Parses an .fvx export held in memory into customer and vendor records. FvxParser pulls lines
 * from LineReader and expects, in order: a fixed header line, six count lines in a fixed order,
 * then exactly that many customer records and that many vendor records, each a bracketed header
 * followed by key=value lines. Any deviation throws through Fail, so ReadFvx returns either the
 * whole content or nothing. Lines after the last vendor record are never examined.
 */
#include "browser/import/FvxReader.h"

#include "browser/import/ImportErrors.h"
#include "common/core/Cp1250.h"
#include "common/core/ResourceStrings.h"
#include "common/core/TextTrim.h"

#include <charconv>
#include <optional>
#include <set>

namespace fluvora {

namespace {

// The file's lines one by one, as UTF-8.
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : rest_(bytes) {}
    // Lines are split at LF only, and a CR is dropped just before a found LF. Example: the bytes
    // a, CR, LF, b give "a" then "b"; "a" plus LF gives "a" and then nullopt, with no empty last
    // line.
    std::optional<std::string> Next() {
        if (rest_.empty())
            return std::nullopt;
        const std::size_t lf = rest_.find('\n');
        std::string_view line = rest_.substr(0, lf);
        rest_.remove_prefix(lf == std::string_view::npos ? rest_.size() : lf + 1);
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return Cp1250ToUtf8(line);
    }

private:
    std::string_view rest_;
};

// A decimal whole number that Number holds, blanks around it allowed.
template <typename Number = std::int32_t>
std::optional<Number> WholeNumber(std::string_view text) {
    // Examples: " 7 " gives 7, "+12" gives 12 and "-3" gives -3; "++1", "1.5" and a value past
    // Number's range give nullopt.
    text = TrimView(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    Number value = 0;
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

class FvxParser {
public:
    FvxParser(std::string_view bytes, const std::string& fileName) : lines_(bytes), fileName_(fileName) {
        // A NUL byte anywhere in the file rejects it, even past the last record read.
        if (bytes.find('\0') != std::string_view::npos)
            Fail();
    }

    FvxContent Run() {
        if (lines_.Next() != "[FVX Information]")
            Fail();
        const std::int32_t customers = Count("Customers");
        const std::int32_t vendors = Count("Vendors");
        // These four counts are checked for form, but their values are discarded.
        for (const char* unused : {"Palettes", "Offers", "Offer's Chimneys", "Chimney's Parts"})
            Count(unused);
        // current_ now holds the first record header, or nullopt when the file ends here.
        current_ = lines_.Next();

        FvxContent content;
        std::set<std::int64_t> ids;
        for (std::int32_t i = 1; i <= customers; ++i) {
            const FvxRecord r = Record("Customer", i);
            FvxCustomer c;
            c.id = Id(r.Value("VEVO_ID"), ids);
            c.nev = NameOrDash(r.Value("VEVONEV"));
            c.fax = r.Value("FAX");
            c.telefon = r.Value("TELEFON");
            c.email = r.Value("EMAIL");
            c.iranyitoszam = r.Value("IRSZ");
            c.telepules = r.Value("VAROS");
            c.utca = r.Value("UTCA");
            c.megjegyzes = r.Value("MEGJ");
            content.customers.push_back(std::move(c));
        }
        // Ids must be unique only within a table: the same number may serve one customer and one
        // vendor.
        ids.clear();
        for (std::int32_t i = 1; i <= vendors; ++i) {
            const FvxRecord r = Record("Vendor", i);
            FvxVendor v;
            v.id = Id(r.Value("CEGADAT_ID"), ids);
            v.nev = NameOrDash(r.Value("NEV1"));
            v.nev2 = r.Value("NEV2");
            v.cim = r.Value("CIM");
            v.telefonfax = r.Value("TELFAX");
            v.email = r.Value("EMAIL");
            v.honlap = r.Value("WEBCIM");
            content.vendors.push_back(std::move(v));
        }
        return content;
    }

private:
    [[noreturn]] void Fail() const { throw EFVXFileError(FileIsCorruptMessage(fileName_)); }

    // One of lines 2 to 7: the key exactly, '=', a whole number of at least 0.
    std::int32_t Count(std::string_view key) {
        const std::optional<std::string> line = lines_.Next();
        if (!line)
            Fail();
        const std::size_t eq = line->find('=');
        // The key is compared exactly, blanks included: "Customers = 2" fails because its key is
        // "Customers ", while "Customers= 2" passes.
        if (eq == std::string::npos || std::string_view(*line).substr(0, eq) != key)
            Fail();
        const std::optional<std::int32_t> n = WholeNumber(std::string_view(*line).substr(eq + 1));
        if (!n || *n < 0)
            Fail();
        return *n;
    }

    // The record whose header is the current line: "[" + word + " " + ordinal + "]".
    FvxRecord Record(std::string_view word, std::int32_t ordinal) {
        if (!current_)
            Fail(); // the file ends before the counts are reached
        const std::string_view header = *current_;
        if (header.size() < 2 || header.front() != '[' || header.back() != ']')
            Fail();
        // Example: "[Customer 3]" gives the inner text "Customer 3". It is split at the last
        // blank; the first part must equal `word` and the rest must read as `ordinal`.
        const std::string_view inner = header.substr(1, header.size() - 2);
        const std::size_t blank = inner.rfind(' ');
        if (blank == std::string_view::npos || inner.substr(0, blank) != word ||
            WholeNumber(inner.substr(blank + 1)) != ordinal)
            Fail();
        FvxRecord record;
        // Field lines run until the first line without '=', which stays in current_ as the next
        // header, so a blank line between records fails that header's check. The key is all the
        // text before the first '=', so a value may itself contain '='.
        while ((current_ = lines_.Next()) && current_->find('=') != std::string::npos) {
            const std::size_t eq = current_->find('=');
            record.fields.emplace_back(current_->substr(0, eq), current_->substr(eq + 1));
        }
        return record;
    }

    // Any whole number: whether the program can keep it as a key is the import's to say, naming it.
    std::int64_t Id(const std::string& text, std::set<std::int64_t>& seen) const {
        const std::optional<std::int64_t> id = WholeNumber<std::int64_t>(text);
        if (!id || !seen.insert(*id).second)
            Fail();
        return *id;
    }

    // A blank or whitespace-only name becomes "-"; any other name is kept untrimmed.
    static std::string NameOrDash(std::string value) {
        return TrimView(value).empty() ? std::string("-") : value;
    }

    LineReader lines_;
    const std::string& fileName_;
    std::optional<std::string> current_;
};

} // namespace

// Keys match ignoring ASCII case and the first matching field wins; a missing key gives an empty
// string, so an absent field imports as empty.
std::string FvxRecord::Value(std::string_view key) const {
    for (const auto& [k, v] : fields)
        if (EqualsIgnoreAsciiCase(k, key))
            return v;
    return {};
}

FvxContent ReadFvx(std::string_view bytes, const std::string& fileName) {
    return FvxParser(bytes, fileName).Run();
}

} // namespace fluvora
