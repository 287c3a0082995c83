// The document's margins, text area and unit of length. Lengths are in document units.
#pragma once

namespace qvrtc {

struct EngineRecord;

void WndSetLeftMargin(EngineRecord& engine, int left);
void WndSetTopMargin(EngineRecord& engine, int top);
void WndSetMargins(EngineRecord& engine, int left, int top);
void WndSetTextHeight(EngineRecord& engine, int height);

// These wrap the text anew. A width of 0 is that of the window; a height of 0 leaves the height.
void WndSetTextWidth(EngineRecord& engine, int width);
void WndSetTextWidthPixels(EngineRecord& engine, int pixels);
void WndSetTextArea(EngineRecord& engine, int width, int height);
// Derives the text area from the paper's size. Margins that leave no text area are ignored.
void WndSetRightBottomMargins(EngineRecord& engine, int right, int bottom);

// Stores a text width given in screen pixels, and nothing more.
void WndStoreTextWidthPixels(EngineRecord& engine, int pixels);

// A text area of no width wraps at the window's width, and one of no height runs down to the end of the
// sheet. Both are taken as soon as they are stored, so that the lines fitted and the pages counted next have
// them.
void WndSettleTextArea(EngineRecord& engine);

// Rescales the page values and the tab stops to another number of units per inch.
void WndSetUnits(EngineRecord& engine, unsigned unitsPerInch);
// The same without the tab stops.
void WndRescalePage(EngineRecord& engine, unsigned unitsPerInch);

// Wraps the whole document anew, even with word wrap off, and leaves the caret at its start.
void WndReformatAll(EngineRecord& engine);

} // namespace qvrtc
