/*
 * Checks where lines break, mostly by giving a Document a width and a text and comparing its lines
 * with a written list. Other tests look at what must outlast a new wrap, such as paragraph flags,
 * height, selection and the modified mark. RandomEditor makes each edit both in the document and
 * in a plain string, then compares the two texts, and the lines with those of a full reformat.
 */
#include "engine/layout/text/reformat.h"
#include "qvrtc/char_format.h"
#include "support/dbcs.h"
#include "tests/engine/layout/document.h"
#include "tests/harness/consistency.h"

#include <gmock/gmock.h>

#include <random>

namespace qvrtc::test {
namespace {

using testing::ElementsAre;
using Lines = std::vector<std::string>;

// A space at the end may hang over the edge: "alpha beta" fills the ten columns and still keeps
// its space. A hyphen has to fit, so after ten letters it moves down. A word longer than a line
// starts a line of its own and is cut every ten columns: 23 letters give 10, 10 and 3, and "b"
// follows on the last line.
TEST(WordWrap, BreaksAtTheSamePlacesWhetherTypedOrInserted) {
    const struct {
        const char* Text;
        Lines Wrapped;
    } cases[] = {
        {"alpha beta gamma", {"alpha beta ", "gamma"}},
        {"alpha betas gamma", {"alpha ", "betas ", "gamma"}},
        {"well-known fact", {"well-known ", "fact"}},
        {"a well-known", {"a well-", "known"}},
        {"abcdefghij-k", {"abcdefghij", "-k"}},
        {"a abcdefghijklmnopqrstuvw b", {"a ", "abcdefghij", "klmnopqrst", "uvw b"}},
        {"abcdefghij \nk", {"abcdefghij ", "k"}},
        {"abcdefghi\t\nk", {"abcdefghi\t", "k"}},
        {"abc\tdefghi", {"abc", "\tdefg", "hi"}},
        {"a\n\nb", {"a", "", "b"}},
    };
    for (const auto& [text, wrapped] : cases) {
        Document inserted, typed;
        inserted.SetColumns(10);
        inserted.SetText(text);
        EXPECT_EQ(inserted.Lines(), wrapped);
        typed.SetColumns(10);
        typed.Type(text);
        EXPECT_EQ(typed.Lines(), wrapped);
    }
}

// "zero one two" would take twelve columns of ten, so "two" moves down. Cut to "t" it makes "zero
// one t", exactly ten, and moves back up. "six" stays apart because a hard line end stands before
// it.
TEST(WordWrap, EditsPushWordsDownAndPullThemUp) {
    Document document;
    document.SetColumns(10);
    document.SetText("one two three four five\nsix");
    document.MoveTo({0, 0});
    document.Type("zero ");
    EXPECT_THAT(document.Lines(), ElementsAre("zero one ", "two three ", "four five", "six"));

    // A word that has become short enough goes back to the line before, and the caret with it.
    document.MoveTo({1, 3});
    document.Type("\b\b");
    EXPECT_THAT(document.Lines(), ElementsAre("zero one t ", "three four ", "five", "six"));
    EXPECT_EQ(document.Caret(), (TextPosition{0, 10}));
}

TEST(WordWrap, HonoursIndentsAndLineBreaks) {
    Document document;
    document.SetColumns(20);
    document.SetText("aa bb cc dd ee ff");
    document.SetStops({{0, TabKind::FirstIndent}, {500, TabKind::LeftIndent}, {1050, TabKind::RightIndent}});
    EXPECT_THAT(document.Lines(), ElementsAre("aa bb cc ", "dd ee ", "ff"));

    document.MoveTo({0, 3});
    // Shift+Return ends the line but not the paragraph, so the rest still wraps at the left
    // indent; as a first line, "bb cc dd" would have fitted.
    document.Press(VK_RETURN, Shift);
    EXPECT_THAT(document.Lines(), ElementsAre("aa ", "bb cc ", "dd ee ", "ff"));
}

TEST(WordWrap, KeepsAFieldWithItsCommaAndAWidePictureOnItsOwn) {
    Document document;
    document.SetColumns(10);
    document.Type("abcdef ");
    // The value would just fit, seven columns and three, but the comma would be the eleventh and
    // may not be parted from the field, so both move down.
    document.InsertField(10, "xyz");
    document.Type(", a");
    document.InsertPicture({200, 20});
    document.Type("b");
    EXPECT_THAT(document.Lines(), ElementsAre("abcdef ", "\1, a", "\4", "b"));
    EXPECT_TRUE(document.Line(0).Has(LineSoftWrap));
    EXPECT_FALSE(document.Line(2).Has(LineEndBits));
}

// Text may end exactly on the right indent, here with stop and width both at 2000. Text centred on
// 1500 has 500 left on its right, so it can be 1000 wide at most.
TEST(WordWrap, TextMayBeAlignedOnTheRightIndentButNotBeyond) {
    Document document;
    document.Send(SBM_SETTEXTWIDTH, 2000);
    document.SetText("a\tPage 1\n");
    document.MoveTo({0, 0});
    document.SetStops({{2000, TabKind::Right}});
    EXPECT_THAT(document.Lines(), ElementsAre("a\tPage 1", ""));

    document.SetText("\taa bb cc dd ee ff gg hh ii jj kk");
    document.SetStops({{1500, TabKind::Center}});
    EXPECT_EQ(document.Lines().front(), "\taa bb cc ");
}

// At ten columns the first paragraph becomes "one two " and "three four". The page break has to
// move to the second line, or the page would end in mid-paragraph, and to come back when the lines
// are joined.
TEST(WordWrap, WhatBelongsToAParagraphGoesWithItsLines) {
    Document document;
    document.SetText("one two three four\nhidden\nlast");
    document.MoveTo({1, 0});
    document.Send(SBM_SETLINEHIDDEN, TRUE);
    document.MoveTo({0, 0});
    document.Send(SBM_TOGGLEPAGEBREAK);
    document.MoveTo({0, 0});
    document.Send(SBM_SETLINEEDITABLE, FALSE);
    const std::int64_t height = document.Engine().TotalHeight;

    document.SetColumns(10);
    EXPECT_FALSE(document.Line(0).EndsPage());
    EXPECT_EQ(document.Line(1).Flags, LineShown | LineHardEnd | LinePageBreak | LineProtected);
    document.SetColumns(40);
    EXPECT_TRUE(document.Line(0).Has(LinePageBreak));
    EXPECT_EQ(document.Engine().TotalHeight, height);
    EXPECT_EQ(document.Engine().PageCount, 2);
}

TEST(WordWrap, CaretAndSelectionStayOnTheirText) {
    Document document;
    document.SetColumns(12);
    document.SetText("one two three four five six seven eight nine ten");
    // Covers "ree four five six sev". Positions are line and column, so they must be worked out
    // anew whenever a size moves the breaks.
    document.Select({1, 2}, {3, 3});
    const std::string selected = document.SelectedText();
    for (const int points : {24, 6, 12}) {
        const CharFormat format{.Size = static_cast<std::uint16_t>(points * 4)};
        document.Send(SBM_SETFONT, kChangeSize, &format);
        EXPECT_EQ(document.SelectedText(), selected);
        EXPECT_EQ(document.Caret(), document.Engine().Sel.End);
    }
}

TEST(WordWrap, OnlyAChangeOfLinesModifiesTheDocument) {
    Document document;
    document.SetText("one two three");
    document.Send(SBM_SETMODIFY, FALSE);
    document.StatusTexts.clear();
    document.Send(SBM_REFORMATALL);
    EXPECT_FALSE(document.Send(SBM_GETMODIFY));
    EXPECT_THAT(document.StatusTexts, ElementsAre("Format: 0%", ""));
    document.SetColumns(5);
    EXPECT_TRUE(document.Send(SBM_GETMODIFY));
}

TEST(WordWrap, NoWidthIsTooNarrowOrTooWide) {
    Document document;
    const std::string text = std::string(3 * kMaxLineLength, 'i') + " end";
    document.SetFace("Arial", 1);
    document.Send(SBM_SETTEXTWIDTH, 65535);
    document.SetText(text);
    EXPECT_EQ(document.Text(), text);

    document.SetText("ab c");
    // A line takes at least one character however narrow it is, or wrapping would never get on.
    document.Send(SBM_SETTEXTWIDTH, 2);
    EXPECT_THAT(document.Lines(), ElementsAre("a", "b", " ", "c"));

    // Less than a dot is no width, and then the window's is taken at once, not at its next resize.
    document.SetFace("Liberation Mono");
    document.SetText(std::string(document.Engine().TextRect.right, 'i') + " end");
    document.Send(SBM_SETTEXTWIDTH, 1);
    EXPECT_GT(document.Engine().DevTextWidth, 0);
    EXPECT_GT(document.Lines().size(), 2u);
}

TEST(WordWrap, TheParentMayDestroyTheWindowDuringTheProgressDisplay) {
    Document document;
    document.SetNumberedLines(300);
    // The window goes away in the middle of SetColumns, which must not use it afterwards.
    document.On[SBN_STATUSTEXT] = [&] {
        return document.StatusTexts.back() == "Format: 10%" && DestroyWindow(document.Window());
    };
    document.SetColumns(5);
    EXPECT_FALSE(IsWindow(document.Window()));
}

// Edits at random, and compares the text with a plain string and the lines with those of a full reformat.
class RandomEditor {
public:
    RandomEditor(unsigned seed, std::vector<std::string> pieces)
        : random_(seed), pieces_(std::move(pieces)) {}

