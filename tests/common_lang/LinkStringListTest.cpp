/*
 * Tests for TLinkStringList, a list of name=value lines whose values may refer to other lines as
 * <name>. References resolve case-blind and nested, while unknown, empty or unclosed ones stay
 * literal. Cycles stop, and chain depth and result size are bounded.
 */
#include "common/lang/LinkStringList.h"

#include <gtest/gtest.h>

using fluvora::TLinkStringList;

namespace {
// Lines are added in the given order, which matters because the first line of a name is the one
// found.
TLinkStringList Make(std::initializer_list<const char*> lines) {
    TLinkStringList l;
    for (const char* s : lines)
        l.Add(s);
    return l;
}
} // namespace

TEST(LinkStringList, ResolvesReferencesCases) {
    struct Case {
        const char* value;
        const char* expected;
    } cases[] = {
        {"<app> <APP> <none> <app", "Chimney Chimney <none> <app"}, // case-blind names, missing, unclosed
        {"plain", "plain"},
        {"", ""},
        {"<>", "<>"},                               // no line has the empty name
        {"a<app>b<ver>", "aChimneybv3 of Chimney"}, // nested reference
        {"x > y <app>", "x > y Chimney"},
        {">><app><<app>", ">>Chimney<<app>"}, // in "<<app>" the name would be "<app": missing
    };
    for (const Case& c : cases) {
        // Each case gets a fresh list, since an earlier case's "t" line would win over a later
        // one.
        TLinkStringList l = Make({"app=Chimney", "ver=v3 of <app>"});
        l.Add(std::string("t=") + c.value);
        EXPECT_EQ(l.Resolve("t"), c.expected) << c.value;
    }
}

TEST(LinkStringList, CycleStaysLiteralAndEnds) {
    TLinkStringList l = Make({"a=<b>", "b=<a>"});
    // Resolving a gives <b>, then b's value <a>; a is already being resolved, so that reference
    // stays literal.
    EXPECT_EQ(l.Resolve("a"), "<a>");
    EXPECT_EQ(l.Resolve("A"), "<a>");
    TLinkStringList self = Make({"s=x<S>y"});
    // A self-reference, matched case-blind, stays exactly as written.
    EXPECT_EQ(self.Resolve("s"), "x<S>y");
}

TEST(LinkStringList, SameReferenceTwiceIsNotACycle) {
    TLinkStringList l = Make({"a=<b>-<b>", "b=<c>", "c=1"});
    // Only the chain being followed counts as a cycle, so the second <b> resolves afresh.
    EXPECT_EQ(l.Resolve("a"), "1-1");
}

TEST(LinkStringList, ResolveAllRewritesInOrderFirstNameWins) {
    TLinkStringList l = Make({"x=<y>!", "y=<z>", "z=end", "Y=second", "noequals"});
    // Each value is rewritten in place; a line without '=' is left as it is.
    l.ResolveAll();
    EXPECT_EQ(l[0], "x=end!");
    EXPECT_EQ(l[1], "y=end");
    EXPECT_EQ(l[2], "z=end");
    EXPECT_EQ(l[3], "Y=end"); // a duplicate name takes the value of the first line of that name
    EXPECT_EQ(l[4], "noequals");
    EXPECT_EQ(l.Value("y"), "end");
}

TEST(LinkStringList, HostileChainsStayBounded) {
    TLinkStringList deep;
    for (int i = 0; i < 1000; ++i)
        deep.Add("n" + std::to_string(i) + "=<n" + std::to_string(i + 1) + ">");
    deep.Add("n1000=bottom");
    // The 1000-link chain goes past the depth limit, so resolution stops with a reference left in
    // the text.
    std::string r = deep.Resolve("n0");
    EXPECT_NE(r.find('<'), std::string::npos); // stopped at the depth limit, reference kept
    TLinkStringList wide;
    for (int i = 0; i < 40; ++i)
        wide.Add("w" + std::to_string(i) + "=<w" + std::to_string(i + 1) + "><w" + std::to_string(i + 1) +
                 ">");
    wide.Add("w40=xxxxxxxx");
    // Each level doubles the text, 2^40 copies if unbounded; the size cap keeps the result within
    // twice kMaxResolvedSize.
    EXPECT_LE(wide.Resolve("w0").size(), 2 * TLinkStringList::kMaxResolvedSize);
}
