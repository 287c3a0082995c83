// Random editing sessions, checked after every step against a plain string.
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/runs.h"
#include "support/dbcs.h"
#include "tests/engine/window/editing/sample_document.h"
#include "tests/harness/consistency.h"
#include "tests/harness/sample_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace qvrtc::test {
namespace {

// Makes random edits in an editor and repeats each on model_, a plain string. An edit method picks
// its place, works out the matching change to model_ from the state before the edit, and sends the
// keys or message. Run then compares the two. The seed fixes the sequence of edits, so a failing
// session can be repeated.
class Session {
public:
    Session(unsigned seed, bool wordWrap) : random_(seed) {
        // With no wrapped line at all, nothing ever empties the undo stack.
        editor_.Send(SBM_SETWORDWRAP, wordWrap);
        WriteSampleDocument(editor_);
        if (!wordWrap) editor_.Send(SBM_TOGGLEPAGEBREAK); // wrapping would move it about in its paragraph
        editor_.MoveTo({1, 12});
        InsertSamplePicture(editor_);
        editor_.MoveTo({1, 20});
        InsertField(editor_, 10, "value");
        editor_.Send(SBM_SETUNDODEPTH, 10000);
        editor_.Repainted();
        // Taken last, so that the starting state includes the picture and the field.
        model_ = editor_.Text();
        history_ = {Describe(editor_)};
    }

    const Editor& Subject() const { return editor_; }
    const std::string& Start() const { return history_.front(); }

    void Run(int steps) {
        // An ASSERT only leaves the method it stands in, so the loop itself looks for failures and
        // stops at the first step that has one.
        for (int step = 0; step < steps && !testing::Test::HasFailure(); ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            if (Pick(6) == 0) {
                Undo();
            } else {
                Edit();
                // Undo adds nothing here, because it has to arrive at a state already known.
                history_.push_back(Describe(editor_));
            }
            ASSERT_EQ(editor_.Text(), model_) << action_;
            ASSERT_EQ(CheckDocument(editor_.Engine()), "") << action_;
            CheckPages();
            if (step % 10 == 0) {
                // Captured before the full repaint, so that areas the edits failed to redraw show
                // up as a difference.
                const Picture shown = editor_.Screen();
                ASSERT_TRUE(shown == editor_.Repainted()) << action_;
            }
        }
    }

    // Whatever undo still offers has to lead to a state that the document has been in.
    void Undo() {
        action_ = "undo of type " + std::to_string(editor_.Send(SBM_GETUNDOTYPE));
        if (!editor_.Send(SBM_CANUNDO)) return;
        ASSERT_EQ(editor_.Send(SBM_UNDO), 1) << action_;
        const std::string now = Describe(editor_);
        // The model follows the editor here, so the text proves nothing by itself until it is
        // found among the known states. An undo may also stop halfway through an edit; for those
        // states only the text is known, not the formats.
        model_ = editor_.Text();
        ASSERT_TRUE(std::ranges::count(history_, now) || std::ranges::count(between_, model_))
            << action_ << '\n'
            << now << "\nafter\n"
            << history_.back();
    }

private:
    // Gives 0 to count - 1; count must be above zero.
    int Pick(int count) { return random_() % count; }

    // One to eight characters. The space and the hyphen are among them to give lines places to
    // wrap, and with a multibyte code page about half the characters take two bytes.
    std::string Word() {
        std::string word;
        for (int left = 1 + Pick(8); left > 0; --left)
            word += MbIsMultiByte() && Pick(2) ? "\x83\x41" : std::string(1, "abcdefg -"[Pick(9)]);
        return word;
    }

    // Turns a line and column into an offset in model_. A hard line end counts as one byte and a
    // wrap as none: in "ab\ncd" position {1, 1} gives 2 + 1 + 1 = 4, but the start of a wrapped
    // line has the same offset as the end of the line above.
    int OffsetOf(TextPosition position) const {
        int offset = 0;
        for (const PlacedLine& line : LinesOf(editor_.Engine())) {
            if (line.Number == position.Line) break;
            offset += line.UsedLen + line.Has(LineHardEnd);
        }
        return offset + position.Column;
    }

