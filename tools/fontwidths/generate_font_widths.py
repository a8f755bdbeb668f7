#!/usr/bin/python3
"""Generates pdf/PdfFontWidths.cpp: the advance widths of the standard PDF fonts for the WinAnsi codes
32..255, read from the AFM files of the metric-compatible URW base fonts that Debian ships.

Widths are taken by glyph name (the WinAnsi table below), never by the AFM's own code column, which
follows StandardEncoding. Codes without a glyph in WinAnsi (127, 129, 141, 143, 144, 157) and the
no-break space (160) are 0 in the proportional tables; the fixed-width tables are 600 throughout.

Usage: generate_font_widths.py [AFM_DIR] > pdf/PdfFontWidths.cpp
"""
import os
import subprocess
import sys

AFM_DIR = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/fonts/type1/urw-base35"
PACKAGE = "fonts-urw-base35"

WINANSI = {
    32: "space", 33: "exclam", 34: "quotedbl", 35: "numbersign", 36: "dollar", 37: "percent",
    38: "ampersand", 39: "quotesingle", 40: "parenleft", 41: "parenright", 42: "asterisk", 43: "plus",
    44: "comma", 45: "hyphen", 46: "period", 47: "slash", 58: "colon", 59: "semicolon", 60: "less",
    61: "equal", 62: "greater", 63: "question", 64: "at", 91: "bracketleft", 92: "backslash",
    93: "bracketright", 94: "asciicircum", 95: "underscore", 96: "grave", 123: "braceleft", 124: "bar",
    125: "braceright", 126: "asciitilde",
    128: "Euro", 130: "quotesinglbase", 131: "florin", 132: "quotedblbase", 133: "ellipsis",
    134: "dagger", 135: "daggerdbl", 136: "circumflex", 137: "perthousand", 138: "Scaron",
    139: "guilsinglleft", 140: "OE", 142: "Zcaron", 145: "quoteleft", 146: "quoteright",
    147: "quotedblleft", 148: "quotedblright", 149: "bullet", 150: "endash", 151: "emdash", 152: "tilde",
    153: "trademark", 154: "scaron", 155: "guilsinglright", 156: "oe", 158: "zcaron", 159: "Ydieresis",
    161: "exclamdown", 162: "cent", 163: "sterling", 164: "currency", 165: "yen", 166: "brokenbar",
    167: "section", 168: "dieresis", 169: "copyright", 170: "ordfeminine", 171: "guillemotleft",
    172: "logicalnot", 173: "hyphen", 174: "registered", 175: "macron", 176: "degree", 177: "plusminus",
    178: "twosuperior", 179: "threesuperior", 180: "acute", 181: "mu", 182: "paragraph",
    183: "periodcentered", 184: "cedilla", 185: "onesuperior", 186: "ordmasculine",
    187: "guillemotright", 188: "onequarter", 189: "onehalf", 190: "threequarters", 191: "questiondown",
}
for i, d in enumerate("zero one two three four five six seven eight nine".split()):
    WINANSI[48 + i] = d
for c in range(26):
    WINANSI[65 + c] = chr(65 + c)
    WINANSI[97 + c] = chr(97 + c)
LATIN1_UPPER = ("Agrave Aacute Acircumflex Atilde Adieresis Aring AE Ccedilla Egrave Eacute Ecircumflex "
                "Edieresis Igrave Iacute Icircumflex Idieresis Eth Ntilde Ograve Oacute Ocircumflex Otilde "
                "Odieresis multiply Oslash Ugrave Uacute Ucircumflex Udieresis Yacute Thorn germandbls "
                "agrave aacute acircumflex atilde adieresis aring ae ccedilla egrave eacute ecircumflex "
                "edieresis igrave iacute icircumflex idieresis eth ntilde ograve oacute ocircumflex otilde "
                "odieresis divide oslash ugrave uacute ucircumflex udieresis yacute thorn ydieresis").split()
for i, name in enumerate(LATIN1_UPPER):
    WINANSI[192 + i] = name
ZERO_CODES = {127, 129, 141, 143, 144, 157, 160}
assert all(c in WINANSI or c in ZERO_CODES for c in range(32, 256))

# (C++ table name, AFM file, standard font it stands in for)
TABLES = [
    ("kCourierWidths", "NimbusMonoPS-Regular.afm", "Courier, all four styles"),
    ("kHelveticaWidths", "NimbusSans-Regular.afm", "Helvetica, Helvetica-Oblique"),
    ("kHelveticaBoldWidths", "NimbusSans-Bold.afm", "Helvetica-Bold, Helvetica-BoldOblique"),
    ("kTimesRomanWidths", "NimbusRoman-Regular.afm", "Times-Roman"),
    ("kTimesBoldWidths", "NimbusRoman-Bold.afm", "Times-Bold"),
    ("kTimesItalicWidths", "NimbusRoman-Italic.afm", "Times-Italic"),
    ("kTimesBoldItalicWidths", "NimbusRoman-BoldItalic.afm", "Times-BoldItalic"),
]


def read_afm(path):
    widths = {}
    with open(path, encoding="latin-1") as f:
        for line in f:
            if not line.startswith("C "):
                continue
            fields = {}
            for part in line.split(";"):
                words = part.split()
                if len(words) >= 2:
                    fields[words[0]] = words[1]
            if "N" in fields and "WX" in fields:
                widths.setdefault(fields["N"], round(float(fields["WX"])))
    return widths


def table_for(afm_file, fixed):
    glyphs = read_afm(os.path.join(AFM_DIR, afm_file))
    row = []
    for code in range(32, 256):
        if code in ZERO_CODES:
            row.append(600 if fixed else 0)
            continue
        name = WINANSI[code]
        if name not in glyphs:
            sys.exit(f"{afm_file}: glyph {name} (code {code}) missing")
        width = glyphs[name]
        if fixed and width != 600:
            sys.exit(f"{afm_file}: glyph {name} is {width} wide, not 600")
        row.append(width)
    return row


def package_version():
    try:
        out = subprocess.run(["dpkg-query", "-W", "-f=${Version}", PACKAGE], capture_output=True, text=True,
                             check=True)
        return out.stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return "unknown"


def main():
    out = []
    out.append("// Generated by tools/fontwidths/generate_font_widths.py; do not edit by hand.")
    out.append(f"// Source: Debian package {PACKAGE} {package_version()}, AFM files in {AFM_DIR}:")
    for name, afm, font in TABLES:
        out.append(f"//   {name}: {afm} ({font})")
    out.append("// Widths of the WinAnsi codes 32..255, mapped by glyph name, in thousandths of the font size.")
    out.append('#include "pdf/PdfFontWidths.h"')
    out.append("")
    out.append("// clang-format off")
    out.append("namespace fluvora::pdf {")
    out.append("")
    for name, afm, _ in TABLES:
        row = table_for(afm, fixed=name == "kCourierWidths")
        out.append(f"const TPdfWidthTable {name} = {{")
        for start in range(0, 224, 16):
            chunk = ", ".join(str(w) for w in row[start:start + 16])
            out.append(f"    {chunk}, // {32 + start}..{32 + start + 15}")
        out.append("};")
        out.append("")
    out.append("} // namespace fluvora::pdf")
    out.append("// clang-format on")
    print("\n".join(out))


if __name__ == "__main__":
    main()
