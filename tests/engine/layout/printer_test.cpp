/*
 * Checks how documents take up the selected printer: its paper, resolution and unprintable border,
 * and what becomes of the text area, tabs and fields when it changes. NamesBlock and SelectPrinter
 * build the two global memory blocks that SBM_SETPRINTER takes, and SelectedDevice reads the
 * device name back. The selection is shared by the documents, so one test changes it through one
 * window and looks at another. Document sizes are in thousandths of an inch, with the width in the
 * low word, while engine fields such as DevTextWidth are in device dots.
 */
#include "engine/storage/tab_list.h"
#include "host/file_printer.h"
#include "host/vm/diagnostics.h"
#include "support/global_memory.h"
#include "tests/engine/layout/document.h"

#include <gtest/gtest.h>
#include <winspool.h>

#include <optional>

namespace qvrtc::test {
namespace {

// Lays out a DEVNAMES block: four 16-bit words, which make 8 bytes, then the strings they point
// to. For "wineps.drv", ten characters long, the device starts at 8 + 10 + 1 = 19, after the
// driver's null. The port offset points just past the device's null.
GlobalBlock NamesBlock(const std::string& driver, const std::string& device) {
    const std::uint16_t deviceOffset = 8 + driver.size() + 1, portOffset = deviceOffset + device.size() + 1;
    const std::uint16_t head[] = {8, deviceOffset, portOffset, 0};
    return GlobalFromText(std::string(reinterpret_cast<const char*>(head), sizeof head) + driver + '\0' +
                          device + '\0');
}

std::string SelectedDevice(const Editor& editor) {
    PrinterPair pair{};
    editor.Send(SBM_GETPRINTER, 0, &pair);
    // Both handles go into owning blocks, the unused mode too, so that both are freed. The name is
    // copied into the returned string before the view and the blocks are destroyed.
    const GlobalBlock names(pair.Names), mode(pair.DevMode);
    const GlobalView<const DeviceNamesBlock> block(names);
    return reinterpret_cast<const char*>(block.data()) + block->DeviceOffset;
}

bool SelectPrinter(const Editor& editor, short orientation, short paper, short dpi = 600) {
    std::string device = host::kFilePrinterName;
    // With a mode of 0 the call returns the size needed, which includes the driver's private data
    // after the DEVMODEA. The second call fills the block.
    const GlobalBlock mode =
        GlobalZeroed(DocumentPropertiesA(nullptr, nullptr, device.data(), nullptr, nullptr, 0));
    {
        const GlobalView<DEVMODEA> settings(mode);
        DocumentPropertiesA(nullptr, nullptr, device.data(), settings.data(), nullptr, DM_OUT_BUFFER);
        // dmFields names just the four settings given here. The view's scope ends before the block
        // is sent.
        settings->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PRINTQUALITY | DM_YRESOLUTION;
        settings->dmOrientation = orientation;
        settings->dmPaperSize = paper;
        settings->dmPrintQuality = settings->dmYResolution = dpi;
    }
    const GlobalBlock names = NamesBlock("wineps.drv", device);
    const PrinterPair pair{names.Get(), mode.Get()};
    return editor.Send(SBM_SETPRINTER, 0, &pair);
}

TEST(Printer, TellsItsPaperInDocumentUnits) {
    Document document;
    EXPECT_EQ(SelectedDevice(document), host::kFilePrinterName);
    EXPECT_EQ(document.Send(SBM_GETPAGESIZE), MAKELONG(8500, 11000));
    // The unprintable border is 250 on each side: 8500 - 2 * 250 = 8000 and 11000 - 2 * 250 =
    // 10500.
    EXPECT_EQ(document.Send(SBM_GETPRINTOFFSET), MAKELONG(250, 250));
    EXPECT_EQ(document.Send(SBM_GETPRINTABLESIZE), MAKELONG(8000, 10500));
}

TEST(Printer, TheTextAreaTurnsWithThePaperAndTakesUpAChangeOfSize) {
    Document document;
    document.Send(SBM_SETTEXTAREA, 0, MAKELONG(6000, 9000));
    ASSERT_TRUE(SelectPrinter(document, DMORIENT_LANDSCAPE, DMPAPER_LETTER));
    // Turning the paper swaps the text area's width and height.
    EXPECT_EQ(document.Send(SBM_GETTEXTAREA), MAKELONG(9000, 6000));

    ASSERT_TRUE(SelectPrinter(document, DMORIENT_PORTRAIT, DMPAPER_A4));
    const LRESULT area = document.Send(SBM_GETTEXTAREA);
    // The area turns back to 6000 by 9000 and then takes up the difference between the papers,
    // leaving the margins alone: about 5764 by 9694. The tolerance of 3 allows for rounding.
    EXPECT_NEAR(LOWORD(area), 6000 + 8264 - 8500, 3);
    EXPECT_NEAR(HIWORD(area), 9000 + 11694 - 11000, 3);

    // Earlier notifications are dropped, so that the count covers the repeated selection alone.
    document.TakeNotifications();
    ASSERT_TRUE(SelectPrinter(document, DMORIENT_PORTRAIT, DMPAPER_A4));
    EXPECT_EQ(document.Count(SBN_FONTFACECHANGE), 0) << "the same printer again is no change";
}

TEST(Printer, AnotherResolutionRescalesEveryDocumentOnce) {
    Document selecting, other;
    other.InsertField(10, "value", kInputField | FieldAttrOwnWidth, 1500);
    other.SetStops({{2000, TabKind::Left}});
    other.MoveTo({0, 0});
    ASSERT_TRUE(SelectPrinter(selecting, DMORIENT_LANDSCAPE, DMPAPER_LETTER, 1200));
    // The printer was selected through the other window; this one adapts when it gets the message.
    other.Send(SBM_APPLYPRINTER);

    ASSERT_EQ(PrnGetSetup(other.Engine()).DpiX, 1200);
    // The width in document units stays as it was. The tab at 2000 is now at 2000 * 1200 / 1000 =
    // 2400 dots, and the text width of five inches is 6000. Scaling twice would give 4800 and
    // 12000.
    EXPECT_EQ(other.Send(SBM_GETFIELDWIDTH), 1500);
    EXPECT_EQ(LineTabs(other.Engine(), other.Line(0)).Items()[0].Position, 2400);
    EXPECT_EQ(other.Engine().DevTextWidth, 6000);
    EXPECT_NEAR(HIWORD(selecting.Send(SBM_GETTEXTAREA)), 5000, 2);

    const Document later;
    EXPECT_EQ(PrnGetSetup(later.Engine()).DpiX, 1200) << "a new window joins the printer that is selected";
}

TEST(Printer, OneThatCannotBeHadLeavesTheOldOne) {
    Document document;
    // Landscape differs from the default, so the page size checked below shows that the old
    // settings survive along with the old name.
    ASSERT_TRUE(SelectPrinter(document, DMORIENT_LANDSCAPE, DMPAPER_LETTER));
    GlobalBlock badOffsets = NamesBlock("wineps.drv", host::kFilePrinterName);
    // The offset points far past the end of the block. The view is a temporary, so it is gone
    // before the block is moved into the array.
    GlobalView<DeviceNamesBlock>{badOffsets}.data()->DeviceOffset = 5000;
    const GlobalBlock blocks[] = {NamesBlock("nothing", "No Such Printer"),
                                  NamesBlock("wineps.drv", std::string(90, 'x')), std::move(badOffsets),
                                  GlobalBlock()};
    for (const GlobalBlock& names : blocks) {
        const PrinterPair pair{names.Get(), nullptr};
        EXPECT_FALSE(document.Send(SBM_SETPRINTER, 0, &pair));
        EXPECT_EQ(SelectedDevice(document), host::kFilePrinterName);
        EXPECT_EQ(document.Send(SBM_GETPAGESIZE), MAKELONG(11000, 8500));
    }
}

TEST(Printer, TheScreenStandsInAndTheTextAreaSurvivesIt) {
    Document document;
    document.SetText("some text");
    const LRESULT area = document.Send(SBM_GETTEXTAREA);
    {
        // While this object lives no default printer can be had. The message still succeeds, with
        // the screen's 96 dots to the inch: the five inches of text become 480 dots, there is no
        // page size, and the parent is told once.
        const ScopedVmFault noPrinter(VmFault::DefaultPrinter);
        EXPECT_TRUE(document.Send(SBM_SETPRINTER));
    }
    EXPECT_EQ(document.Count(SBN_PRINTERSETUPFAILED), 1);
    EXPECT_EQ(document.Send(SBM_GETPAGESIZE), 0);
    EXPECT_EQ(document.Engine().DevTextWidth, 5 * 96);

    EXPECT_TRUE(document.Send(SBM_SETPRINTER));
    // The text area must come back exactly, although there was no paper to measure it against in
    // between.
    EXPECT_EQ(document.Send(SBM_GETTEXTAREA), area);
    EXPECT_EQ(document.Engine().DevTextWidth, 5 * 600);
}

TEST(Printer, ADocumentMadeWithoutOneGetsPagesWithIt) {
    // Held in an optional so that the fault can be ended halfway through the test.
    std::optional<ScopedVmFault> noPrinter(VmFault::DefaultPrinter);
    Document document;
    document.SetNumberedLines(100);
    // Without paper the hundred lines are a single page. Once there is a printer, the text height
    // becomes its printable height of 10500 and the lines need two.
    EXPECT_EQ(document.Paginate(), 1);
    noPrinter.reset();
    EXPECT_TRUE(document.Send(SBM_SETPRINTER));
    EXPECT_EQ(HIWORD(document.Send(SBM_GETTEXTAREA)), 10500);
    EXPECT_EQ(document.Paginate(), 2);
}

TEST(Printer, TheSpoolerMayBeNamedAsTheDriver) {
    Document document;
    const GlobalBlock names = NamesBlock("winspool", host::kFilePrinterName);
    const PrinterPair pair{names.Get(), nullptr};
    EXPECT_TRUE(document.Send(SBM_SETPRINTER, 0, &pair));
    EXPECT_EQ(document.Send(SBM_GETPAGESIZE), MAKELONG(8500, 11000));
}

TEST(Printer, HeaderAndFooterShareThePageUnlessTheyLeaveNoBody) {
    Document document(Editor::kUsualStyle | SBS_HEADFOOT);
    document.Send(SBM_SETMARGINS, 0, MAKELONG(1000, 500));
    document.SetPaneText(Pane::Header, "one\r\ntwo");
    document.SetPaneText(Pane::Footer, "three");
    // Both panes are expected to have the same line height, so the header's two lines are twice
    // the footer's one.
    const int footer = Send<int>(document.Panes().Footer, SBM_GETTEXTHEIGHT), header = 2 * footer;

    PrintPageBlock block{};
    document.Send(SBM_GETPAGERECT, 0, &block);
    const RECT page = block.Rect;
    // The rectangle counts in dots from the edge of the printable area: (1000 - 250) * 600 / 1000
    // = 450 and (500 - 250) * 600 / 1000 = 150.
    EXPECT_EQ(page.left, 450);
    EXPECT_EQ(page.top, 150);
    document.Send(SBM_SPLITPAGERECT, 0, &block);
    EXPECT_EQ(+block.Rect.top, page.top + header);
    EXPECT_EQ(+block.Rect.bottom, page.bottom - footer);
    EXPECT_EQ(document.Send<const RECT*>(SBM_GETFOOTERRECT)->top, page.bottom - footer);

    // Exactly as high as both panes together, so nothing would be left for the body. The split
    // must then leave the bottom where it is.
    block.Rect = {0, 0, 1000, header + footer};
    document.Send(SBM_SPLITPAGERECT, 0, &block);
    EXPECT_EQ(+block.Rect.bottom, header + footer);
}

} // namespace
} // namespace qvrtc::test
