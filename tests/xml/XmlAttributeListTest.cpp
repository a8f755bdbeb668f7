/*
 * Checks the attribute line list by running random edits against a plain vector model and
 * comparing the two after every step. The same checks cover lines that are views into the list's
 * own buffer, and attribute copying and clearing on nodes. Out-of-range indexes are part of the
 * random input: the model stays unchanged for them, so the list must ignore them too.
 */
#include "xml/XmlNode.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace fluvora::xml;

namespace {

// The list keeps its lines back to back in one buffer; every edit that changes a line's length in the
// middle has to move the lines after it. A plain vector of lines is the reference.
void ExpectSame(const TsdUTF8StringList& list, const std::vector<std::string>& model) {
    // The count, each line read both ways, and the CRLF-joined text must all match the model.
    // Reading one past either end must give an empty string.
    ASSERT_EQ(list.Count(), int(model.size()));
    std::string text;
    for (std::size_t i = 0; i < model.size(); ++i) {
        EXPECT_EQ(list.Get(int(i)), model[i]) << i;
        EXPECT_EQ(list.Line(int(i)), model[i]) << i;
        text += model[i] + "\r\n";
    }
    EXPECT_EQ(list.Text(), text);
    EXPECT_EQ(list.Get(-1), "");
    EXPECT_EQ(list.Get(int(model.size())), "");
}

TEST(XmlAttributeList, EditsInTheMiddleKeepEveryOtherLine) {
    TsdUTF8StringList list;
    std::vector<std::string> model;
    std::mt19937 random(20240611);
    auto someLine = [&] {
        std::string s = std::string(1, char('a' + random() % 3)) + "=\"";
        s += std::string(random() % 12, char('0' + random() % 10));
        return s + "\"";
    };
    for (int step = 0; step < 2000; ++step) {
        const int count = int(model.size());
        // For example, with 3 lines the index runs from -1 to 3, and both -1 and 3 must leave the
        // list as it was.
        const int index = int(random() % unsigned(count + 2)) - 1; // -1..count: out of range at both ends
        const bool inRange = index >= 0 && index < count;
        switch (random() % 6) {
        case 0: {
            std::string line = someLine();
            EXPECT_EQ(list.Add(line), count);
            model.push_back(line);
            break;
        }
        case 1: { // several lines at once, as the parser adds a tag's attributes
            std::vector<std::string> lines(random() % 4);
            for (std::string& line : lines)
                line = random() % 5 ? someLine() : std::string();
            std::vector<std::string_view> views(lines.begin(), lines.end());
            list.AddLines(views.data(), views.size());
            model.insert(model.end(), lines.begin(), lines.end());
            break;
        }
        case 2: {
            std::string line = someLine();
            list.Put(index, line);
            if (inRange)
                model[std::size_t(index)] = line;
            break;
        }
        case 3:
            list.Delete(index);
            if (inRange)
                model.erase(model.begin() + index);
            break;
        case 4: {
            const int other = int(random() % unsigned(count + 1));
            // other can equal count, which is out of range, so the model swaps only when both
            // indexes are valid.
            list.Exchange(index, other);
            if (inRange && other < count)
                std::swap(model[std::size_t(index)], model[std::size_t(other)]);
            break;
        }
        default: {
            // SetValue replaces the first line of the name (any ASCII case), appends, or removes it.
            const std::string name(1, char((random() % 2 ? 'A' : 'a') + random() % 3));
            const std::string value = random() % 3 ? "\"" + std::to_string(random() % 1000) + "\"" : "";
            int found = -1;
            // Names here are one letter, so a line matches when its second character is '=' and
            // its first letter equals the name after ASCII lower-casing (OR with 0x20).
            for (std::size_t i = 0; i < model.size() && found < 0; ++i)
                if (model[i].size() > 1 && model[i][1] == '=' && (model[i][0] | 0x20) == (name[0] | 0x20))
                    found = int(i);
            EXPECT_EQ(list.IndexOfName(name), found);
            list.SetValue(name, value);
            // An empty value removes the first matching line. A missing name with an empty value
            // changes nothing.
            if (value.empty()) {
                if (found >= 0)
                    model.erase(model.begin() + found);
            } else if (found >= 0) {
                model[std::size_t(found)] = name + "=" + value;
            } else {
                model.push_back(name + "=" + value);
            }
            break;
        }
        }
        ExpectSame(list, model);
        // Stops at the first mismatch, so a broken step is not buried under 2000 reports that
        // follow from it.
        if (HasFatalFailure() || HasFailure())
            return;
    }
}

TEST(XmlAttributeList, PutTakesALineThatIsAViewIntoTheListItself) {
    TsdUTF8StringList list;
    list.Add("a=\"1\"");
    list.Add("bb=\"22\"");
    list.Add("c=\"3\"");
    // The line passed in points into the buffer that Put rewrites. The result shows Put reads its
    // argument before it moves any bytes.
    list.Put(0, list.Line(1));
    list.Put(2, list.Line(0));
    EXPECT_EQ(list.Text(), "bb=\"22\"\r\nbb=\"22\"\r\nbb=\"22\"\r\n");
}

TEST(XmlAttributeList, NodeCopiesAndClearsItsLines) {
    TXmlNode a(nullptr);
    // A node without attributes has no list at all; the first AddAttribute creates it.
    EXPECT_EQ(a.Attributes(), nullptr);
    a.AddAttribute("x", "1");
    a.AddAttribute("long", std::string(40, 'v'));
    a.AddAttribute("y", "2");
    ASSERT_NE(a.Attributes(), nullptr);
    TXmlNode b(nullptr);
    // Assign gives b its own lines, so deleting from a afterwards leaves b's three attributes
    // intact.
    b.Assign(a);
    a.DeleteAttribute(1);
    EXPECT_EQ(b.AttributeCount(), 3);
    EXPECT_EQ(b.AttributeByName("LONG"), std::string(40, 'v'));
    EXPECT_EQ(b.AttributeByName("y"), "2");
    EXPECT_EQ(a.AttributeByName("y"), "2");
    b.Clear();
    EXPECT_EQ(b.Attributes(), nullptr);
    EXPECT_EQ(b.AttributeCount(), 0);
    EXPECT_EQ(b.AttributeByName("x"), "");
}

} // namespace