    // With nearLine given, the line is at most two away from it, kept within the document. One
    // time in three the column is the start or end of the line, where edits have their special
    // cases. Choosing in characters and converting to bytes keeps the column from splitting a
    // two-byte character.
    TextPosition PickPosition(int nearLine = -1) {
        const std::vector<std::string> lines = editor_.Lines();
        const int count = std::ssize(lines);
        const int line = nearLine < 0 ? Pick(count) : std::clamp(nearLine + Pick(5) - 2, 0, count - 1);
        const int chars = MbCharCount(lines[line]);
        const int chosen = Pick(3) ? Pick(chars + 1) : Pick(2) * chars;
        return {line, static_cast<int>(MbCharsToBytes(lines[line], chosen))};
    }

    // Puts the caret into text, and gives its offset.
    int PlaceCaret() {
        do editor_.MoveTo(PickPosition());
        while (IsObjectType(editor_.Engine().CaretItemKind));
        return OffsetOf(editor_.Caret());
    }

    // Selects something and takes it out of the model.
    int TakeSelection(std::string* taken = nullptr) {
        // Only the model loses the text here; the caller must follow with a message that removes
        // or replaces the selection.
        do {
            const TextPosition anchor = PickPosition();
            editor_.Select(anchor, PickPosition(anchor.Line));
        } while (editor_.SelectedText().empty());
        // The second position may lie before the first, so the offset comes from the earlier end.
        const int start = OffsetOf(editor_.Engine().Sel.First());
        const std::size_t length = editor_.SelectedText().size();
        if (taken) *taken = model_.substr(start, length);
        model_.erase(start, length);
        // Replacing a selection may be undone in two steps, which makes the text without it a
        // state that undo can reach.
        if (!taken) between_.push_back(model_);
        return start;
    }

    void Edit() {
        // Refills a document that deletions have nearly emptied.
        if (model_.size() < 100) return InsertText(PlaceCaret());
        const int choice = Pick(11);
        action_ = "edit " + std::to_string(choice);
        switch (choice) {
        case 0:
        case 1: return Type();
        case 2: return Break();
        case 3: return DeleteCharacter(VK_DELETE);
        case 4: return DeleteCharacter(VK_BACK);
        case 5: return InsertText(Pick(2) ? PlaceCaret() : TakeSelection());
        case 6: return Remove(WM_CLEAR);
        case 7: return Remove(WM_CUT);
        case 8:
        case 9: return Paste();
        default: return OpenLine();
        }
    }

    // For a typed "abc", the texts with "a" and "ab" go into between_, and the finished one
    // reaches history_ through Run.
    void Type() {
        const int at = PlaceCaret();
        if (Pick(3) == 0) editor_.Send(SBM_SETCHARFORMAT, Pick(8), kKeepColor);
        const std::string text = Pick(5) ? Word() : "\t";
        // A wrap ends one record of typing and begins the next.
        for (std::size_t typed = 1; typed < text.size(); ++typed)
            between_.push_back(std::string(model_).insert(at, text, 0, typed));
        editor_.Type(text);
        model_.insert(at, text);
    }

    void Break() {
        const bool line = Pick(3) == 0;
        model_.insert(PlaceCaret(), line ? "\v" : "\n");
        editor_.Press(VK_RETURN, line ? Shift : Plain);
    }

    void OpenLine() {
        PlaceCaret();
        // The paragraph end goes in at the start of the caret's line, which may be a wrapped one
        // in the middle of a paragraph. The caret has to be placed in a statement of its own
        // before its line is read.
        model_.insert(OffsetOf({editor_.Caret().Line, 0}), "\n");
        editor_.Type("\x0E");
    }