    void Run(int steps) {
        document_.SetFace("Arial");
        for (int step = 0; step < steps && !testing::Test::HasFailure(); ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            if (step % 40 == 0) document_.Send(SBM_SETTEXTWIDTH, 400 + Below(2500));
            Edit();
            EXPECT_EQ(CheckDocument(document_.Engine()), "");
            EXPECT_EQ(document_.Text(), text_);
            // Copied first, because the full reformat replaces the lines that the edit left.
            const std::vector<std::string> lines = document_.Lines();
            LayoutReformatAll(document_.Engine());
            EXPECT_EQ(lines, document_.Lines());
        }
    }

private:
    // Gives 0 to count - 1. The count must not be zero, hence the + 1 in RandomOffset when the
    // text is empty.
    int Below(std::size_t count) { return random_() % count; }

    std::size_t RandomOffset() { return MbCharsToBytes(text_, Below(MbCharCount(text_) + 1)); }

    TextPosition PositionOf(std::size_t offset) const {
        for (const PlacedLine& line : LinesOf(document_.Engine())) {
            const std::size_t length = line.UsedLen + (line.Has(LineHardEnd) && !line.IsLast());
            if (offset < length) return {line.Number, static_cast<int>(offset)};
            offset -= length;
        }
        return {};
    }

