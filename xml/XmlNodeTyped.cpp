/*
 * Typed reads and writes for a node: its own value, named attributes, named child nodes, font, pen
 * and brush records built from child nodes, and binary data held in the value. Most reads fall
 * back to a caller's default when the attribute or child is missing or its text does not convert.
 * Every write compares the value with a default first; when the document does not store defaults,
 * an equal value deletes any stored attribute or child so the default reads back. Float text
 * follows the document's digit and exponent settings, and binary data is hex (form 0) or base64
 * (form 1), split into lines of 76 characters.
 */
#include "xml/XmlErrors.h"
#include "xml/XmlLayout.h"
#include "xml/XmlNode.h"
#include "xml/XmlText.h"
#include "xml/XmlTree.h"

#include <cstring>

namespace fluvora::xml {

namespace {
// Prepends one hex digit per low nibble; the do-while makes 0 give "0". Zeros pad on the left up
// to digits, but nothing is cut when more are needed: 0x1F with 4 digits gives "$001F", 0x12345
// with 2 digits gives "$12345".
std::string HexText(std::uint32_t value, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    do {
        out.insert(out.begin(), kHex[value & 15]);
        value >>= 4;
    } while (value != 0);
    while (int(out.size()) < digits)
        out.insert(out.begin(), '0');
    return "$" + out;
}

// Only the first character counts, ASCII case ignored: "yes" and "t" read true, "No" reads false,
// while "1", "0" and empty text give def.
bool BoolFromFirst(std::string_view text, bool def) {
    if (text.empty())
        return def;
    char c = UpCaseAscii(text[0]);
    if (c == 'T' || c == 'Y')
        return true;
    if (c == 'F' || c == 'N')
        return false;
    return def;
}

// Colours with the high byte set stand for system colours; only their RGB part is kept.
std::uint32_t ColorToRgb(std::int32_t color) {
    // Keeps the low 24 bits, e.g. 0x80000005 becomes 0x000005 and -1 becomes 0x00FFFFFF.
    return static_cast<std::uint32_t>(color) & 0x00FFFFFFu;
}

// Blanks are removed first, so the line breaks and indentation that BinaryWrite inserts do not
// count. Base64: "QUJD" gives 3 bytes, "QUI=" 3-1=2, "QQ==" 3-2=1. Any form other than 0 or 1
// gives 0.
std::int64_t BinaryLengthOf(std::string_view raw, int form) {
    std::string s = RemoveBlanks(raw);
    if (form == 0) {
        // Hex needs two characters per byte, so an odd count cannot be a whole number of bytes.
        if (s.size() % 2 != 0)
            throw EXmlParseError(XmlMessage("sxeerrorcalcstreamlength"));
        return std::int64_t(s.size() / 2);
    }
    if (form == 1) {
        if (s.size() % 4 != 0)
            throw EXmlParseError(XmlMessage("sxeerrorcalcstreamlength"));
        std::int64_t n = std::int64_t(s.size() / 4 * 3);
        if (!s.empty() && s.back() == '=')
            n -= (s.size() >= 2 && s[s.size() - 2] == '=') ? 2 : 1;
        return n;
    }
    return 0;
}

// The available length is checked before decoding, so the buffer is either filled with exactly
// count bytes or an EXmlParseError is raised. Extra data beyond count is ignored.
void BinaryReadOf(std::string_view raw, int form, void* buffer, std::int64_t count) {
    if (count <= 0)
        return;
    std::string s = RemoveBlanks(raw);
    auto* out = static_cast<unsigned char*>(buffer);
    const std::string missing = "sxemissingdatainbinarystream";
    if (form == 0) {
        if (std::int64_t(s.size() / 2) < count)
            throw EXmlParseError(XmlMessage(missing));
        // Only the first count*2 hex characters are decoded.
        auto bytes = HexDecodeBytes(s.substr(0, std::size_t(count) * 2));
        std::memcpy(out, bytes.data(), std::size_t(count));
        return;
    }
    if (form == 1) {
        // Only real data counts: padding is not data, so a short value is an error, not zero bytes.
        std::int64_t available = std::int64_t(s.size() / 4 * 3);
        // Padding is subtracted only when the text is whole groups of four; otherwise only
        // complete groups are counted. Example: "QUI=" with count 3 has 2 available and raises.
        if (s.size() % 4 == 0 && !s.empty() && s.back() == '=')
            available -= (s.size() >= 2 && s[s.size() - 2] == '=') ? 2 : 1;
        if (available < count)
            throw EXmlParseError(XmlMessage(missing));
        // Characters after the last complete group of four are dropped before decoding.
        auto bytes = Base64DecodeBytes(s.substr(0, s.size() / 4 * 4));
        std::memcpy(out, bytes.data(), std::size_t(count));
        return;
    }
    // An unknown form raises the same missing-data error, even for a positive count.
    throw EXmlParseError(XmlMessage(missing));
}
} // namespace

// ---------------------------------------------------------------- values of the node

bool TXmlNode::ValueAsBool() const {
    // Reads the stored text as it stands, with no unescaping or trimming. ValueAsBoolDef instead
    // looks only at the first letter of ValueText.
    return TextToBool(rawValue_);
}
bool TXmlNode::ValueAsBoolDef(bool def) const {
    return BoolFromFirst(ValueText(), def);
}
TDateTime TXmlNode::ValueAsDateTime() const {
    return ParseIsoDateTime(ValueText());
}
TDateTime TXmlNode::ValueAsDateTimeDef(TDateTime def) const {
    return ParseIsoDateTimeDef(ValueText(), def);
}

double TXmlNode::ValueAsFloat() const {
    double v;
    if (!TryXmlTextToFloat(ValueText(), v))
        throw EXmlError(XmlMessage("sxecannotconverttofloat"));
    return v;
}

double TXmlNode::ValueAsFloatDef(double def) const {
    double v;
    return TryXmlTextToFloat(ValueText(), v) ? v : def;
}

// The integer reads work on the stored text without trimming, unlike the float and date reads,
// which use ValueText.
std::int64_t TXmlNode::ValueAsInt64() const {
    return XmlStrToInt64(rawValue_);
}

std::int64_t TXmlNode::ValueAsInt64Def(std::int64_t def) const {
    std::int64_t v;
    return TryXmlStrToInt64(rawValue_, v) ? v : def;
}

std::int32_t TXmlNode::ValueAsIntegerDef(std::int32_t def) const {
    std::int32_t v;
    return TryXmlStrToInt(rawValue_, v) ? v : def;
}

std::u16string TXmlNode::ValueAsWide() const {
    return Utf8DecodeWide(ValueText());
}

// These four setters put their text straight into rawValue_ without going through SetValue. The
// date and wide setters below do go through SetValue.
void TXmlNode::SetValueBool(bool value) {
    rawValue_ = BoolToText(value);
}
void TXmlNode::SetValueInteger(std::int32_t value) {
    rawValue_ = IntText(value);
}
void TXmlNode::SetValueInt64(std::int64_t value) {
    rawValue_ = Int64Text(value);
}
void TXmlNode::SetValueFloat(double value) {
    // The same double can give different text in documents with different digit or exponent
    // settings.
    rawValue_ = FloatToXmlText(DocFloatDigits(), DocFloatExponentAllowed(), value);
}
void TXmlNode::SetValueDateTime(TDateTime value) {
    SetValue(IsoDateTimeText(value));
}
void TXmlNode::SetValueWide(std::u16string_view value) {
    SetValue(Utf8EncodeWide(value));
}

// ---------------------------------------------------------------- attributes

bool TXmlNode::ReadAttributeBool(std::string_view name, bool def) const {
    // Any EXmlError from the lookup or the conversion turns into def. Other exception types pass
    // on to the caller.
    try {
        return TextToBool(AttributeByName(name));
    } catch (const EXmlError&) {
        return def;
    }
}

TDateTime TXmlNode::ReadAttributeDateTime(std::string_view name, TDateTime def) const {
    return ParseIsoDateTimeDef(AttributeByName(name), def);
}

std::int32_t TXmlNode::ReadAttributeInteger(std::string_view name, std::int32_t def) const {
    std::int32_t v;
    return TryXmlStrToInt(AttributeByName(name), v) ? v : def;
}

std::int64_t TXmlNode::ReadAttributeInt64(std::string_view name, std::int64_t def) const {
    std::int64_t v;
    return TryXmlStrToInt64(AttributeByName(name), v) ? v : def;
}

std::string TXmlNode::ReadAttributeString(std::string_view name, std::string_view def) const {
    std::string v = AttributeByName(name);
    // An attribute that is present but has an empty value reads as def, just as an absent one
    // does.
    return v.empty() ? std::string(def) : v;
}

double TXmlNode::ReadAttributeFloat(std::string_view name, double def) const {
    double v;
    return TryXmlTextToFloat(AttributeByName(name), v) ? v : def;
}

namespace {
// Stores an attribute's text, or (default not stored) removes an older value so the default reads back.
void StoreAttribute(TXmlNode& node, std::string_view name, bool isDefault, const std::string& text) {
    int index = node.AttributeIndex(name);
    // Equal to the default and not stored: the attribute is deleted, so a later read returns the
    // reader's default. Otherwise an existing attribute is updated in its place, or a new one is
    // appended.
    if (isDefault && !node.DocStoreDefaults()) {
        node.DeleteAttribute(index);
        return;
    }
    if (index >= 0)
        node.SetAttributeValue(index, text);
    else
        node.AddAttribute(name, text);
}
} // namespace

void TXmlNode::WriteAttributeBool(std::string_view name, bool value, bool def) {
    StoreAttribute(*this, name, value == def, BoolToText(value));
}
void TXmlNode::WriteAttributeDateTime(std::string_view name, TDateTime value, TDateTime def) {
    StoreAttribute(*this, name, value == def, IsoDateTimeText(value));
}
void TXmlNode::WriteAttributeInteger(std::string_view name, std::int32_t value, std::int32_t def) {
    StoreAttribute(*this, name, value == def, IntText(value));
}
void TXmlNode::WriteAttributeInt64(std::string_view name, std::int64_t value, std::int64_t def) {
    StoreAttribute(*this, name, value == def, Int64Text(value));
}
void TXmlNode::WriteAttributeFloat(std::string_view name, double value, double def) {
    // value == def is an exact double comparison, so 0.1+0.2 against a default of 0.3 counts as
    // different and is stored.
    StoreAttribute(*this, name, value == def,
                   FloatToXmlText(DocFloatDigits(), DocFloatExponentAllowed(), value));
}
void TXmlNode::WriteAttributeString(std::string_view name, std::string_view value, std::string_view def) {
    StoreAttribute(*this, name, value == def, std::string(value));
}

// ---------------------------------------------------------------- children

void TXmlNode::removeDefault(std::string_view childName) {
    // Only the first child with that name is deleted.
    int index = IndexOfChildName(childName);
    if (index >= 0)
        DeleteChild(index);
}

bool TXmlNode::ReadBool(std::string_view name, bool def) const {
    TXmlNode* child = FindChild(name);
    return child ? child->ValueAsBoolDef(def) : def;
}

std::int32_t TXmlNode::ReadColor(std::string_view name, std::int32_t def) const {
    TXmlNode* child = FindChild(name);
    // The default applies only when the child is missing. A present child's text goes to
    // XmlStrToInt with no fallback.
    return child ? XmlStrToInt(child->ValueText()) : def;
}

TDateTime TXmlNode::ReadDateTime(std::string_view name, TDateTime def) const {
    // A missing child becomes empty text, so a missing child and unparseable text both end up in
    // ParseIsoDateTimeDef.
    return ParseIsoDateTimeDef(ReadString(name, ""), def);
}

double TXmlNode::ReadFloat(std::string_view name, double def) const {
    TXmlNode* child = FindChild(name);
    return child ? child->ValueAsFloatDef(def) : def;
}

std::int64_t TXmlNode::ReadInt64(std::string_view name, std::int64_t def) const {
    TXmlNode* child = FindChild(name);
    return child ? child->ValueAsInt64Def(def) : def;
}

std::int32_t TXmlNode::ReadInteger(std::string_view name, std::int32_t def) const {
    TXmlNode* child = FindChild(name);
    return child ? child->ValueAsIntegerDef(def) : def;
}

std::string TXmlNode::ReadString(std::string_view name, std::string_view def) const {
    TXmlNode* child = FindChild(name);
    return child ? child->ValueText() : std::string(def);
}

std::u16string TXmlNode::ReadWideString(std::string_view name, std::u16string_view def) const {
    // On a miss, def is encoded to UTF-8 and then decoded back.
    return Utf8DecodeWide(ReadString(name, Utf8EncodeWide(def)));
}

void TXmlNode::ReadFont(std::string_view name, TXmlFont& font) const {
    TXmlNode* child = FindChild(name);
    const TXmlFont defaults;
    // With no child, the whole font is reset to TXmlFont defaults rather than left as the caller
    // passed it.
    if (!child) {
        font = defaults;
        return;
    }
    // Each field reads with the same default that WriteFont compares against, so fields left out
    // as defaults come back unchanged.
    font.Name = child->ReadString("Name", defaults.Name);
    font.Color = child->ReadColor("Color", defaults.Color);
    font.Size = child->ReadInteger("Size", defaults.Size);
    font.Bold = child->ReadBool("Bold", false);
    font.Italic = child->ReadBool("Italic", false);
    font.Underline = child->ReadBool("Underline", false);
    font.Strikeout = child->ReadBool("Strikeout", false);
}

void TXmlNode::ReadPen(std::string_view name, TXmlPen& pen) const {
    TXmlNode* child = FindChild(name);
    const TXmlPen defaults;
    if (!child) {
        pen = defaults;
        return;
    }
    pen.Color = child->ReadColor("Color", defaults.Color);
    pen.Mode = child->ReadInteger("Mode", defaults.Mode);
    pen.Style = child->ReadInteger("Style", defaults.Style);
    pen.Width = child->ReadInteger("Width", defaults.Width);
}

void TXmlNode::ReadBrush(std::string_view name, TXmlBrush& brush) const {
    TXmlNode* child = FindChild(name);
    const TXmlBrush defaults;
    if (!child) {
        brush = defaults;
        return;
    }
    brush.Color = child->ReadColor("Color", defaults.Color);
    brush.Style = child->ReadInteger("Style", defaults.Style);
}

namespace {
void StoreChild(TXmlNode& node, std::string_view name, bool isDefault, std::string_view text) {
    if (isDefault && !node.DocStoreDefaults()) {
        int index = node.IndexOfChildName(name);
        if (index >= 0)
            node.DeleteChild(index); // an older value must not read back in place of the default
        return;
    }
    // FindOrAddChild reuses the first child of that name, so a repeated write replaces its value
    // instead of adding a second child.
    node.FindOrAddChild(name)->SetValue(text);
}
} // namespace

void TXmlNode::WriteBool(std::string_view name, bool value, bool def) {
    // Written as the literal "True"/"False", which BoolFromFirst reads back by the first letter.
    StoreChild(*this, name, value == def, value ? "True" : "False");
}
void TXmlNode::WriteInteger(std::string_view name, std::int32_t value, std::int32_t def) {
    StoreChild(*this, name, value == def, IntText(value));
}
void TXmlNode::WriteInt64(std::string_view name, std::int64_t value, std::int64_t def) {
    StoreChild(*this, name, value == def, Int64Text(value));
}
void TXmlNode::WriteFloat(std::string_view name, double value, double def) {
    StoreChild(*this, name, value == def, FloatToXmlText(DocFloatDigits(), DocFloatExponentAllowed(), value));
}
void TXmlNode::WriteString(std::string_view name, std::string_view value, std::string_view def) {
    StoreChild(*this, name, value == def, value);
}
void TXmlNode::WriteWideString(std::string_view name, std::u16string_view value, std::u16string_view def) {
    WriteString(name, Utf8EncodeWide(value), Utf8EncodeWide(def));
}
void TXmlNode::WriteDateTime(std::string_view name, TDateTime value, TDateTime def) {
    // Same rule as StoreChild, written out here.
    if (value == def && !DocStoreDefaults()) {
        removeDefault(name);
        return;
    }
    FindOrAddChild(name)->SetValue(IsoDateTimeText(value));
}
void TXmlNode::WriteHex(std::string_view name, std::uint32_t value, int digits, std::uint32_t def) {
    // E.g. 255 with 4 digits is stored as "$00FF".
    StoreChild(*this, name, value == def, HexText(value, digits));
}
void TXmlNode::WriteColor(std::string_view name, std::int32_t value, std::int32_t def) {
    if (value == def && !DocStoreDefaults()) {
        removeDefault(name);
        return;
    }
    // Stored whatever its RGB value (black included), since the default test has been made.
    FindOrAddChild(name)->SetValue(HexText(ColorToRgb(value), 8));
}

// Records are written with the defaults their readers use, so a value left out reads back unchanged.
void TXmlNode::WriteFont(std::string_view name, const TXmlFont& font) {
    // The record node is created even when every field equals its default and is then left without
    // children.
    TXmlNode* child = FindOrAddChild(name);
    const TXmlFont d;
    child->WriteString("Name", font.Name, d.Name);
    child->WriteColor("Color", font.Color, d.Color);
    child->WriteInteger("Size", font.Size, d.Size);
    child->WriteBool("Bold", font.Bold, false);
    child->WriteBool("Italic", font.Italic, false);
    child->WriteBool("Underline", font.Underline, false);
    child->WriteBool("Strikeout", font.Strikeout, false);
}

void TXmlNode::WritePen(std::string_view name, const TXmlPen& pen) {
    TXmlNode* child = FindOrAddChild(name);
    const TXmlPen d;
    child->WriteColor("Color", pen.Color, d.Color);
    child->WriteInteger("Mode", pen.Mode, d.Mode);
    child->WriteInteger("Style", pen.Style, d.Style);
    child->WriteInteger("Width", pen.Width, d.Width);
}

void TXmlNode::WriteBrush(std::string_view name, const TXmlBrush& brush) {
    TXmlNode* child = FindOrAddChild(name);
    const TXmlBrush d;
    child->WriteColor("Color", brush.Color, d.Color);
    child->WriteInteger("Style", brush.Style, d.Style);
}

// ---------------------------------------------------------------- binary data

std::int64_t TXmlNode::BinaryLength() const {
    // Uses the document's binary form, so the same text can mean different bytes in different
    // documents.
    return BinaryLengthOf(rawValue_, DocBinaryForm());
}

void TXmlNode::BinaryRead(void* buffer, std::int64_t count) const {
    BinaryReadOf(rawValue_, DocBinaryForm(), buffer, count);
}

void TXmlNode::BinaryWrite(const void* buffer, std::int64_t count) {
    const int form = DocBinaryForm();
    std::string encoded;
    // A negative count is clamped to zero bytes. A form other than 0 or 1 encodes nothing, so the
    // value ends up as whatever BreakLines makes of empty text.
    if (form == 0)
        encoded = HexEncodeBytes(buffer, std::size_t(std::max<std::int64_t>(count, 0)));
    else if (form == 1)
        encoded = Base64EncodeBytes(buffer, std::size_t(std::max<std::int64_t>(count, 0)));
    // Lines break at 76 characters with a line break plus this node's indentation. The readers
    // remove blanks, so these separators do not disturb decoding.
    std::string separator(LineBreakFor(document_));
    separator += IndentFor(document_, TreeDepth());
    rawValue_ = BreakLines(encoded, separator, 76);
}

std::string TXmlNode::BinaryString() const {
    // Always base64 (form 1), whatever the document's form, to match SetBinaryString.
    std::int64_t n = BinaryLengthOf(rawValue_, 1);
    std::string out(std::size_t(n), '\0');
    BinaryReadOf(rawValue_, 1, out.data(), n);
    return out;
}

void TXmlNode::SetBinaryString(std::string_view bytes) {
    std::string separator(LineBreakFor(document_));
    separator += IndentFor(document_, TreeDepth());
    rawValue_ = BreakLines(Base64EncodeText(bytes), separator, 76);
}

} // namespace fluvora::xml