    void DeleteCharacter(int key) {
        const int at = PlaceCaret();
        const TextPosition caret = editor_.Caret();
        const std::vector<std::string> lines = editor_.Lines();
        const std::string& line = lines[caret.Line];
        if (key == VK_DELETE && caret.Column < std::ssize(line)) {
            model_.erase(at, MbCharLength(line, caret.Column));
        } else if (key == VK_DELETE) {
            // At the end of a line Delete removes a byte only where a hard end follows. After a
            // wrap the next line starts at the same offset, and the model stays as it is.
            if (at < std::ssize(model_) && OffsetOf({caret.Line + 1, 0}) > at) model_.erase(at, 1);
        } else if (caret.Column > 0) {
            // Cutting the line to one byte less drops a split character whole, so the difference
            // is the length of the character before the caret. In "a\x83\x41" with the caret at 3,
            // the cut leaves 1 byte and the length is 2.
            const int length = caret.Column - MbTruncate(line, caret.Column - 1).size();
            // Backspace does not remove a field that stands before the caret.
            if (model_[at - 1] != kFieldByte) model_.erase(at - length, length);
        } else if (caret.Line > 0 &&
                   OffsetOf({caret.Line - 1, static_cast<int>(lines[caret.Line - 1].size())}) < at) {
            model_.erase(at - 1, 1);
        }
        // Sent last, since the offsets and lines above describe the text before the key.
        editor_.Press(key, key == VK_BACK ? Shift : Plain);
    }

    void Remove(UINT message) {
        TakeSelection(message == WM_CUT ? &copied_ : nullptr);
        editor_.Send(message);
    }

    // The caret or selection must already be at the given offset. The message gets its paragraph
    // ends as "\r\n", while the model holds them as "\n".
    void InsertText(int at) {
        std::string text, plain;
        for (int left = 1 + Pick(25); left > 0; --left) {
            const std::string word = Word();
            const bool endsParagraph = Pick(12) == 0;
            text += word + (endsParagraph ? "\r\n" : " ");
            plain += word + (endsParagraph ? "\n" : " ");
        }
        editor_.Send(SBM_REPLACESEL, 0, text.c_str());
        model_.insert(at, plain);
    }

    void Paste() {
        // Until the first cut the session does not know what the clipboard holds.
        if (copied_.empty()) return;
        model_.insert(Pick(3) ? PlaceCaret() : TakeSelection(), copied_);
        editor_.Send(WM_PASTE);
    }

    void CheckPages() const {
        const EngineRecord& engine = editor_.Engine();
        int pages = 1;
        for (const PlacedLine& line : LinesOf(engine)) {
            if (line.Number == engine.CaretLineNo) {
                ASSERT_EQ(engine.CaretPage, pages - 1) << action_;
            }
            pages += line.EndsPage();
        }
        ASSERT_EQ(engine.PageCount, pages) << action_;
    }

    Editor editor_;
    std::mt19937 random_;
    std::string model_;
    // What the last WM_CUT took, and so what WM_PASTE has to insert.
    std::string copied_;
    std::string action_;
    std::vector<std::string> history_; // described, after each edit
    std::vector<std::string> between_; // texts that existed in the middle of an edit
};

TEST(RandomEditing, WrappedTextFollowsTheModel) {
    for (unsigned seed = 1; seed <= 2 && !HasFailure(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Session session(seed, true);
        session.Subject().Send(SBM_SETPAGEVIEW, seed % 2);
        session.Run(300);
    }
}

TEST(RandomEditingDbcs, WrappedTextFollowsTheModel) {
    Session(7, true).Run(300);
}

TEST(RandomEditing, UndoGoesAllTheWayBack) {
    for (unsigned seed = 1; seed <= 2 && !HasFailure(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Session session(seed, false);
        session.Run(200);
        // More steps than a session of 200 records, so the document must be back at its start,
        // formats and objects included.
        session.Subject().Send(SBM_UNDO, 9999);
        EXPECT_EQ(Describe(session.Subject()), session.Start());
    }
}

} // namespace
} // namespace qvrtc::test
