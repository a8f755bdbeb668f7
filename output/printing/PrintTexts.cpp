/*
 * Builds the preview's messages from language resources, filling their placeholders through
 * Format. The preview's defaults sit in the "printpv" unit, which is registered on each lookup. It
 * also splits text into lines and builds a caption prefix and a WHERE clause.
 */
#include "output/printing/PrintTexts.h"

#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"

#include <array>

namespace fluvora {

namespace {
constexpr std::array kPrintPreviewTexts{
    ResourceDef{"ssavefileas", "Save file as"},
    ResourceDef{"sfileexistsoverwrite", "The file \"%s\" already exists. Overwrite ?"},
    ResourceDef{"sdefaultpapertoosmall",
                "The document does not fit the paper of the default printer \"%s\" (%s), so it is laid out "
                "on A4. Save to PDF saves it on A4; choose another printer or paper with Print... or Page "
                "Setup..."},
};

std::string Text(const char* id) {
    // Registering here means callers need no separate setup before using these texts.
    RegisterPrintPreviewResources();
    return ResStr("printpv", id);
}
} // namespace

void RegisterPrintPreviewResources() {
    Resources().addUnit("printpv", kPrintPreviewTexts);
}

std::string SaveFileAsTitle() {
    return Text("ssavefileas");
}

std::string OverwriteQuestion(std::string_view fileName, const NumberLocale& locale) {
    return Format(Text("sfileexistsoverwrite"), {fileName}, locale);
}

std::string DefaultPaperTooSmallText(std::string_view printer, std::string_view paper,
                                     const NumberLocale& locale) {
    return Format(Text("sdefaultpapertoosmall"), {printer, paper}, locale);
}

std::vector<std::string> TextLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A line ends at CR, LF or CRLF: "a\r\nb\nc" gives a, b, c.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // Skipping the LF of a pair keeps CRLF from yielding an extra empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A trailing break adds no empty line: "a\n" gives only "a", and an empty text gives no lines.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string MarginsTooLargeText(int left, int top, int right, int bottom) {
    // Uses NumberLocale::sql() rather than a caller's locale, unlike the other messages here.
    return Format(ResStr("common", "serrmarginstoolarge"), {left, top, right, bottom}, NumberLocale::sql());
}

std::string QuickChimneyPageNoText(std::string_view caption, std::string_view quickOrderIdText,
                                   const NumberLocale& locale) {
    // The caption comes from a language file: a '%' in it stays text, not a placeholder.
    std::string tmpl;
    // Caption "Order %" becomes the template "Order %%: %s ", so the result is "Order %: "
    // followed by the id text and a space.
    for (char c : caption) {
        tmpl += c;
        if (c == '%')
            tmpl += '%';
    }
    tmpl += ": %s ";
    return Format(tmpl, {quickOrderIdText}, locale);
}

std::string RecordWhereClause(int id) {
    // The leading space lets the clause be appended straight onto a query text.
    return FormatSQL(" WHERE azon=%d", {id});
}

} // namespace fluvora