    // Does one random edit and repeats it on text_, which must stay equal to the document's text.
    // A change of size leaves text_ alone. Where no character follows the offset there is nothing
    // to select, so it inserts instead.
    void Edit() {
        const std::size_t at = RandomOffset();
        const std::size_t end = at + MbCharsToBytes(text_.substr(at), 1 + Below(Below(8) ? 3 : 60));
        std::string added;
        for (int count = Below(4) ? 1 : 12; count > 0; --count) added += pieces_[Below(pieces_.size())];

        const int action = Below(6);
        if (action < 3 || at == end) {
            document_.MoveTo(PositionOf(at));
            action == 0 ? void(document_.Send(SBM_REPLACESEL, 0, added.c_str())) : document_.Type(added);
            text_.insert(at, added);
            return;
        }
        document_.Select(PositionOf(at), PositionOf(end));
        if (action == 3) {
            const CharFormat format{.Size = static_cast<std::uint16_t>(4 * (8 + 4 * Below(4)))};
            document_.Send(SBM_SETFONT, kChangeSize, &format);
            return;
        }
        // The "\r\n" goes in as one line end, a single "\n" in text_.
        document_.Send(action == 4 ? WM_CLEAR : SBM_REPLACESEL, 0, action == 4 ? nullptr : "\r\n");
        text_.replace(at, end - at, action == 4 ? "" : "\n");
    }

    Document document_;
    std::mt19937 random_;
    std::vector<std::string> pieces_;
    std::string text_;
};

TEST(WordWrap, RandomEditsWrapAsAFullReformatWould) {
    RandomEditor(1, {"a", " ", "it ", "word ", "well-", "incomprehensibilities", "\t", "WWW", ". "}).Run(600);
}

TEST(WordWrapDbcs, NeverSplitsACharacter) {
    // Some second bytes are 0x5C, a backslash when read alone, so going by bytes instead of
    // characters would show here.
    RandomEditor(2, {"a", " ", "\x82\xA0", "\x83\x5C\x95\x5C", "\x8A\xBF\x8E\x9A\x82\xA9\x82\xC8"}).Run(250);
}

TEST(WordWrapNoPrinter, WrapsAtTheWindow) {
    Editor editor(Editor::kUsualStyle, {200, 100});
    editor.Type("The window gives the width when there is no paper to go by.");
    EXPECT_GT(editor.Engine().LineCount, 1);
    EXPECT_EQ(editor.Engine().HOffset, 0);
}

} // namespace
} // namespace qvrtc::test
