/*
 * Opens the file dialogs on real files in the current directory and checks the record that they
 * fill in. Browsing can move the process to another directory, so the fixture notes the starting
 * one and goes back to it at the end. Each test lets a simulated user act while the box is open
 * and looks at the result and the record afterwards.
 */
#include "resources/tools_ids.h"
#include "support/gdi.h"
#include "tests/harness/sample_pictures.h"
#include "tests/tools/tool_test.h"
#include "tools/dialogs/file_dialogs.h"

#include <filesystem>

namespace qvrtc::test {
namespace {

class FileDialog : public ToolTest {
public:
    // Runs before the destructor of ToolTest, which therefore finds the directory that was current
    // when its own constructor had finished.
    ~FileDialog() override { std::filesystem::current_path(Home); }

    static void Enter(HWND dialog, const std::string& name) {
        TypeInto(dialog, IDC_FILE_NAME, name);
        ClickButton(dialog, IDOK);
    }

    std::filesystem::path Home = std::filesystem::current_path();
    FileDialogRecord Record{};
    // Neither of the answers 0 and 1, so a box that never returned is noticed.
    int Result = -1;
};

TEST_F(FileDialog, OpeningBrowsesByFormatAndWantsAnExistingFile) {
    CreateDirectoryA("letters", nullptr);
    for (const char* name : {"letters\\one.rtf", "letters\\two.rtf", "letters\\three.txt"})
        PutFile(name, "text");
    WithDialog([&] { Result = OpenFileDialogBox(Parent, Record); },
               [&](HWND dialog) {
                   ClickButton(dialog, IDC_FILE_RTF);
                   const HWND folders = GetDlgItem(dialog, IDC_FILE_FOLDERS);
                   Send(folders, LB_SELECTSTRING, -1, "[letters]");
                   // Selecting by message sends no notification, so the double click that opens
                   // the folder is sent by hand.
                   SendCommandToParent(folders, LBN_DBLCLK);
                   EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_FILE_LIST, LB_GETCOUNT, 0, 0), 2);
                   SaveScreenshot(dialog, "file_dialog");
                   // Neither entry closes the box: there is no three.rtf, and a pattern only lists
                   // files anew. The pattern brings up three.txt and two.rtf, so item 1 below is
                   // two.rtf.
                   Enter(dialog, "three");
                   Enter(dialog, "t*.*");
                   EXPECT_STREQ(Record.Name, "");
                   SelectItem(dialog, IDC_FILE_LIST, 1);
                   ClickButton(dialog, IDOK);
               });
    EXPECT_EQ(Result, 1);
    EXPECT_STREQ(Record.Name, "two.rtf");
    EXPECT_EQ(Record.Path, (Home / "letters\\").string());
    EXPECT_EQ(Record.Format, 3);
}

TEST_F(FileDialog, SavingAddsTheExtensionAndRefusesANameThatDoesNotFit) {
    // Ten letters and the four of .SBD make 14 characters, which is refused, so the box ends
    // unconfirmed. Nine letters make 13 and just fit.
    WithDialog([&] { Result = SaveFileDialogBox(Parent, Record); },
               [](HWND dialog) { Enter(dialog, "ten_letter"); });
    EXPECT_EQ(Result, 0);
    WithDialog([&] { Result = SaveFileDialogBox(Parent, Record); },
               [](HWND dialog) { Enter(dialog, "nine_long"); });
    EXPECT_STREQ(Record.Name, "nine_long.SBD");
}

TEST_F(FileDialog, ThePicturePreviewShowsTheChosenFile) {
    PutFile("four.bmp", QuarteredBitmapFile({16, 16}));
    WithDialog([&] { InsertPictureDialogBox(Parent, Record); },
               [](HWND dialog) {
                   const HWND box = GetDlgItem(dialog, IDC_FILE_PREVIEW_BOX);
                   const auto corner = [&] {
                       // Paints what is pending first; otherwise the pixel could still show the
                       // old content.
                       UpdateWindow(box);
                       return GetPixel(WindowDC(box), 5, 5);
                   };
                   SelectItem(dialog, IDC_FILE_LIST, 0);
                   // Read after the file is selected, so the change of colour below comes from the
                   // preview button alone.
                   const COLORREF blank = corner();
                   ClickButton(dialog, IDC_FILE_PREVIEW);
                   EXPECT_NE(corner(), blank);
                   SaveScreenshot(dialog, "picture_dialog");
               });
}

} // namespace
} // namespace qvrtc::test
