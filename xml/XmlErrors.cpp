/*
 * Holds the default English texts of the XML library's messages under resource unit "xmltree" and
 * turns message ids into text. The table is registered before every lookup. The one-argument form
 * fills the text's %s placeholder through Format, passing the SQL number locale.
 * ThrowInvalidInteger wraps the "sinvalidinteger" text in an EXmlConvertError.
 */
#include "xml/XmlErrors.h"

#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"

namespace fluvora::xml {

namespace {
// Each entry pairs a resource id with its default text. Entries that contain %s are meant for the
// one-argument XmlMessage. Ids are matched exactly as written, so the spelling here and at each
// call site must agree.
constexpr ResourceDef kTexts[] = {
    // parser
    {"sxemissingelementname", "Missing element name"},
    {"sxemissingclosetag", "Missing close tag in element %s"},
    {"sxemissingdataaftergreaterthan", "Missing data after \"<\" in element %s"},
    {"sxemissinglessthaninclosetag", "Missing \">\" in close tag of element %s"},
    {"sxeincorrectclosetag", "Incorrect close tag in element %s"},
    {"sxenorootelement", "No root element found in xml"},
    {"sxemorethanonerootelement", "More than one root element found in xml"},
    {"sxemorethanonedeclaration", "More than one xml declaration found in xml"},
    {"sxedeclarationmustbefirstelem", "Xml declaration must be first element"},
    {"sxemorethanonedoctype", "More than one doctype declaration found in root"},
    {"sxedoctypeafterrootelement", "Doctype declaration found after root element"},
    {"sxecdatainroot", "No CDATA allowed in root"},
    {"sxenestingtoodeep", "Elements nested too deeply in element %s"},
    {"sxeentitytexttoolarge", "Entities expand to more than %s bytes of text"},
    // model and writer
    {"sxeillegalcharinnodename", "Illegal character in node name \"%s\""},
    {"sxerootelementnotdefined", "XML root element not defined."},
    // codec and streams
    {"sxecodecstreamnotassigned", "Encoding stream unassigned"},
    {"sxeunsupportedencoding", "Unsupported string encoding"},
    {"sxecannotreadcodecforwriting", "Cannot read from a conversion stream opened for writing"},
    {"sxecannotwritecodecforreading", "Cannot write to an UTF stream opened for reading"},
    {"sxecannotreadmultipechar", "Cannot read multiple chars from conversion stream at once"},
    {"sxecannotperformseek", "Cannot perform seek on codec stream"},
    {"sxecannotseekbeforereadwrite", "Cannot seek before reading or writing in conversion stream"},
    {"sxecannotwritetooutputstream", "Cannot write to output stream"},
    {"sxecannotopenfile", "Cannot open file \"%s\""},
    {"sxecannotsavefile", "Cannot save file \"%s\""},
    {"sxereadonlystream", "Cannot write to a read-only stream"},
    // typed values
    {"sxecannotconvertobool", "Cannot convert value to bool"},
    {"sxecannotconverttofloat", "Cannot convert value to float"},
    {"sxesignificantdigitsoutofrange", "Significant digits out of range"},
    {"sxeerrorcalcstreamlength", "Error while calculating streamlength"},
    {"sxemissingdatainbinarystream", "Missing data in binary stream"},
    {"sxeinvalidfloatvalue", "Infinite or undefined value cannot be written as float"},
    {"sxeinvaliddatetime", "\"%s\" is not a valid date and time"},
    {"sinvalidinteger", "\"%s\" is an invalid integer"},
};
} // namespace

void RegisterXmlResources() {
    // addUnit ignores a second registration, so this is safe to call before every message.
    Resources().addUnit("xmltree", kTexts);
}

// The unit is registered first, so ResStr finds it even when no earlier code has registered it.
std::string XmlMessage(std::string_view id) {
    RegisterXmlResources();
    return ResStr("xmltree", id);
}

// For example, id "sxecannotopenfile" with argument a.xml yields Cannot open file "a.xml" from the
// default text above. The argument is passed as a string and is never formatted as a number.
std::string XmlMessage(std::string_view id, std::string_view arg) {
    return Format(XmlMessage(id), {arg}, NumberLocale::sql());
}

// Declared [[noreturn]]. It always throws, with the offending text quoted in the message.
void ThrowInvalidInteger(std::string_view text) {
    throw EXmlConvertError(XmlMessage("sinvalidinteger", text));
}

} // namespace fluvora::xml
