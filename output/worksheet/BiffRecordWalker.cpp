/*
 * Walks a worksheet's bytes into records and checks them against the layout its writer produces.
 * WalkBiffRecords splits the bytes by reading each 4-byte header (type, then data length) and
 * stops at the first header or data that runs past the end. CheckWorksheetRecords takes that walk
 * and, in one pass, checks each record's length for its type and where BOF and EOF sit. In the
 * same pass it keeps the DIMENSIONS seen and the count of XF records so far, and judges each later
 * cell record against them, so both must come before the cells that use them.
 */
#include "output/worksheet/BiffRecordWalker.h"

namespace fluvora {

namespace {

// Reads a little-endian 16-bit value; the caller must make sure bytes at and at + 1 exist.
std::uint16_t U16(std::string_view s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) |
                                      (static_cast<unsigned char>(s[at + 1]) << 8));
}

std::string Where(const BiffRecord& r) {
    return "record " + HexWord(r.type) + " at " + std::to_string(r.offset) + ": ";
}

// The data length a record type requires; -1 for types whose length depends on their text, -2 for
// types the writer never writes.
int FixedLength(std::uint16_t type) {
    switch (type) {
    case 0x0409: // BOF
        return 6;
    case 0x0042: // CODEPAGE
        return 2;
    case 0x0080: // GUTS
        return 8;
    case 0x0092: // PALETTE
        return 26;
    case 0x0443: // XF
    case 0x007D: // COLINFO
        return 12;
    case 0x0200: // DIMENSIONS
        return 10;
    case 0x0201: // BLANK
        return 6;
    case 0x027E: // RK
        return 10;
    case 0x0203: // NUMBER
        return 14;
    case 0x000A: // EOF
        return 0;
    case 0x0231: // FONT
    case 0x041E: // FORMAT
    case 0x0204: // LABEL
        return -1;
    default:
        return -2;
    }
}

bool IsCell(std::uint16_t type) {
    return type == 0x0204 || type == 0x0201 || type == 0x027E || type == 0x0203;
}

} // namespace

std::string HexWord(std::uint16_t v) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string s = "0x";
    // Shifts 12, 8, 4 and 0 take the four nibbles from the highest down: 0x0409 gives "0x0409",
    // 0x7D gives "0x007D".
    for (int shift = 12; shift >= 0; shift -= 4)
        s.push_back(kHex[(v >> shift) & 0xF]);
    return s;
}

BiffWalk WalkBiffRecords(std::string_view bytes) {
    BiffWalk walk;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Fewer than 4 bytes left cannot hold a header; a file ending exactly after a record
        // leaves the loop without a fault.
        if (bytes.size() - pos < 4) {
            walk.fault = "record header at " + std::to_string(pos) + " runs past the end";
            break;
        }
        BiffRecord r;
        r.type = U16(bytes, pos);
        r.offset = pos;
        const std::size_t length = U16(bytes, pos + 2);
        // Written as a subtraction, which cannot wrap because at least 4 bytes remain, rather than
        // adding the length to pos.
        if (bytes.size() - pos - 4 < length) {
            walk.fault = Where(r) + "its " + std::to_string(length) + " data bytes run past the end";
            break;
        }
        r.data = bytes.substr(pos + 4, length);
        walk.records.push_back(r);
        pos += 4 + length;
    }
    return walk;
}

std::vector<std::string> CheckWorksheetRecords(std::string_view bytes) {
    std::vector<std::string> faults;
    const BiffWalk walk = WalkBiffRecords(bytes);
    if (!walk.fault.empty())
        faults.push_back(walk.fault);
    const std::vector<BiffRecord>& records = walk.records;
    // An empty or unreadable file gets both the BOF and the EOF fault.
    if (records.empty() || records.front().type != 0x0409)
        faults.push_back("the file does not begin with BOF");
    if (records.empty() || records.back().type != 0x000A)
        faults.push_back("the file does not end with EOF");

    bool haveDimensions = false;
    std::size_t rowEnd = 0, columnEnd = 0, xfCount = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const BiffRecord& r = records[i];
        const std::size_t n = r.data.size();
        const int fixed = FixedLength(r.type);
        // A record of unknown type or wrong length skips every later check, so its data are never
        // read at fixed offsets.
        if (fixed == -2) {
            faults.push_back(Where(r) + "a type the writer never writes");
            continue;
        }
        if (fixed >= 0 && n != static_cast<std::size_t>(fixed)) {
            faults.push_back(Where(r) + std::to_string(n) + " data bytes instead of " +
                             std::to_string(fixed));
            continue;
        }
        // Checked by position in the walk, so a second BOF or an EOF in the middle is reported.
        if ((r.type == 0x0409 && i != 0) || (r.type == 0x000A && i + 1 != records.size()))
            faults.push_back(Where(r) + "out of place");
        switch (r.type) {
        case 0x0231: // FONT: height, style, colour, name length, name
            // Byte 6 holds the name's length: a 7-byte header plus a 5-character name needs
            // exactly 12 data bytes.
            if (n < 7 || n != 7u + static_cast<unsigned char>(r.data[6]))
                faults.push_back(Where(r) + "the font name's length does not match the record");
            break;
        case 0x041E: // FORMAT: index, text length, text
            if (n < 3 || n != 3u + static_cast<unsigned char>(r.data[2]))
                faults.push_back(Where(r) + "the format text's length does not match the record");
            break;
        case 0x0443:
            ++xfCount;
            break;
        case 0x0200:
            haveDimensions = true;
            // DIMENSIONS holds first row, row end, first column and column end; the firsts must be
            // 0 and the ends are exclusive, at most 16384 rows and 256 columns.
            rowEnd = U16(r.data, 2);
            columnEnd = U16(r.data, 6);
            if (U16(r.data, 0) != 0 || U16(r.data, 4) != 0 || rowEnd > 16384 || columnEnd > 256)
                faults.push_back(Where(r) + "dimensions beyond the sheet");
            break;
        case 0x0204: // LABEL: row, column, XF, text length, text
            if (n < 8 || n != 8u + U16(r.data, 6))
                faults.push_back(Where(r) + "the text's length does not match the record");
            break;
        default:
            break;
        }
        // Six bytes cover row, column and XF; a LABEL shorter than that has already been reported
        // above.
        if (IsCell(r.type) && n >= 6) {
            if (!haveDimensions) {
                faults.push_back(Where(r) + "a cell before DIMENSIONS");
            } else if (U16(r.data, 0) >= rowEnd || U16(r.data, 2) >= columnEnd) {
                faults.push_back(Where(r) + "cell (" + std::to_string(U16(r.data, 0)) + ", " +
                                 std::to_string(U16(r.data, 2)) + ") outside the dimensions");
            }
            // Only XF records met before this cell count, so an XF written after a cell that uses
            // it is reported.
            if (U16(r.data, 4) >= xfCount)
                faults.push_back(Where(r) + "XF " + std::to_string(U16(r.data, 4)) + " is not defined");
        }
    }
    return faults;
}

} // namespace fluvora
