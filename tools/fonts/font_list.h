// The faces that the printer and the screen offer, and the sizes of one of them.
#pragma once

#include "qvrtc/char_format.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvrtc {

// Between pixel heights and quarter points, at a resolution in pixels per inch.
int HeightToSize(int resolution, int height);
int SizeToHeight(int resolution, int quarterPoints);

struct FontFaceEntry {
    std::string Name;
    DWORD Types;     // the RASTER_FONTTYPE, DEVICE_FONTTYPE and TRUETYPE_FONTTYPE bits of all its reports
    bool ScreenOnly; // the printer does not have it
};

enum class ScreenFaces { Omit, Offer };

enum class SizeSearch {
    DefaultScript,
    EveryScript, // understands names like "Arial CE", and falls back on any script that the face has
};

class FontList {
public:
    // Without a printer the screen's measures serve for it, but its faces are missing.
    void EnumerateFaces(HDC screen, HDC printer, ScreenFaces screenFaces);
    void EnumerateSizes(HDC device, std::string_view face, bool screenOnly, SizeSearch search);

    // Sorted by name.
    const std::vector<FontFaceEntry>& Faces() const { return faces_; }
    std::optional<int> FindFace(std::string_view name) const;

    // In quarter points: the face's own sizes when the printer cannot scale it, else the standard ones.
    std::vector<int> OfferedSizes() const;

    // Both give the format the face whose sizes were enumerated, and keep its styles and colour.
    void ApplyOfferedSize(std::size_t index, CharFormat& format) const;
    void ApplySize(int quarterPoints, int resolution, CharFormat& format) const;

    int ScreenResolution() const { return screenResolution_; }
    int PrinterResolution() const { return printerResolution_; }

    // For the enumeration callbacks.
    void AddFace(const LOGFONTA& font, DWORD type);
    void AddSize(const LOGFONTA& font, const TEXTMETRICA& metrics, DWORD type);

private:
    struct SizeEntry {
        LOGFONTA LogFont;
        std::uint16_t Size;
        DWORD Type;
    };

    bool HasFixedSizes() const;

    std::vector<FontFaceEntry> faces_;
    std::vector<SizeEntry> sizes_; // by ascending height
    std::string sizedFace_;
    int screenResolution_ = USER_DEFAULT_SCREEN_DPI;
    int printerResolution_ = USER_DEFAULT_SCREEN_DPI;
    bool printerScalesFreely_ = false;
    bool onScreen_ = false; // what the running enumeration is about
};

// Their last argument is the FontList. They answer 0, which ends the enumeration, when memory runs out.
extern "C" {
int CALLBACK EnumFuncFonts(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM list);
int CALLBACK EnumFuncSizes(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM list);
}

} // namespace qvrtc
