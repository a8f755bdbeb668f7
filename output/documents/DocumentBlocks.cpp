/*
 * Appends the fixed XML lines of the table-layout documents to a shared line vector and caches the
 * "common" resource strings by id. Each function appends only its own lines. Callers therefore
 * pair DocumentStart with DocumentEnd and TableStartLines with TableEndLine around their own rows.
 * Resource texts and picture paths pass through XmlText before they go into a cell or an
 * attribute.
 */
#include "output/documents/DocumentBlocks.h"

#include "common/core/ResourceStrings.h"
#include "output/documents/DocumentText.h"

namespace fluvora {

const std::string& DocumentLabels::operator()(std::string_view id) {
    // The transparent comparator lets the string_view be looked up without building a string. Only
    // a miss copies the id and loads the resource text.
    auto it = texts_.find(id);
    if (it == texts_.end())
        it = texts_.emplace(std::string(id), ResStr("common", id)).first;
    // The reference stays valid as long as this DocumentLabels lives, since inserting into a
    // std::map never moves its existing nodes.
    return it->second;
}

void DocumentStart(DocumentLines& lines) {
    lines.emplace_back(R"(<?xml version="1.0" encoding="UTF-8"?>)");
    lines.emplace_back("<tables>");
}

void DocumentEnd(DocumentLines& lines) {
    lines.emplace_back("</tables>");
}

void TableStartLines(DocumentLines& lines) {
    lines.emplace_back(R"(  <table borderWidth="0.25mm" width="100%" bgColor="#ffffff")");
    lines.emplace_back(R"(   borderLeft="no" borderTop="no" borderRight="no" borderBottom="no")");
    lines.emplace_back(R"(   fontName="Arial Narrow" fontSize="10" fontColor="#000000")");
    // Only this fourth line ends with '>', so the four lines together make up one start tag.
    lines.emplace_back(R"(   hAlign="center" lineSpace="1mm" padding="1mm" vAlign="center">)");
}

void TableEndLine(DocumentLines& lines) {
    lines.emplace_back("  </table>");
}

void SpacerRowLine(DocumentLines& lines) {
    lines.emplace_back(R"(    <row bgColor="#ffffff" minHeight="2.5mm"/>)");
}

void LogoHeaderLines(DocumentLines& lines, std::string_view title, std::string_view rightLogoGap) {
    lines.emplace_back(
        R"(    <row><col width="0"><row borderLeft="no" borderTop="no" borderRight="no" borderBottom="no">)");
    lines.emplace_back(R"(      <col width="0" >)");
    lines.emplace_back(R"(        <row>)");
    lines.push_back(R"(          <col width="48%" picture="file://)" +
                    XmlText(ResStr("common", "spicleftlogo")) +
                    R"(" PictureDPI="300" pictureMode="stretch"></col>)");
    lines.emplace_back(R"(          <col width="0" >)");
    // Each call wraps one col in its own row, and the col's start tag, text and end tag are
    // written as a single line.
    const auto oneCellRow = [&](const std::string& col, const std::string& text) {
        lines.emplace_back(R"(            <row>)");
        lines.push_back(col + text + "</col>");
        lines.emplace_back(R"(            </row>)");
    };
    oneCellRow(R"(              <col width="0" hAlign="center" fontSize="10" fontStyleBold="yes">)", "");
    oneCellRow(
        R"(              <col width="0" singleLine="yes" hAlign="center" fontSize="11" fontStyleBold="yes">)",
        XmlText(title));
    oneCellRow(R"(              <col width="0" hAlign="center" fontSize="8" fontStyleBold="no">)", "");
    oneCellRow(R"(              <col width="0" hAlign="center" fontSize="7" fontStyleBold="yes">)", "");
    lines.emplace_back(R"(          </col>)");
    // rightLogoGap is pasted in unescaped between the closing quote of PictureDPI and pictureMode.
    // An empty gap therefore leaves the two attributes with no space between them.
    lines.push_back(R"(          <col width="31%" hAlign="right" picture="file://)" +
                    XmlText(ResStr("common", "spicrightlogo")) + R"(" PictureDPI="300")" +
                    std::string(rightLogoGap) + R"(pictureMode="stretch"></col>)");
    lines.emplace_back(R"(        </row>)");
    lines.emplace_back(R"(        <row borderBottom="yes">)");
    lines.push_back(R"(          <col width="0" hAlign="left" fontSize="7">)" +
                    XmlText(ResStr("common", "stxtprintenterprisesites")) + "</col>");
    lines.push_back(
        R"(          <col width="33%" hAlign="right" vAlign="top" fontSize="6" fontStyleBold="no">)" +
        XmlText(ResStr("common", "stxtprintchimneysweepmaster")) + "</col>");
    lines.emplace_back(R"(        </row>)");
    lines.emplace_back(R"(      </col>)");
    // One line closes the inner cell's col, then the outer row, col and row opened by the first
    // line.
    lines.emplace_back(R"(    </row></col></row>)");
}

} // namespace fluvora
