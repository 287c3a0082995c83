// An editor that measures in thousandths of an inch, and what the layout tests fill it with.
#pragma once

#include "engine/storage/lines.h"
#include "qvrtc/object_blocks.h"
#include "qvrtc/print_blocks.h"
#include "tests/harness/editor.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qvrtc::test {

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr std::uint16_t kInputField = FieldAttrInput | FieldAttrVisible;

struct Stop {
    int Position;
    TabKind Kind;
};

// The text is in a face whose characters are all a tenth of an inch wide, and the end mark is blank.
class Document : public Editor {
public:
    static constexpr int kCharWidth = 100;

    explicit Document(DWORD style = kUsualStyle, SIZE size = kUsualSize);

    void SetFace(const char* face, int points = 12);
    // Makes lines hold so many characters, with half a character to spare.
    void SetColumns(int count);
    // The same for the height of pages.
    void SetLinesPerPage(int count);
    void SetStops(std::initializer_list<Stop> stops);
    // The caret ends up after these.
    void InsertPicture(SIZE pixels);
    void InsertMetafile(SIZE pixels);
    void InsertField(FieldId id, const char* value, std::uint16_t flags = kInputField, int width = 0);
    // No message makes these two; they come from files. The drawing is one line, in printer units, and goes
    // in front of the last line's text.
    void PrependDrawing(SIZE pixels, POINTS from, POINTS to);
    void MakeHeading(int lineNo, int level, std::string_view text = {});

    // Paragraphs "Line 1" to "Line n".
    void SetNumberedLines(int count);
    void SetPaneText(Pane pane, const char* text);
    int Paginate();

    LineRecord Line(int number) const { return ReadLine(Engine(), TextFindLine(Engine(), number)); }
    int XOf(TextPosition position) const;
    int Pixels(int length) const;
    // The pages that pagination has marked, each as the text of its lines.
    std::vector<std::vector<std::string>> Pages() const;
};

} // namespace qvrtc::test
