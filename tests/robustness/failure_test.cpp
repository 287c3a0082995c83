// Each allocation, read and write of an operation fails in turn.
#include "engine/storage/paged_heap.h"
#include "engine/storage/undo_record.h"
#include "host/vm/diagnostics.h"
#include "qvrtc/char_format.h"
#include "qvrtc/native_modes.h"
#include "support/clipboard.h"
#include "support/global_memory.h"
#include "tests/harness/native_file.h"
#include "tests/harness/sample_pictures.h"
#include "tests/harness/surroundings.h"
#include "tests/robustness/failures.h"
#include "tests/robustness/holdings.h"
#include "tests/robustness/stage.h"
#include "tests/robustness/steps.h"
#include "tests/rtf/rtf_editor.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <span>

namespace qvrtc::test {
namespace {

constexpr char kSavedFile[] = "saved";

// Layout for the screen asks for the same memory as layout for a printer, in a fraction of the time.
class FailureWithNoPrinter : public Stage {
protected:
    enum class Tells { ByAnswer, ByNotification, ByBoth };
    // What a command that says it has failed may leave: anything, the document as before or after it, or as
    // before unless it had to be given up.
    enum class Leaves { Anything, AllOrNothing, Nothing };
    using Command = std::function<LRESULT(HWND engine)>;

    // The command either has its whole effect, or says that it has not.
    void SweepEdit(const Command& prepare, const Command& command, Tells tells,
                   Leaves leaves = Leaves::Anything, int stride = 31) {
        const OwnedWindow window = NewEngine();
        const HWND engine = window.Get();
        prepare(engine);
        const std::string before = Contents(engine);
        command(engine);
        const std::string expected = Contents(engine);
        ASSERT_NE(expected, before);

        ForEachFailure(Memory | Disk, stride, [&](Failure& failure) {
            prepare(engine);
            TakeFailureReport();
            const bool claimed = failure.During([&] { return command(engine); }) != 0;
            const bool reported = TakeFailureReport();
            const bool succeeded = tells == Tells::ByNotification ? !reported : claimed;
            if (succeeded) {
                EXPECT_EQ(Contents(engine), expected);
            } else if (leaves == Leaves::AllOrNothing) {
                EXPECT_THAT(Contents(engine), testing::AnyOf(before, expected));
            } else if (leaves == Leaves::Nothing && AllPartsUsable(engine)) {
                EXPECT_EQ(Contents(engine), before);
            }
            EXPECT_TRUE(reported || ((succeeded || tells == Tells::ByAnswer) && AllPartsUsable(engine)));
            ExpectWorking(engine);
        });
    }

    void SweepLoad(UINT message, const char* file) {
        SweepEdit([](HWND) { return 0; }, [&](HWND engine) { return Send(engine, message, 0, file); },
                  Tells::ByBoth);
    }

    enum class Lasting { No, Yes };

    // Each call for the resources fails in turn, alone or with all after it. A command that says it has
    // failed leaves the document as it was, unless the document had to be given up.
    void SweepTakenBack(const Command& prepare, const Command& command, unsigned resources, Lasting lasting,
                        int stride) {
        const OwnedWindow window = NewEngine();
        const HWND engine = window.Get();
        prepare(engine);
        const std::string before = Contents(engine);
        for (int turn = 0;; turn += stride) {
            SCOPED_TRACE(turn);
            prepare(engine);
            Failure failure(resources, turn, lasting == Lasting::Yes);
            const bool claimed = failure.During([&] { return command(engine); }) != 0;
            if (!claimed && AllPartsUsable(engine)) {
                EXPECT_EQ(Contents(engine), before);
            }
            if (!failure.Struck()) break;
        }
    }

    // Pastes over a selection of two lines.
    void SweepPaste(const Command& paste, Tells tells) {
        const auto prepare = [](HWND engine) {
            Send(engine, SBM_NEWDOCUMENT);
            Send(engine, WM_SETTEXT, 0, "first\r\nsecond");
            Send(engine, SBM_SETCARETPOS, 2, 0);
            return Send(engine, SBM_EXTENDSEL, 3, 1);
        };
        SweepEdit(prepare, paste, tells);
    }

    void SweepClipboardPaste() {
        SweepPaste([](HWND engine) { return Send(engine, WM_PASTE); }, Tells::ByNotification);
    }

    void PutOnClipboard(UINT format, GlobalBlock data) const {
        const OpenedClipboard clipboard(Frame);
        ASSERT_TRUE(clipboard);
        EmptyClipboard();
        SetClipboardData(format, data.Release());
    }

    // A save that fails leaves the earlier file as it was, and nothing beside it.
    void SweepSave(UINT save, UINT load) {
        constexpr char kFolder[] = "sweep", kTarget[] = "sweep\\saved", kEarlier[] = "earlier";
        const OwnedWindow window = NewFilledEngine(), reader = NewEngine();
        const HWND engine = window.Get();
        const std::string document = Contents(engine);
        const auto saved = [&] { return Send(reader.Get(), load, 0, kTarget) ? Contents(reader.Get()) : ""; };
        CreateDirectoryA(kFolder, nullptr);
        ASSERT_TRUE(Send(engine, save, kCreateFileMode, kTarget));
        const std::string expected = saved();

        ForEachFailure(Memory | Disk, 1, [&](Failure& failure) {
            PutFile(kTarget, kEarlier);
            Send(engine, SBM_SETMODIFY, TRUE);
            TakeFailureReport();
            const bool claimed = failure.During([&] { return Send(engine, save, kCreateFileMode, kTarget); });
            EXPECT_TRUE(claimed || TakeFailureReport());
            EXPECT_EQ(Send<bool>(engine, SBM_GETMODIFY), !claimed);
            EXPECT_THAT(FilesIn(kFolder), testing::ElementsAre("saved"));
            if (claimed) {
                EXPECT_EQ(saved(), expected);
            } else {
                EXPECT_EQ(FileContents(kTarget), kEarlier);
            }
            // Above all the document must survive, for the next attempt.
            EXPECT_EQ(Contents(engine), document);
            EXPECT_TRUE(AllPartsUsable(engine));
            EXPECT_EQ(CheckUsableParts(engine), "");
        });
    }

    using Edits = std::span<const std::pair<const char*, Command>>;

    // An undo that runs out of memory puts back all that the edit took away, or nothing and says so. Then the
    // edit stays on the stack, to be undone once there is memory again.
    // The edits may be made in the header, whose own stack then takes the undos.
    enum class Pane { Body, Header };

