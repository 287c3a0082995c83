// What an engine window tells its parent: WM_COMMAND with MAKEWPARAM(child id, code) and the window in
// lParam. Details are read with the getter named beside the code, while the notification is being handled.
#pragma once

#include <windows.h>

namespace qvrtc {

// Sent to the parent as a message of its own (wParam: HDC, lParam: the engine window) to ask for the
// background brush; an answer of 0 leaves the class brush.
inline constexpr UINT kBackBrushRequest = 0x0132;

// Failures.
inline constexpr WORD SBN_LOWMEMORY = 1;           // the emergency reserve was given up
inline constexpr WORD SBN_READONLY = 2;            // a command was refused or had nothing to act on
inline constexpr WORD SBN_BADFORMAT = 3;           // a file is not of the expected format
inline constexpr WORD SBN_READERROR = 4;           // a file could not be read
inline constexpr WORD SBN_FAILED = 5;              // an operation failed
inline constexpr WORD SBN_WRITEERROR = 6;          // a file could not be written
inline constexpr WORD SBN_CREATEFAILED = 7;        // the window has no usable document
inline constexpr WORD SBN_SWAPCLOSEFAILED = 8;     // the swap file could not be closed
inline constexpr WORD SBN_SWAPOPENFAILED = 9;      // no swap file: the document stays in memory
inline constexpr WORD SBN_SWAPWRITEFAILED = 10;    // a page could not be swapped out
inline constexpr WORD SBN_LOADFAILED = 11;         // a file could not be loaded
inline constexpr WORD SBN_NEWERVERSION = 12;       // a file was written by a newer engine
inline constexpr WORD SBN_OUTOFMEMORY = 13;        // an allocation failed
inline constexpr WORD SBN_PRINTERSETUPFAILED = 14; // no printer: layout uses the screen's resolution
inline constexpr WORD SBN_SHARINGVIOLATION = 15;   // a file is in use
inline constexpr WORD SBN_LOWRESOURCES = 16;       // SBM_GETNOTIFYWPARAM: percentage of free GDI resources

// Changes at the caret. These six are held back during a run of moves and sent once when it ends.
inline constexpr WORD SBN_ALIGNCHANGE = 20;     // SBM_GETALIGNMENT
inline constexpr WORD SBN_SPACINGCHANGE = 42;   // SBM_GETSPACING
inline constexpr WORD SBN_CHARSTYLECHANGE = 43; // SBM_GETCHARSTYLE, SBM_GETTEXTCOLOR
inline constexpr WORD SBN_PARAFORMAT = 44;      // SBM_GETNOTIFYHANDLE: the paragraph's TabList
inline constexpr WORD SBN_FONTFACECHANGE = 60;  // SBM_GETFONTENTRY; covers a change of size too
inline constexpr WORD SBN_FONTSIZECHANGE = 61;  // SBM_GETFONTENTRY

// The document and the window.
inline constexpr WORD SBN_DBLCLK = 22;          // a double click on text
inline constexpr WORD SBN_INSERTKEY = 29;       // the Insert key was pressed; SBM_GETTYPINGMODE
inline constexpr WORD SBN_KILLFOCUS = 30;       // SBM_GETNOTIFYWPARAM, SBM_GETNOTIFYLPARAM
inline constexpr WORD SBN_SETFOCUS = 35;        // SBM_GETNOTIFYWPARAM, SBM_GETNOTIFYLPARAM
inline constexpr WORD SBN_PRINTHEADER = 47;     // answer non-zero: the parent prints the header
inline constexpr WORD SBN_PRINTFOOTER = 48;     // answer non-zero: the parent prints the footer
inline constexpr WORD SBN_POSITION = 49;        // the caret moved; SBM_GETCARETPOS, SBM_GETPAGEPOS
inline constexpr WORD SBN_STATUSTEXT = 50;      // SBM_GETNOTIFYTEXT; an empty text clears the status
inline constexpr WORD SBN_FILEEXISTS = 52;      // answer non-zero: cancel the save
inline constexpr WORD SBN_DELETEDONE = 53;      // a marked stretch was deleted
inline constexpr WORD SBN_DELETEQUERY = 55;     // answer 1: keep the marked stretch
inline constexpr WORD SBN_DOCCREATED = 62;      // a new, empty document exists
inline constexpr WORD SBN_PAGECOUNT = 70;       // SBM_GETNOTIFYPAGECOUNT
inline constexpr WORD SBN_TIMER = 71;           // the window got WM_TIMER
inline constexpr WORD SBN_POSITIONEND = 87;     // the last SBN_POSITION of a run of moves has been sent
inline constexpr WORD SBN_PAGECOUNTCHANGE = 88; // SBM_GETNOTIFYPAGECOUNT
inline constexpr WORD SBN_PICTUREDBLCLK = 89;   // a double click on a picture
inline constexpr WORD SBN_DEFTABCHANGE = 90;    // SBM_GETDEFAULTTAB
inline constexpr WORD SBN_MODIFIED = 91;        // the first change of a document; needs SBS_NOTIFYINPUT
inline constexpr WORD SBN_OBJECTRESIZE = 92;    // an object was resized with the mouse
inline constexpr WORD SBN_SETDEFAULTS = 93;     // the window is about to apply its defaults
inline constexpr WORD SBN_PAGEDOWN = 94;        // Page Down reached the last line

// Fields.
inline constexpr WORD SBN_FIELDCHANGE = 24;        // SBM_GETNOTIFYVALUE: handle of the changed text
inline constexpr WORD SBN_FIELDVALIDATE = 25;      // SBM_GETNOTIFYVALUE: the new value; answer: a replacement
inline constexpr WORD SBN_FIELDVALIDATEQUERY = 32; // answer non-zero: send SBN_FIELDVALIDATE
inline constexpr WORD SBN_FIELDDBLCLK = 34;        // a double click on a field
inline constexpr WORD SBN_FIELDUPDATE = 41;        // SBM_GETFIELDUPDATEDATA: the field's new width
inline constexpr WORD SBN_FIELDQUERY = 57;         // SBM_GETFIELDQUERYDATA, SBM_GETNOTIFYVALUE
inline constexpr WORD SBN_FIELDPRINT = 59;         // SBM_GETNOTIFYVALUE, SBM_GETNOTIFYPOS
inline constexpr WORD SBN_FIELDEVALUATE = 84;      // as SBN_FIELDPRINT; answer: the field's value
inline constexpr WORD SBN_FIELDTABLECHANGE = 86;   // the field table changed

// Scrolling. The GET and SET codes serve scroll bars that the parent owns.
inline constexpr WORD SBN_GETHSCROLLPOS = 26;   // answer: the horizontal bar's position
inline constexpr WORD SBN_GETVSCROLLPOS = 27;   // answer: the vertical bar's position
inline constexpr WORD SBN_HSCROLL = 28;         // SBM_GETHSCROLLNOTIFYEXTRA: old offset minus new offset
inline constexpr WORD SBN_SETHSCROLLPOS = 36;   // SBM_GETNOTIFYHPOS
inline constexpr WORD SBN_SETHSCROLLRANGE = 37; // SBM_GETNOTIFYHRANGE
inline constexpr WORD SBN_SETVSCROLLRANGE = 39; // SBM_GETNOTIFYVRANGE
inline constexpr WORD SBN_SETVSCROLLPOS = 40;   // SBM_GETNOTIFYVPOS
inline constexpr WORD SBN_VSCROLL = 46;         // SBM_GETNOTIFYVPOS, SBM_GETVSCROLLNOTIFYEXTRA

// Input, sent only with SBS_NOTIFYINPUT. SBM_GETNOTIFYWPARAM and SBM_GETNOTIFYLPARAM give the parameters of
// the window message. A non-zero answer swallows a keyboard event other than SBN_KEYUP.
inline constexpr WORD SBN_KEYDOWN = 64;
inline constexpr WORD SBN_KEYUP = 65;
inline constexpr WORD SBN_CHAR = 66;
inline constexpr WORD SBN_SYSKEYDOWN = 67;
inline constexpr WORD SBN_SYSKEYUP = 68;
inline constexpr WORD SBN_SYSCHAR = 69;
inline constexpr WORD SBN_LBUTTONDOWN = 72;
inline constexpr WORD SBN_MBUTTONDOWN = 73;
inline constexpr WORD SBN_RBUTTONDOWN = 74;
inline constexpr WORD SBN_LBUTTONUP = 75;
inline constexpr WORD SBN_MBUTTONUP = 76;
inline constexpr WORD SBN_RBUTTONUP = 77;
inline constexpr WORD SBN_LBUTTONDBLCLK = 78;
inline constexpr WORD SBN_MBUTTONDBLCLK = 79;
inline constexpr WORD SBN_RBUTTONDBLCLK = 80;
inline constexpr WORD SBN_MOUSEMOVE = 81;
inline constexpr WORD SBN_CLICK = 82; // the left button went up inside the text

} // namespace qvrtc
