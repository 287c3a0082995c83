// A face box and a size box that together edit a character format, in the icon bar and in the font dialog.
#pragma once

#include "support/gdi.h"
#include "tools/drawing.h"
#include "tools/fonts/font_list.h"

#include <windows.h>

#include <optional>
#include <string>

namespace qvrtc {

// Where the icon bar and the dialog differ.
struct SizeRules {
    SizeSearch Search;
    int (*Read)(std::string_view text); // gives quarter points
    int PointLimit;                     // a typed size must stay below it
};

class FontBoxes {
public:
    FontBoxes(HWND faceBox, HWND sizeBox, SizeRules rules);

    HWND FaceBox() const { return faceBox_; }
    HWND SizeBox() const { return sizeBox_; }
    const FontList& List() const { return list_; }
    HDC Printer() const { return printer_.Get(); }

    // Looks for the host's printer anew, and lists its faces. The face box is left without a text.
    void ListFaces(ScreenFaces screenFaces);

    // Puts a face into the face box and lists its sizes; the format stays. A listed face sets ScreenFace.
    void ShowFace(const std::string& name);
    void ShowFirstFace();
    void ShowSize(int quarterPoints);
    void ShowFormat();

    // Follows CBN_SELCHANGE or CBN_EDITCHANGE of the face box: lists the sizes of the face that it now names.
    void FollowFaceBox(WORD notification);

    // Follows the same of the size box and applies the size. False for a text that is no usable size.
    bool FollowSizeBox(WORD notification);

    // These give the format the face whose sizes are listed.
    void ApplySelectedSize(); // the first one when none is selected
    bool ApplySizeText(const std::string& text);

    void NormalizeSizeText();
    void DrawFace(const DRAWITEMSTRUCT& item, const BitmapSet& icons) const;

    CharFormat Format{};
    bool ScreenFace = false; // only the screen has the face

private:
    // A size as it is being typed, and the format's measures from before its first character.
    struct Typing {
        std::string Text;
        std::uint16_t FormerSize;
        LONG FormerHeight;
    };

    void ListSizes(const std::string& face);

    HWND faceBox_;
    HWND sizeBox_;
    SizeRules rules_;
    OwnedDC printer_;
    FontList list_;
    std::optional<Typing> typing_;
};

} // namespace qvrtc