    void SweepUndo(Edits edits, const char* file = kRtfFile, Pane pane = Pane::Body) {
        const OwnedWindow window = NewFilledEngine();
        const HWND engine = window.Get();
        const auto undoer = [&] { return pane == Pane::Header ? EngineOf(engine)->HeaderPane : engine; };
        for (const auto& [name, edit] : edits) {
            SCOPED_TRACE(name);
            const auto prepare = [&] {
                Send(engine, SBM_LOADRTF, 0, file);
                const std::string before = Contents(engine);
                edit(engine);
                return before;
            };
            const std::string original = prepare();
            std::vector<std::string> steps{Contents(engine)};
            while (Send(undoer(), SBM_CANUNDO)) {
                ASSERT_TRUE(Send(undoer(), SBM_UNDO));
                steps.push_back(Contents(engine));
            }
            ASSERT_EQ(steps.back(), original);

            for (std::size_t step = 1; step < steps.size(); ++step) {
                SCOPED_TRACE(step);
                ForEachFailure(Memory, 3, [&](Failure& failure) {
                    prepare();
                    for (std::size_t done = 1; done < step; ++done) Send(undoer(), SBM_UNDO);
                    TakeFailureReport();
                    const bool claimed = failure.During([&] { return Send(undoer(), SBM_UNDO); }) != 0;
                    const bool reported = TakeFailureReport();
                    if (Contents(engine) == steps[step]) {
                        EXPECT_TRUE(claimed || reported);
                    } else {
                        EXPECT_EQ(Contents(engine), steps[step - 1]);
                        EXPECT_TRUE(!claimed && reported);
                    }
                    // A document that had to be given up, as when painting ran out of memory, takes no undo.
                    if (AllPartsUsable(engine)) {
                        if (Contents(engine) != steps[step]) {
                            EXPECT_TRUE(Send(undoer(), SBM_UNDO));
                        }
                        for (std::size_t done = step; done + 1 < steps.size(); ++done)
                            Send(undoer(), SBM_UNDO);
                        EXPECT_EQ(Contents(engine), original);
                    }
                    ExpectWorking(engine);
                });
            }
        }
    }

    // Sets a document up, makes the edit and undoes it while each call fails in turn. The undo has its whole
    // effect, or leaves the document as the edit did, says so, and is taken when tried again.
    // With `pages` the engine's heap has so few pages of memory and swaps.
    void SweepOneUndo(const std::function<HWND(HWND engine)>& setUp, const Command& edit, unsigned resources,
                      std::size_t pages = 0) {
        const OwnedWindow window = NewEngine();
        const HWND engine = window.Get();
        std::optional<FewPages> few;
        if (pages) few.emplace(engine, pages);
        HWND part = nullptr;
        const auto prepare = [&] {
            Send(engine, SBM_NEWDOCUMENT);
            part = setUp(engine);
            Send(part, SBM_EMPTYUNDO);
            const std::string before = Contents(engine);
            edit(part);
            return before;
        };
        const std::string before = prepare();
        const std::string edited = Contents(engine);
        ASSERT_NE(edited, before);
        ASSERT_TRUE(Send(part, SBM_UNDO));
        const std::string undone = Contents(engine);
        ASSERT_NE(undone, edited);

        ForEachFailure(resources, 1, [&](Failure& failure) {
            prepare();
            TakeFailureReport();
            const bool claimed = failure.During([&] { return Send(part, SBM_UNDO); }) != 0;
            const bool reported = TakeFailureReport();
            if (Contents(engine) == undone) {
                EXPECT_TRUE(claimed || reported);
            } else {
                EXPECT_EQ(Contents(engine), edited);
                EXPECT_TRUE(!claimed && reported);
                if (AllPartsUsable(engine)) {
                    EXPECT_TRUE(Send(part, SBM_UNDO));
                    EXPECT_EQ(Contents(engine), undone);
                }
            }
            ExpectWorking(engine);
        });
    }

    // No failure may leak either. The first use fills caches, the system's among them.
    void SetUp() override {
        if (static bool warm = false; !std::exchange(warm, true)) {
            const OwnedWindow windows[] = {NewFilledEngine(), NewFilledEngine(), NewControl()};
            TypeText(windows[0].Get(), "in the field editor");
            PressKey(windows[1].Get(), VK_DELETE);
            PumpMessages();
        }
        before_ = CurrentHoldings();
    }

    void TearDown() override {
        if (HasFailure()) return;
        Holdings changes = ChangesSince(before_);
        changes.erase(kCppBlocks); // the test framework keeps some of its own
        EXPECT_EQ(changes, Holdings());
    }

private:
    Holdings before_;
};

TEST_F(FailureWithNoPrinter, LoadingRtf) {
    SweepLoad(SBM_LOADRTF, kRtfFile);
}

TEST_F(FailureWithNoPrinter, LoadingANativeFile) {
    PutNativeFile();
    SweepLoad(SBM_LOADDOCUMENT, kNativeFile);
}

TEST_F(FailureWithNoPrinter, LoadingText) {
    SweepLoad(SBM_LOADTEXT, kTextFile);
}

// Two paragraphs, the second centred and with a tab stop, with the caret inside it.
LRESULT TwoParagraphs(HWND engine) {
    Send(engine, WM_SETTEXT, 0, "first\r\nsecond");
    Send(engine, SBM_SETCARETPOS, 3, 1);
    Send(engine, SBM_SETALIGNMENT, Alignment::Center);
    return Send(engine, SBM_ADDTABSTOP, 1440, TabKind::Right);
}

LRESULT TwoParagraphsInTheBody(HWND engine) {
    Send(engine, SBM_NEWDOCUMENT);
    return TwoParagraphs(engine);
}

LRESULT TwoParagraphsInTheHeader(HWND engine) {
    Send(engine, SBM_NEWDOCUMENT);
    return TwoParagraphs(EngineOf(engine)->HeaderPane);
}

// An insertion that fails leaves the document as it was, with the header and footer that a file also reaches;
// and so does one into the header, which being hidden tells of it only by its answer.
TEST_F(FailureWithNoPrinter, InsertingFiles) {
    PutNativeFile();
    for (const auto& [message, file] : {std::pair{SBM_INSERTTEXT, kTextFile},
                                        {SBM_INSERTRTF, kRtfFile},
                                        {SBM_INSERTDOCUMENT, kNativeFile}}) {
        SCOPED_TRACE(file);
        SweepEdit(
            TwoParagraphsInTheBody, [&](HWND engine) { return Send(engine, message, 0, file); },
            Tells::ByBoth, Leaves::Nothing);
        SweepEdit(
            TwoParagraphsInTheHeader,
            [&](HWND engine) { return Send(EngineOf(engine)->HeaderPane, message, 0, file); },
            Tells::ByAnswer, Leaves::Nothing);
    }
}

// As in a document that has filled its storage, the whole file may go in and then leave no room for wrapping
// it.
TEST_F(FailureWithNoPrinter, InsertingTextWithNoRoomToWrapIt) {
    SweepTakenBack(
        TwoParagraphsInTheBody, [](HWND engine) { return Send(engine, SBM_INSERTTEXT, 0, kTextFile); },
        HeapBlocks, Lasting::Yes, 1);
}

// What the memory that the failed part gave back is enough for. A failure that lasts would leave none. A file
// and a paste put the same RTF in place of the selection.
TEST_F(FailureWithNoPrinter, InsertingRtfInPlaceOfASelection) {
    const auto select = [](HWND engine) {
        TwoParagraphsInTheBody(engine);
        Send(engine, SBM_SETCARETPOS, 2, 0);
        return Send(engine, SBM_EXTENDSEL, 3, 1);
    };
    const GlobalBlock rtf = GlobalFromText(FileContents(kRtfFile));
    SweepTakenBack(
        select, [](HWND engine) { return Send(engine, SBM_INSERTRTF, 0, kRtfFile); }, Memory | Disk,
        Lasting::No, Stride(7));
    SweepTakenBack(
        select, [&](HWND engine) { return Send(engine, SBM_PASTERTF, 0, rtf.Get()); }, Memory, Lasting::No,
        Stride(7));

    // The file's header takes the place of the header's selection.
    const auto selectInTheHeader = [](HWND engine) {
        TwoParagraphsInTheBody(engine);
        const HWND header = EngineOf(engine)->HeaderPane;
        Send(header, WM_SETTEXT, 0, "HEADER TEXT");
        Send(header, SBM_SETCARETPOS, 0, 0);
        return Send(header, SBM_EXTENDSEL, 6, 0);
    };
    SweepTakenBack(
        selectInTheHeader, [](HWND engine) { return Send(engine, SBM_INSERTRTF, 0, kRtfFile); },
        Memory | Disk, Lasting::No, Stride(7));
}

// A field that the document has, with an empty value, gets none from a file that fails.
TEST_F(FailureWithNoPrinter, InsertingFilesThatGiveAFieldAValue) {
    PutNativeFile();
    PutFile("field.rtf", Rtf(R"({\field{\*\fldinst the name of the customer}{\fldrslt }}first\par second)"));
    const auto prepare = [](HWND engine) {
        Send(engine, SBM_LOADRTF, 0, "field.rtf");
        return Send(engine, SBM_SETCARETPOS, 3, 1);
    };
    for (const auto& [message, file] :
         {std::pair{SBM_INSERTRTF, kRtfFile}, {SBM_INSERTDOCUMENT, kNativeFile}}) {
        SCOPED_TRACE(file);
        SweepEdit(
            prepare, [&](HWND engine) { return Send(engine, message, 0, file); }, Tells::ByBoth,
            Leaves::Nothing);
    }
}

// Each way of putting a file's text at the caret.
std::vector<std::pair<const char*, std::function<LRESULT(HWND)>>> Insertions(const GlobalBlock& rtf) {
    return {
        {"RTF file", [](HWND engine) { return Send(engine, SBM_INSERTRTF, 0, kRtfFile); }},
        {"native file", [](HWND engine) { return Send(engine, SBM_INSERTDOCUMENT, 0, kNativeFile); }},
        {"text file", [](HWND engine) { return Send(engine, SBM_INSERTTEXT, 0, kTextFile); }},
        {"pasted RTF", [&rtf](HWND engine) { return Send(engine, SBM_PASTERTF, 0, rtf.Get()); }},
    };
}

// A line break before or after the place, which a failed insertion keeps.
TEST_F(FailureWithNoPrinter, InsertingAtALineBreak) {
    PutNativeFile();
    PutFile("broken.rtf", Rtf(R"(one two\line three\par end)"));
    const GlobalBlock rtf = GlobalFromText(FileContents(kRtfFile));
    for (const auto& [column, line] : {std::pair{7, 0}, {0, 1}}) {
        SCOPED_TRACE(testing::Message() << "at " << column << ", " << line);
        const auto prepare = [column, line](HWND engine) {
            Send(engine, SBM_LOADRTF, 0, "broken.rtf");
            return Send(engine, SBM_SETCARETPOS, column, line);
        };
        for (const auto& [name, command] : Insertions(rtf)) {
            SCOPED_TRACE(name);
            SweepEdit(prepare, command, Tells::ByAnswer, Leaves::Nothing, 7);
        }
    }
}

// A file that fails gives an empty document nothing, not even a format for its text, or for what is typed
// there afterwards.
TEST_F(FailureWithNoPrinter, InsertingIntoAnEmptyDocument) {
    PutNativeFile();
    const GlobalBlock rtf = GlobalFromText(FileContents(kRtfFile));
    const OwnedWindow window = NewEngine();
    const HWND typing = window.Get();
    Send(typing, SBM_NEWDOCUMENT);
    TypeText(typing, "x");
    const std::string typed = Contents(typing);
    for (const auto& [name, command] : Insertions(rtf)) {
        SCOPED_TRACE(name);
        SweepEdit([](HWND engine) { return Send(engine, SBM_NEWDOCUMENT); }, command, Tells::ByAnswer,
                  Leaves::Nothing, 1);
        ForEachFailure(Memory, 5, [&](Failure& failure) {
            Send(typing, SBM_NEWDOCUMENT);
            if (failure.During([&] { return command(typing); }) || !AllPartsUsable(typing)) return;
            TypeText(typing, "x");
            EXPECT_EQ(Contents(typing), typed);
        });
    }
}

// A document with line breaks side by side, empty paragraphs and a page break, in the body and in the header;
// and files that begin and end with breaks of each kind. The writer makes the native one.
void PutFilesWithEdges(HWND writer) {
    PutFile(
        "edges.rtf",
        Rtf(R"({\header one\line\line two\par\par\par three\par}one\line\line two\par\par\par three\page four\par end)"));
    PutFile("edgy.rtf", Rtf(R"(\line\par first\line\page\par last\par\line)"));
    PutFile("edgy.txt", "\r\n\r\rfirst\n\r\n\r\n\rlast\r\n\r\n");
    PutFile("old.sbd", OldFieldFile());
    PutFile("paged.rtf", Rtf(R"(x\page\line)"));
    for (const char* native : {"edgy", "paged"}) {
        Send(writer, SBM_LOADRTF, 0, (native + std::string(".rtf")).c_str());
        EXPECT_TRUE(Send(writer, SBM_SAVEDOCUMENT, kCreateFileMode, (native + std::string(".sbd")).c_str()));
    }
}

// Places between line breaks, in empty paragraphs, at a page break and at the ends of the document and of the
// header. A failed insertion leaves the document, a saved copy of it and what is typed at the place as they
// were.
TEST_F(FailureWithNoPrinter, InsertingAtTheEdgesOfLines) {
    PutFilesWithEdges(NewEngine().Get());
    const GlobalBlock rtf = GlobalFromText(FileContents("edgy.rtf"));
    const std::pair<const char*, Command> files[] = {
        {"RTF file", [](HWND part) { return Send(part, SBM_INSERTRTF, 0, "edgy.rtf"); }},
        {"native file", [](HWND part) { return Send(part, SBM_INSERTDOCUMENT, 0, "edgy.sbd"); }},
        {"old native file", [](HWND part) { return Send(part, SBM_INSERTDOCUMENT, 0, "old.sbd"); }},
        {"text file", [](HWND part) { return Send(part, SBM_INSERTTEXT, 0, "edgy.txt"); }},
        {"pasted RTF", [&rtf](HWND part) { return Send(part, SBM_PASTERTF, 0, rtf.Get()); }},
    };
    struct Place {
        const char* Name;
        bool InTheHeader;
        int Column, Line; // a negative line for the end
    };
    const Place places[] = {
        {"between two line breaks", false, 0, 1},
        {"after empty paragraphs", false, 0, 4},
        {"before a page break", false, 5, 5},
        {"after a page break", false, 0, 6},
        {"at the start", false, 0, 0},
        {"at the end", false, 0, -1},
        {"between line breaks in the header", true, 0, 1},
        {"in an empty paragraph of the header", true, 0, 4},
        {"at the end of the header", true, 0, -1},
    };
    const OwnedWindow window = NewEngine(), reader = NewEngine();
    const HWND engine = window.Get();
    const auto reloaded = [&] {
        std::string copies;
        for (const auto& [save, load, file] : {std::tuple{SBM_SAVEDOCUMENT, SBM_LOADDOCUMENT, "copy.sbd"},
                                               {SBM_SAVERTF, SBM_LOADRTF, "copy.rtf"}}) {
            copies += Send(engine, save, kCreateFileMode, file) && Send(reader.Get(), load, 0, file)
                          ? Contents(reader.Get())
                          : "(not saved)";
        }
        return copies;
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.Name);
        const auto part = [&] { return place.InTheHeader ? EngineOf(engine)->HeaderPane : engine; };
        const auto toPlace = [&] {
            if (place.Line < 0) return Send(part(), SBM_CARETTOEND);
            return Send(part(), SBM_SETCARETPOS, place.Column, place.Line);
        };
        const auto prepare = [&] {
            Send(engine, SBM_LOADRTF, 0, "edges.rtf");
            return toPlace();
        };
        prepare();
        const std::string before = Contents(engine), saved = reloaded();
        TypeText(part(), "x");
        const std::string typed = Contents(engine);
        for (const auto& [name, command] : files) {
            SCOPED_TRACE(name);
            prepare();
            ASSERT_TRUE(command(part()));
            const std::string expected = Contents(engine);
            ForEachFailure(Memory | Disk, 5, [&](Failure& failure) {
                prepare();
                const bool claimed = failure.During([&] { return command(part()); }) != 0;
                if (claimed) {
                    EXPECT_EQ(Contents(engine), expected);
                    return;
                }
                if (!AllPartsUsable(engine)) return;
                EXPECT_EQ(Contents(engine), before);
                EXPECT_EQ(reloaded(), saved);
                toPlace();
                TypeText(part(), "x");
                EXPECT_EQ(Contents(engine), typed);
            });
        }
    }
}

// A native file that fails before any of its text is in gives an empty line at the place back its format too.
TEST_F(FailureWithNoPrinter, InsertingANativeFileIntoAnEmptyLine) {
    PutFilesWithEdges(NewEngine().Get());
    for (const auto& [place, line] :
         {std::pair{"between two line breaks", 1}, {"in an empty paragraph", 4}}) {
        SCOPED_TRACE(place);
        for (const bool inTheHeader : {false, true}) {
            SCOPED_TRACE(inTheHeader ? "header" : "body");
            const auto part = [inTheHeader](HWND engine) {
                return inTheHeader ? EngineOf(engine)->HeaderPane : engine;
            };
            const auto prepare = [&](HWND engine) {
                Send(engine, SBM_LOADRTF, 0, "edges.rtf");
                return Send(part(engine), SBM_SETCARETPOS, 0, line);
            };
            SweepEdit(
                prepare, [&](HWND engine) { return Send(part(engine), SBM_INSERTDOCUMENT, 0, "edgy.sbd"); },
                Tells::ByAnswer, Leaves::Nothing, 1);
        }
    }
}

// A file that ends in a page break leaves none at the place when it fails, nor does a bare page break.
TEST_F(FailureWithNoPrinter, InsertingAFileThatEndsInAPageBreak) {
    PutFilesWithEdges(NewEngine().Get());
    PutFile("page.rtf", Rtf(R"(\page)"));
    const std::pair<const char*, Command> files[] = {
        {"RTF file", [](HWND engine) { return Send(engine, SBM_INSERTRTF, 0, "paged.rtf"); }},
        {"native file", [](HWND engine) { return Send(engine, SBM_INSERTDOCUMENT, 0, "paged.sbd"); }},
        {"page break", [](HWND engine) { return Send(engine, SBM_INSERTRTF, 0, "page.rtf"); }},
    };
    const auto betweenLineBreaks = [](HWND engine) {
        Send(engine, SBM_LOADRTF, 0, "edges.rtf");
        return Send(engine, SBM_SETCARETPOS, 0, 1);
    };
    const auto atTheEnd = [](HWND engine) {
        Send(engine, SBM_LOADRTF, 0, "edges.rtf");
        return Send(engine, SBM_CARETTOEND);
    };
    for (const auto& [name, command] : files) {
        SCOPED_TRACE(name);
        for (const Command& prepare : {Command(betweenLineBreaks), Command(atTheEnd)})
            SweepEdit(prepare, command, Tells::ByAnswer, Leaves::Nothing, 1);
    }
}

// RTF that fails in place of a selection, while memory stays short, gives the selection back, in the body as
// in the header, and with the pictures in it and the field before it: no text that was there is lost.
TEST_F(FailureWithNoPrinter, ReplacingASelectionWithRtfThatLastinglyFails) {
    const GlobalBlock rtf = GlobalFromText(FileContents(kRtfFile));
    const auto select = [](HWND part) {
        Send(part, SBM_SETCARETPOS, 2, 0);
        return Send(part, SBM_EXTENDSEL, 3, 1);
    };
    const std::pair<const char*, Command> places[] = {
        {"body",
         [&](HWND engine) {
             TwoParagraphsInTheBody(engine);
             return select(engine);
         }},
        {"header",
         [&](HWND engine) {
             TwoParagraphsInTheHeader(engine);
             return select(EngineOf(engine)->HeaderPane);
         }},
        {"objects",
         [](HWND engine) {
             Send(engine, SBM_LOADRTF, 0, kRtfFile);
             Send(engine, SBM_SETCARETPOS, 1, 0);
             return Send(engine, SBM_EXTENDSEL, 3, EngineOf(engine)->LineCount - 1);
         }},
    };
    for (const auto& [place, prepare] : places) {
        SCOPED_TRACE(place);
        const auto part = [place](HWND engine) {
            return place == std::string_view("header") ? EngineOf(engine)->HeaderPane : engine;
        };
        const std::pair<const char*, Command> commands[] = {
            {"RTF file", [&](HWND engine) { return Send(part(engine), SBM_INSERTRTF, 0, kRtfFile); }},
            {"pasted RTF", [&](HWND engine) { return Send(part(engine), SBM_PASTERTF, 0, rtf.Get()); }},
        };
        for (const auto& [name, command] : commands) {
            SCOPED_TRACE(name);
            SweepEdit(prepare, command, Tells::ByAnswer, Leaves::Nothing, 3);
        }
    }
}

// Selections of the sample document that RTF replaces: around the field, the pictures, the tab stops, the
// page break, the first and the last line, and in the footer.
struct SampleSelection {
    const char* Name;
    bool InFooter;
    int FromColumn, FromLine; // lines counted back from the end where negative
    int ToColumn, ToLine;
};

constexpr SampleSelection kSampleSelections[] = {
    {"after the field", false, 1, 0, 5, 1},       {"from the first line", false, 0, 0, 3, -4},
    {"one of two pictures", false, 0, -2, 1, -2}, {"within the tab stops' paragraph", false, 4, -4, 2, -3},
    {"whole paragraphs", false, 0, -4, 0, -2},    {"over the page break to the end", false, 1, -2, 7, -1},
    {"the whole document", false, 0, 0, 7, -1},   {"in the footer", true, 0, 0, 4, 0},
};

// Unlike the sample, so that it changes even the whole document.
const std::string kPastedRtf =
    Rtf(R"(pasted {\b bold}\par {\field{\*\fldinst the name of the customer}{\fldrslt Ada}} and )"
        R"({\pict\wbitmap0\picw16\pich2\wbmbitspixel1\wbmplanes1\wbmwidthbytes2 ff0000ff}\page end)");

HWND SelectInSample(HWND engine, const SampleSelection& selection) {
    Send(engine, SBM_LOADRTF, 0, kRtfFile);
    const HWND part = selection.InFooter ? EngineOf(engine)->FooterPane : engine;
    const int lines = EngineOf(part)->LineCount;
    const auto line = [lines](int number) { return number < 0 ? lines + number : number; };
    Send(part, SBM_SETCARETPOS, selection.FromColumn, line(selection.FromLine));
    Send(part, SBM_EXTENDSEL, selection.ToColumn, line(selection.ToLine) - line(selection.FromLine));
    return part;
}

// The lines set aside for a selection go back whole when the RTF fails, and what was kept stays sound after
// a save and a reload.
// A deletion that fails at its first step, after the lines were set aside, leaves the field at the start a
// field: every point is tried.
TEST_F(FailureWithNoPrinter, ReplacingASelectionThatBeginsWithAFieldWithRtfThatFails) {
    const GlobalBlock rtf = GlobalFromText(kPastedRtf);
    const auto prepare = [](HWND engine) { return SelectInSample(engine, kSampleSelections[1]) != nullptr; };
    SweepEdit(
        prepare, [](HWND engine) { return Send(engine, SBM_INSERTRTF, 0, kRtfFile); }, Tells::ByAnswer,
        Leaves::Nothing, 1);
    SweepEdit(
        prepare, [&](HWND engine) { return Send(engine, SBM_PASTERTF, 0, rtf.Get()); }, Tells::ByAnswer,
        Leaves::Nothing, 1);
}

// The parent moves the selection while the file is opened, before the reader deletes it: an insertion that
// then fails gives back the selection that it did delete.
TEST_F(FailureWithNoPrinter, InsertingRtfInPlaceOfASelectionThatTheParentMoves) {
    const OwnedWindow window = NewEngine();
    const HWND engine = window.Get();
    const auto prepare = [&] { SelectInSample(engine, kSampleSelections[0]); };
    prepare();
    const std::string before = Contents(engine);
    int moves = 0;
    ForEachFailure(Memory, Stride(3), [&](Failure& failure) {
        prepare();
        bool moved = false;
        OnNotification = [&](HWND, WORD code) {
            if (code != SBN_STATUSTEXT || moved || !EngineOf(engine)->StateFlags.SelectionActive) return;
            moved = true;
            const Unfailing unfailing;
            Send(engine, SBM_SETCARETPOS, 2, 1);
            Send(engine, SBM_EXTENDSEL, 5, 0);
        };
        const bool claimed = failure.During([&] { return Send(engine, SBM_INSERTRTF, 0, kRtfFile); }) != 0;
        OnNotification = nullptr;
        moves += moved;
        if (!claimed && AllPartsUsable(engine)) {
            EXPECT_EQ(CheckUsableParts(engine), "");
            EXPECT_EQ(Contents(engine), before);
        }
    });
    EXPECT_GT(moves, 0);
}

// What an RTF that went in whole leaves is its own: no picture, field or tab list is freed twice or kept
// once too often, as a save and a reload in both formats and the process's holdings show.
TEST_F(FailureWithNoPrinter, ReplacingSelectionsOfTheSampleWithRtfLeavesASoundDocument) {
    const GlobalBlock rtf = GlobalFromText(kPastedRtf);
    const auto replaceAll = [&] {
        for (const SampleSelection& selection : kSampleSelections) {
            SCOPED_TRACE(selection.Name);
            for (const bool paste : {false, true}) {
                SCOPED_TRACE(paste ? "pasted RTF" : "RTF file");
                const OwnedWindow window = NewEngine(), reader = NewEngine();
                const HWND engine = window.Get();
                const HWND part = SelectInSample(engine, selection);
                ASSERT_TRUE(paste ? Send(part, SBM_PASTERTF, 0, rtf.Get())
                                  : Send(part, SBM_INSERTRTF, 0, kRtfFile));
                EXPECT_EQ(CheckUsableParts(engine), "");
                const std::string after = Contents(engine);
                for (const auto& [save, load] :
                     {std::pair{SBM_SAVEDOCUMENT, SBM_LOADDOCUMENT}, {SBM_SAVERTF, SBM_LOADRTF}}) {
                    ASSERT_TRUE(Send(engine, save, kCreateFileMode, kSavedFile));
                    ASSERT_TRUE(Send(reader.Get(), load, 0, kSavedFile));
                    EXPECT_EQ(CheckUsableParts(reader.Get()), "");
                    EXPECT_EQ(Contents(reader.Get()), after) << save;
                }
                // Typing over what is left reaches every line that was copied.
                Send(engine, SBM_SELECTALL);
                TypeText(engine, "x");
                EXPECT_EQ(CheckUsableParts(engine), "");
            }
        }
    };
    replaceAll();
    const Holdings before = CurrentHoldings();
    replaceAll();
    EXPECT_EQ(ChangesSince(before), Holdings());
}

// With the heap's pages swapped out, the disk may fail while the selection is being deleted: a paste that
// says it has failed then leaves the selection and the text around it, in a sound document.
// Still leaks the lines set aside when the disk fails lastingly as they are freed after a paste that went in.
TEST_F(FailureWithNoPrinter, DISABLED_ReplacingASelectionWithRtfWhileSwapping) {
    std::string text;
    for (int line = 0; line < 60; ++line) text += std::to_string(line) + std::string(500, 'i') + "\r\n";
    PutFile("long.txt", text);
    const GlobalBlock rtf = GlobalFromText(FileContents(kRtfFile));
    const OwnedWindow window = NewEngine();
    const HWND engine = window.Get();
    const FewPages few(engine, 4);
    const auto prepare = [&] {
        Send(engine, SBM_LOADTEXT, 0, "long.txt");
        Send(engine, SBM_SETCARETPOS, 2, 3);
        Send(engine, SBM_EXTENDSEL, 3, 50);
    };
    prepare();
    ASSERT_GT(EngineOf(engine)->Heap->PageCount(), EngineOf(engine)->Heap->PagesInMemory());
    const std::string before = Contents(engine);
    ForEachFailure(Disk, Stride(5), [&](Failure& failure) {
        prepare();
        const bool claimed = failure.During([&] { return Send(engine, SBM_PASTERTF, 0, rtf.Get()); }) != 0;
        if (!claimed && AllPartsUsable(engine)) {
            EXPECT_EQ(Contents(engine), before);
        }
        ExpectWorking(engine);
    });
}

TEST_F(FailureWithNoPrinter, PastingATransferBlock) {
    const OwnedWindow source = NewFilledEngine();
    Send(source.Get(), SBM_SELECTALL);
    Send(source.Get(), WM_COPY);
    SweepClipboardPaste();
}

TEST_F(FailureWithNoPrinter, PastingText) {
    PutOnClipboard(CF_TEXT, GlobalFromText(FileContents(kTextFile)));
    SweepClipboardPaste();
}

TEST_F(FailureWithNoPrinter, PastingAPicture) {
    PutOnClipboard(CF_DIB, GlobalFromText(QuarteredDib({16, 16})));
    SweepClipboardPaste();
}

TEST_F(FailureWithNoPrinter, PastingRtf) {
    const GlobalBlock rtf = GlobalFromText(FileContents(kRtfFile));
    SweepPaste([&](HWND engine) { return Send(engine, SBM_PASTERTF, 0, rtf.Get()); }, Tells::ByAnswer);
}

TEST_F(FailureWithNoPrinter, UndoingEdits) {
    const auto select = [](HWND engine) {
        Send(engine, SBM_SETCARETPOS, 12, 0);
        Send(engine, SBM_EXTENDSEL, 2, 3);
    };
    const std::pair<const char*, Command> edits[] = {
        {"deleting three lines",
         [&](HWND engine) {
             select(engine);
             PressKey(engine, VK_DELETE);
             return 0;
         }},
        {"deleting everything, pictures too",
         [&](HWND engine) {
             Send(engine, SBM_SELECTALL);
             PressKey(engine, VK_DELETE);
             return 0;
         }},
        {"typing over a selection",
         [&](HWND engine) {
             select(engine);
             TypeText(engine, "abc");
             return 0;
         }},
        {"pasting over a selection",
         [&](HWND engine) {
             Send(engine, SBM_SETCARETPOS, 0, 0);
             Send(engine, SBM_EXTENDSEL, 0, 3);
             Send(engine, WM_COPY);
             Send(engine, SBM_SETCARETPOS, 5, 1);
             Send(engine, SBM_EXTENDSEL, 2, 1);
             return Send(engine, WM_PASTE);
         }},
        {"typing, then pasting words that wrap",
         [this](HWND engine) {
             std::string words;
             while (words.size() < 300) words += "many words ";
             PutOnClipboard(CF_TEXT, GlobalFromText(words));
             Send(engine, SBM_SETCARETPOS, 3, 1);
             TypeText(engine, "abc");
             return Send(engine, WM_PASTE);
         }},
    };
    SweepUndo(edits);
}

TEST_F(FailureWithNoPrinter, UndoingOtherEdits) {
    const auto overtype = [](HWND engine, std::string_view text) {
        EngineOf(engine)->ViewFlags.InsertMode = false; // no message switches it
        TypeText(engine, text);
        EngineOf(engine)->ViewFlags.InsertMode = true;
        return 0;
    };
    const std::pair<const char*, Command> edits[] = {
        {"breaking a line",
         [](HWND engine) {
             Send(engine, SBM_SETCARETPOS, 3, 1);
             PressKey(engine, VK_RETURN);
             return 0;
         }},
        {"deleting a letter and backspacing another",
         [](HWND engine) {
             Send(engine, SBM_SETCARETPOS, 2, 1);
             PressKey(engine, VK_DELETE);
             PressKey(engine, VK_RIGHT);
             PressKey(engine, VK_BACK);
             return 0;
         }},
        {"typing a word onto the next line",
         [](HWND engine) {
             Send(engine, SBM_SETCARETPOS, 44, 0);
             TypeText(engine, "WW ");
             for (int typed = 0; typed < 30 && EngineOf(engine)->CaretLineNo == 0; ++typed)
                 TypeText(engine, "W");
             const UndoRecord* typing = EngineOf(engine)->Store.Undo->At(0);
             EXPECT_EQ(typing->To.Line, typing->From.Line + 1);
             return 0;
         }},
        {"deleting a picture",
         [](HWND engine) {
             Send(engine, SBM_CARETTOEND);
             PressKey(engine, VK_HOME);
             PressKey(engine, VK_UP);
             PressKey(engine, VK_DELETE);
             return 0;
         }},
        {"deleting a field",
         [](HWND engine) {
             Send(engine, SBM_SETCARETPOS, 0, 0);
             PressKey(engine, VK_DELETE);
             return 0;
         }},
        {"joining two paragraphs",
         [](HWND engine) {
             Send(engine, SBM_SETCARETPOS, 0, 2);
             PressKey(engine, VK_BACK);
             return 0;
         }},
        {"joining two lines of a paragraph from past the end of the first",
         [](HWND engine) {
             Send(engine, SBM_SETCARETPOS, 12, 2);
             PressKey(engine, VK_DELETE);
             return 0;
         }},
        {"cutting into a paragraph with tabs",
         [](HWND engine) {
             Send(engine, SBM_SETCARETPOS, 5, 1);
             Send(engine, SBM_EXTENDSEL, 2, 1);
             return Send(engine, WM_CUT);
         }},
        {"overtyping three letters",
         [&](HWND engine) {
             Send(engine, SBM_SETCARETPOS, 2, 1);
             return overtype(engine, "xyz");
         }},
        {"overtyping bold and plain letters, and the end of the text",
         [&](HWND engine) {
             Send(engine, SBM_SETCARETPOS, 12, 0);
             overtype(engine, "xyz");
             Send(engine, SBM_CARETTOEND);
             PressKey(engine, VK_LEFT);
             PressKey(engine, VK_LEFT);
             return overtype(engine, "xyz");
         }},
        // The last letter pushes the word that it ends onto the next line, which the undo joins up again.
        {"overtyping a word onto the next line",
         [&](HWND engine) {
             Send(engine, SBM_SETCARETPOS, 44, 0);
             overtype(engine, "WW ");
             for (int typed = 0; typed < 30 && EngineOf(engine)->CaretLineNo == 0; ++typed)
                 overtype(engine, "W");
             const UndoRecord* typing = EngineOf(engine)->Store.Undo->At(0);
             EXPECT_EQ(typing->To.Line, typing->From.Line + 1);
             return 0;
         }},
        {"pasting at the caret",
         [](HWND engine) {
             Send(engine, SBM_SETCARETPOS, 0, 2);
             Send(engine, SBM_EXTENDSEL, 4, 1);
             Send(engine, WM_COPY);
             Send(engine, SBM_SETCARETPOS, 3, 1);
             return Send(engine, WM_PASTE);
         }},
    };
    SweepUndo(edits);
}

// Pasted paragraphs, pictures and fields, at a line's end and at the document's end, in the body and in the
// header pane.
TEST_F(FailureWithNoPrinter, UndoingPastes) {
    const auto copyParagraphs = [](HWND engine) {
        Send(engine, SBM_SETCARETPOS, 0, 0);
        Send(engine, SBM_EXTENDSEL, 0, 3);
        Send(engine, WM_COPY);
    };
    const auto atEndOfLine = [](HWND part, int lineNo) {
        Send(part, SBM_SETCARETPOS, 0, lineNo);
        PressKey(part, VK_END);
    };
    const std::pair<const char*, Command> body[] = {
        {"pasting paragraphs at a line's end",
         [&](HWND engine) {
             copyParagraphs(engine);
             atEndOfLine(engine, 2);
             return Send(engine, WM_PASTE);
         }},
        {"pasting paragraphs at the document's end",
         [&](HWND engine) {
             copyParagraphs(engine);
             Send(engine, SBM_CARETTOEND);
             return Send(engine, WM_PASTE);
         }},
        {"pasting everything, pictures and field too, into a line",
         [](HWND engine) {
             Send(engine, SBM_SELECTALL);
             Send(engine, WM_COPY);
             Send(engine, SBM_SETCARETPOS, 4, 2);
             return Send(engine, WM_PASTE);
         }},
    };
    SweepUndo(body);

    const auto header = [](HWND engine) { return EngineOf(engine)->HeaderPane; };
    const std::pair<const char*, Command> inHeader[] = {
        {"pasting paragraphs at the header's end",
         [&](HWND engine) {
             copyParagraphs(engine);
             Send(header(engine), SBM_CARETTOEND);
             return Send(header(engine), WM_PASTE);
         }},
        {"pasting paragraphs into the header's field line",
         [&](HWND engine) {
             copyParagraphs(engine);
             Send(header(engine), SBM_SETCARETPOS, 2, 0);
             return Send(header(engine), WM_PASTE);
         }},
    };
    SweepUndo(inHeader, kRtfFile, Pane::Header);
}

// Delete and Backspace take one letter each. A line cut down to a multiple of the block's growth step needs
// memory for the letter to come back, which an undo that runs out of it must keep for another try.
TEST_F(FailureWithNoPrinter, UndoingALetterDeletion) {
    for (const int length : {16, 17, 18}) {
        const auto letters = [length](HWND engine) {
            Send(engine, WM_SETTEXT, 0, std::string(length, 'a').c_str());
            return engine;
        };
        for (const int key : {VK_DELETE, VK_BACK}) {
            SCOPED_TRACE(testing::Message() << length << " letters, key " << key);
            SweepOneUndo(
                letters,
                [key](HWND engine) {
                    Send(engine, SBM_SETCARETPOS, 8, 0);
                    PressKey(engine, key);
                    return 0;
                },
                Memory);
        }
    }
}

// Joins across whatever a paragraph end may part: tab lists of their own, a page break, a field and a
// picture, paragraphs long enough to wrap, and a header's. Undone one after the other, each join must come
// back whole.
TEST_F(FailureWithNoPrinter, UndoingJoinsOfParagraphs) {
    constexpr char kFile[] = "joins.rtf";
    std::string wrapped;
    for (int word = 0; word < 30; ++word) wrapped += "word" + std::to_string(word) + ' ';
    PutFile(kFile,
            Rtf(R"({\header\tx720 head\tab one\par\pard\qc\tx1440 head two\par})"
                R"(\tx720 zero\tab 0\par\pard\qr\tx1440 one\tab 1\par\pard two\page\tx2880 three\tab 3\par)"
                R"(\pard{\field{\*\fldinst a name}{\fldrslt Ada}}\par)"
                R"({\pict\wbitmap0\picw16\pich2\wbmbitspixel1\wbmplanes1\wbmwidthbytes2 ff0000ff} four\par)"
                "short \\par " +
                std::string(200, 'x') + R"(\par\li360\tx720 )" + wrapped + R"(\par\pard\qc )" + wrapped +
                "end"));
    const auto backspaceAt = [](HWND part, int line) {
        Send(part, SBM_SETCARETPOS, 0, line);
        PressKey(part, VK_BACK);
    };
    const auto deleteAt = [](HWND part, int column, int line) {
        Send(part, SBM_SETCARETPOS, column, line);
        PressKey(part, VK_DELETE);
    };
    const std::pair<const char*, Command> edits[] = {
        {"joining paragraphs with tab lists of their own, then the one that ends a page",
         [&](HWND engine) {
             backspaceAt(engine, 1);
             backspaceAt(engine, 1);
             return 0;
         }},
        {"joining across a page break, then the line above onto it from past its end",
         [&](HWND engine) {
             backspaceAt(engine, 3);
             deleteAt(engine, 9, 1);
             return 0;
         }},
        {"joining a field to a picture, and the picture's paragraph to the next",
         [&](HWND engine) {
             backspaceAt(engine, 5);
             Send(engine, SBM_SETCARETPOS, 0, 4);
             PressKey(engine, VK_END);
             PressKey(engine, VK_DELETE);
             return 0;
         }},
        {"joining onto a word too long to follow on the line, from after and from past the end",
         [&](HWND engine) {
             backspaceAt(engine, 7);
             deleteAt(engine, 10, 6);
             return 0;
         }},
        {"joining two paragraphs that wrap",
         [&](HWND engine) {
             int line = 8;
             for (Send(engine, SBM_SETCARETPOS, 0, line); !Send(engine, SBM_GETLINEBREAKFLAG);)
                 Send(engine, SBM_SETCARETPOS, 0, ++line);
             backspaceAt(engine, line + 1);
             return 0;
         }},
    };
    SweepUndo(edits, kFile);

    const std::pair<const char*, Command> inTheHeader[] = {
        {"joining the header's paragraphs, from after and from past the end",
         [&](HWND engine) {
             const HWND header = EngineOf(engine)->HeaderPane;
             backspaceAt(header, 1);
             PressKey(header, VK_RETURN);
             deleteAt(header, 20, 0);
             return 0;
         }},
    };
    SweepUndo(inTheHeader, kFile, Pane::Header);
}

// All the text is back once lines are being fitted again, so a shortage there must not cost the document. A
// hidden window is not painted, which takes painting out of it.
TEST_F(FailureWithNoPrinter, UndoingACutKeepsTheDocumentWhenItsLinesCannotBeFitted) {
    const OwnedWindow window = NewFilledEngine();
    const HWND engine = window.Get();
    ShowWindow(engine, SW_HIDE);
    const std::string original = Contents(engine);
    ForEachFailure(Memory, 1, [&](Failure& failure) {
        Send(engine, SBM_LOADRTF, 0, kRtfFile);
        Send(engine, SBM_SETCARETPOS, 5, 1);
        Send(engine, SBM_EXTENDSEL, 2, 1);
        Send(engine, WM_CUT);
        const std::string cut = Contents(engine);
        failure.During([&] { return Send(engine, SBM_UNDO); });
        EXPECT_TRUE(AllPartsUsable(engine));
        EXPECT_THAT(Contents(engine), testing::AnyOf(original, cut));
        ExpectWorking(engine);
    });
}

// A parent that hears of the shortage in the middle of an undo and loads another document gets that document
// whole: nothing of the old one's is freed in it.
TEST_F(FailureWithNoPrinter, UndoingWhileTheParentLoadsAnotherDocument) {
    const OwnedWindow window = NewFilledEngine();
    const HWND engine = window.Get();
    const std::string loaded = Contents(engine);
    ForEachFailure(Memory, 1, [&](Failure& failure) {
        Send(engine, SBM_LOADRTF, 0, kRtfFile);
        Send(engine, SBM_SETCARETPOS, 12, 0);
        Send(engine, SBM_EXTENDSEL, 2, 3);
        PressKey(engine, VK_DELETE);
        bool replaced = false;
        OnNotification = [&](HWND, WORD code) {
            if (code == SBN_LOWMEMORY && !std::exchange(replaced, true))
                Send(engine, SBM_LOADRTF, 0, kRtfFile);
        };
        failure.During([&] { return Send(engine, SBM_UNDO); });
        OnNotification = nullptr;
        if (replaced) {
            EXPECT_EQ(CheckUsableParts(engine), "");
            EXPECT_EQ(Contents(engine), loaded);
            Send(engine, SBM_SELECTALL);
            PressKey(engine, VK_DELETE);
            EXPECT_TRUE(Send(engine, SBM_UNDO));
            EXPECT_EQ(Contents(engine), loaded);
        }
        ExpectWorking(engine);
    });
}

// A single keystroke is quick enough to be tried at every call. Typed or deleted, a character that is
// overtyped goes only once what takes its place is in.
TEST_F(FailureWithNoPrinter, Overtyping) {
    const auto prepare = [](HWND engine) {
        Send(engine, SBM_NEWDOCUMENT);
        EngineOf(engine)->ViewFlags.InsertMode = false; // no message switches it
        // With the end mark the line fills its text block, which the replaced letter leaves.
        Send(engine, WM_SETTEXT, 0, "abcdefghijklmnop");
        Send(engine, SBM_SETCARETPOS, 0, 0);
        // A byte in a format of its own needs a run of its own.
        return Send(engine, SBM_SETCHARFORMAT, kStyleBold, kKeepColor);
    };
    SweepEdit(
        prepare, [](HWND engine) { return Send(engine, WM_CHAR, 'x', 1); }, Tells::ByNotification,
        Leaves::AllOrNothing, 1);
    SweepEdit(
        prepare,
        [](HWND engine) {
            Send(engine, SBM_SETCARETPOS, 1, 0);
            return Send(engine, WM_KEYDOWN, VK_DELETE, 1);
        },
        Tells::ByNotification, Leaves::AllOrNothing, 1);
}

TEST_F(FailureWithNoPrinter, SavingRtf) {
    SweepSave(SBM_SAVERTF, SBM_LOADRTF);
}

TEST_F(FailureWithNoPrinter, SavingANativeFile) {
    SweepSave(SBM_SAVEDOCUMENT, SBM_LOADDOCUMENT);
}

TEST_F(FailureWithNoPrinter, SavingText) {
    SweepSave(SBM_SAVETEXT, SBM_LOADTEXT);
}

TEST_F(FailureWithNoPrinter, CopyingLeavesTheDocumentUsable) {
    const OwnedWindow window = NewFilledEngine();
    const HWND engine = window.Get();
    ForEachFailure(Memory, 1, [&](Failure& failure) {
        Send(engine, SBM_SELECTALL);
        failure.During([&] {
            Send(engine, WM_COPY);
            const GlobalBlock rtf(Send<HGLOBAL>(engine, SBM_GETSELRTF));
            HGLOBAL text = nullptr;
            Send(engine, SBM_GETSELTEXT, 0, &text);
            GlobalFree(text);
        });
        EXPECT_TRUE(AllPartsUsable(engine));
    });
}

TEST_F(FailureWithNoPrinter, SwappingWhileLoadingAndSaving) {
    std::string text;
    for (int line = 0; line < 60; ++line) text += std::to_string(line) + std::string(500, 'i') + "\r\n";
    PutFile("long.txt", text);
    const OwnedWindow window = NewEngine();
    const HWND engine = window.Get();
    const auto copyFile = [&] {
        const FewPages few(engine, 5);
        return Send(engine, SBM_LOADTEXT, 0, "long.txt") &&
               Send(engine, SBM_SAVETEXT, kCreateFileMode, kSavedFile);
    };
    ASSERT_TRUE(copyFile());
    ASSERT_GT(EngineOf(engine)->Heap->PageCount(), EngineOf(engine)->Heap->PagesInMemory());
    const std::string expected = FileContents(kSavedFile);

    ForEachFailure(Disk, 17, [&](Failure& failure) {
        TakeFailureReport();
        const bool claimed = failure.During(copyFile);
        EXPECT_TRUE(claimed ? FileContents(kSavedFile) == expected : TakeFailureReport()) << claimed;
        ExpectWorking(engine);
    });

    // The heap reports from the depths of an edit, and a parent may well answer by starting afresh.
    OnNotification = [&](HWND, WORD code) {
        if (code == SBN_FAILED || code == SBN_SWAPWRITEFAILED) Send(engine, SBM_NEWDOCUMENT);
    };
    ForEachFailure(Disk, 17, [&](Failure& failure) {
        failure.During(copyFile);
        EXPECT_TRUE(AllPartsUsable(engine));
        ExpectWorking(engine);
    });
    OnNotification = nullptr;
}

TEST_F(FailureWithNoPrinter, AFieldEditorThatHasGivenUpLeavesTheFieldAndFreesTheWindow) {
    const OwnedWindow window = NewFilledEngine();
    const HWND engine = window.Get();
    const std::string before = Contents(engine);
    TypeText(engine, "n");
    const HWND editor = EngineOf(engine)->FieldEditorWnd;
    Failure(CppHeap, 0, true).During([&] {
        Send(editor, WM_SETTEXT, 0, "a value too long for a short string");
    });
    ASSERT_FALSE(EngineOf(editor)->StateFlags.Editable);

    EXPECT_TRUE(Send(engine, SBM_COMMITFIELDEDIT));
    EXPECT_TRUE(TakeFailureReport());
    EXPECT_EQ(Contents(engine), before);
    ExpectWorking(engine);
}

TEST_F(FailureWithNoPrinter, CreatingAnEngine) {
    const std::string expected = Contents(NewEngine().Get());
    ForEachFailure(Memory, 23, [&](Failure& failure) {
        TakeFailureReport();
        const OwnedWindow engine = failure.During([&] { return NewEngine(); });
        if (!TakeFailureReport()) {
            EXPECT_EQ(Contents(engine.Get()), expected);
        }
        if (EngineOf(engine.Get())) ExpectWorking(engine.Get());
    });
}

TEST_F(FailureWithNoPrinter, CreatingAControl) {
    PutFile(kRtfFile, Rtf("text"));
    const std::string expected = Contents(GetDlgItem(NewControl().Get(), kEngineId));
    const auto check = [&](const OwnedWindow& control) {
        if (!control) return;
        const HWND engine = GetDlgItem(control.Get(), kEngineId);
        if (!TakeFailureReport()) {
            EXPECT_EQ(Contents(engine), expected);
        }
        if (EngineOf(engine)) ExpectWorking(engine);
    };
    ForEachFailure(Memory, 67, [&](Failure& failure) {
        TakeFailureReport();
        check(failure.During([&] { return NewControl(); }));
    });
    for (int successes = 0; successes < 6; ++successes) {
        const ScopedVmFault fault(VmFault::Allocation, successes);
        check(NewControl());
    }
}

// Whatever else runs out of memory leaves a sound document, or gives it up and says so.
class FailureInSteps : public Stage {
protected:
    void SweepSteps(const OwnedWindow& window, std::span<const Step> steps) {
        const HWND engine = EngineIn(window.Get());
        for (std::size_t index = 0; index < steps.size(); index += Stride(5)) {
            const Step& step = steps[index];
            SCOPED_TRACE(step.Name);
            ForEachFailure(Memory, 200, [&](Failure& failure) {
                ASSERT_TRUE(Send(engine, SBM_LOADRTF, 0, kRtfFile));
                SetFocus(window.Get());
                TakeFailureReport();
                failure.During([&] { step.Run(window.Get()); });
                EXPECT_TRUE(TakeFailureReport() || AllPartsUsable(engine));
                EXPECT_EQ(GetCapture(), nullptr);
                ExpectWorking(engine);
            });
        }
    }
};

TEST_F(FailureInSteps, OfTheEngine) {
    PutNativeFile();
    SweepSteps(NewEngine(), EngineSteps());
}

TEST_F(FailureInSteps, OfTheControl) {
    SweepSteps(NewControl(), ControlSteps());
}

} // namespace
} // namespace qvrtc::test
