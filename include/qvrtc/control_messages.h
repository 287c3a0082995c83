// The control's window class and its own messages. A window without a control record answers each with -1.
#pragma once

#include <windows.h>

namespace qvrtc {

inline constexpr char kControlClass[] = "QVRTC80"; // created with a ControlCreateParams

// Ids of the control's children, besides kEngineId.
inline constexpr int kControlTabBarId = 0xCA6;
inline constexpr int kControlRulerId = 0xCA7;
inline constexpr int kControlIconBarId = 0xCA8;

// Documents, clipboard and preview.
inline constexpr UINT RTCM_INSERTDOCUMENT = 3000; // wParam: DocumentType; lParam: file name
inline constexpr UINT RTCM_DELETE = 3001;         // deletes the selection, or the field at the caret
inline constexpr UINT RTCM_COPY = 3002;           // copies the selection to the clipboard
inline constexpr UINT RTCM_CUT = 3003;            // moves the selection to the clipboard
inline constexpr UINT RTCM_INSERTPICTURE = 3009;  // lParam: name of a bitmap file
inline constexpr UINT RTCM_PASTE = 3011;          // inserts the clipboard's content
inline constexpr UINT RTCM_PREVIEW = 3013;        // wParam: 1 opens, 0 closes -> 1, or -1
inline constexpr UINT RTCM_PRINT = 3014; // lParam: PrintSpec* request, or 0 for the last one -> 1, or -1
inline constexpr UINT RTCM_SAVEDOCUMENT = 3016;       // lParam: file name; saves RTF -> 1, or -1
inline constexpr UINT RTCM_SHOWHEADFOOT = 3027;       // wParam: 1 shows, 0 hides the two panes -> 1
inline constexpr UINT RTCM_COPYDOCUMENTRTF = 3048;    // lParam: buffer of RTCM_GETDOCUMENTRTFSIZE bytes
inline constexpr UINT RTCM_GETDOCUMENTRTFSIZE = 3049; // -> bytes needed, 0 for an empty document
inline constexpr UINT RTCM_PASTERTF = 3050;           // wParam: Band; lParam: RTF -> characters added, or -1
inline constexpr UINT RTCM_CANCUT = 3053;             // -> 1 when there is something to cut
inline constexpr UINT RTCM_CANPASTE = 3054;           // -> 1 when the clipboard holds something usable
inline constexpr UINT RTCM_NEWDOCUMENT = 3091;   // empties the document; WordWrap and UndoDepth start anew
inline constexpr UINT RTCM_COPYRTF = 3111;       // lParam: TextBuffer* for the selection's RTF
inline constexpr UINT RTCM_GETSELRTFSIZE = 3112; // -> bytes needed for the selection's RTF
inline constexpr UINT RTCM_FIND = 3123;          // opens the Find dialog
inline constexpr UINT RTCM_FINDNEXT = 3124;      // repeats the dialog's search downwards
inline constexpr UINT RTCM_FINDPREVIOUS = 3125;  // repeats it upwards
inline constexpr UINT RTCM_REPLACE = 3126;       // opens the Replace dialog

// Caret, selection and text. Lines and columns count from 0 unless the comment says otherwise.
inline constexpr UINT RTCM_GETLINECOUNT = 3007;    // -> number of lines
inline constexpr UINT RTCM_LINELENGTH = 3008;      // lParam: line from 1 -> its length
inline constexpr UINT RTCM_GETPAGECOUNT = 3010;    // -> pages, times the rows of a bound Gridsheet
inline constexpr UINT RTCM_GETPOSITION = 3012;     // lParam: PositionQuery*
inline constexpr UINT RTCM_SETSEL = 3022;          // wParam: column; lParam: lines down -> selected length
inline constexpr UINT RTCM_SELECTALL = 3023;       // selects the whole text
inline constexpr UINT RTCM_SELECTLINE = 3024;      // selects the caret's line
inline constexpr UINT RTCM_SELECTWORD = 3025;      // selects the word at the caret
inline constexpr UINT RTCM_GETCARETLINE = 3028;    // wParam: buffer size; lParam: buffer -> bytes stored
inline constexpr UINT RTCM_GETCURRENTPAGE = 3055;  // -> page from 0; from 1 when bound or printing
inline constexpr UINT RTCM_SETCARETPOS = 3056;     // wParam: column; lParam: line
inline constexpr UINT RTCM_SELECTFROMSTART = 3107; // wParam: column; lParam: line of the selection's end
inline constexpr UINT RTCM_SELECTTOEND = 3108;     // wParam: column; lParam: line of the selection's start
inline constexpr UINT RTCM_SELECTTOLINEEND = 3109; // wParam: the caret's column
inline constexpr UINT RTCM_SELECTLINEHEAD = 3110;  // wParam: characters; lParam: line
inline constexpr UINT RTCM_GETCHARSTYLE = 3116;    // -> style bits
inline constexpr UINT RTCM_GETCHARFORMAT = 3119;   // lParam: ControlCharFormat* -> 1, or -1
inline constexpr UINT RTCM_CLEARSELECTION = 3121;  // unmarks the selection

// Formatting, panes and undo.
inline constexpr UINT RTCM_CANUNDO = 3038;          // -> 1 when there is something to undo
inline constexpr UINT RTCM_GETUNDOTYPE = 3040;      // -> type of the newest undo record + 1; 0 for none
inline constexpr UINT RTCM_UNDO = 3041;             // undoes one step
inline constexpr UINT RTCM_HASACTIVEPANE = 3052;    // -> 1 while header or footer is edited or shown
inline constexpr UINT RTCM_SELECTHEADER = 3057;     // -> the previous pane; -1 without panes
inline constexpr UINT RTCM_SELECTFOOTER = 3058;     // -> the previous pane; -1 without panes
inline constexpr UINT RTCM_SELECTBODY = 3059;       // -> the previous pane
inline constexpr UINT RTCM_SETCHARFORMAT = 3090;    // wParam: style bits or 255; lParam: COLORREF or -1
inline constexpr UINT RTCM_SETLOGFONT = 3092;       // lParam: LOGFONTA* whose height is in points
inline constexpr UINT RTCM_SETALIGNMENT = 3093;     // wParam: 0 left, 1 right, 2 centred, 3 justified
inline constexpr UINT RTCM_SETTEXTWIDTH = 3104;     // wParam: document units, 0 for the window's width
inline constexpr UINT RTCM_SETCURFIELDFLAGS = 3105; // wParam: attribute word of the field at the caret
inline constexpr UINT RTCM_GETACTIVEBAND = 3113;    // -> Band
inline constexpr UINT RTCM_GETACTIVEPANE = 3117;    // -> 0 body, 1 header, 2 footer

// Properties, property sheets and events.
inline constexpr UINT RTCM_NEWCOMPUTEFIELD = 3060;   // sheet for a new computed field -> 1 when applied
inline constexpr UINT RTCM_PROPERTIES = 3064;        // sheet of the object at the caret -> 1 when applied
inline constexpr UINT RTCM_GENERALPROPERTIES = 3065; // sheet of the control itself -> 1 when applied
inline constexpr UINT RTCM_SETPROPERTY = 3070;       // wParam: RTCP_ id; lParam: value
inline constexpr UINT RTCM_GETPROPERTY = 3071;       // wParam: RTCP_ id -> value
inline constexpr UINT RTCM_SETPOINTERNAME = 3094;    // lParam: a name such as "IBeam!"
inline constexpr UINT RTCM_GETEVENTARGS = 3097;      // -> const EventArguments* of the event being handled

// Input fields and Gridsheet rows, which count from 1. A text answer is a block of the control's VM pool: the
// caller may free it with VmFree, or leave it until the control is destroyed.
inline constexpr UINT RTCM_SETCURRENTFIELDTEXT = 3004; // lParam: value of the field at the caret -> 1, or -1
inline constexpr UINT RTCM_INSERTINPUTFIELD = 3006;    // wParam: attribute word; lParam: name
inline constexpr UINT RTCM_SCROLLNEXTPAGE = 3043;      // -> current row when bound, else 1
inline constexpr UINT RTCM_SCROLLPRIORPAGE = 3044;     // -> current row when bound, else 1
inline constexpr UINT RTCM_SCROLLNEXTROW = 3045;       // -> current row; -1 when not bound
inline constexpr UINT RTCM_SCROLLPRIORROW = 3046;      // -> current row; -1 when not bound
inline constexpr UINT RTCM_SCROLLTOROW = 3047;         // lParam: row -> 1, or -1; 0 without rows
inline constexpr UINT RTCM_SHAREDATA = 3051;           // binds to the hosting Gridsheet -> 1, or -1
inline constexpr UINT RTCM_ADDCOMPUTEFIELD = 3095;     // lParam: ComputeFieldRequest*
inline constexpr UINT RTCM_GETCURRENTROW = 3096;       // -> current row, 0 for none
inline constexpr UINT RTCM_GETCARETOBJECTNAME = 3098;  // -> the field's name, "bitmap" or "rte text"
inline constexpr UINT RTCM_GETFIELDDATA = 3100;        // -> value of the field at the caret
inline constexpr UINT RTCM_GETFIELDDATALENGTH = 3101;  // -> that value's length; -1 without a current row
inline constexpr UINT RTCM_REFILLFIELDS = 3102;        // lParam: a row that changed
inline constexpr UINT RTCM_WRITEFIELDTOCOLUMN = 3103;  // wParam: field id; lParam: text for its column
inline constexpr UINT RTCM_RESYNCFIELDS = 3106;        // applies the columns' attributes again
inline constexpr UINT RTCM_GETROWOVERRUN = 3114; // -> rows by which the current one is past the last, or 1
inline constexpr UINT RTCM_DELETEFIELDSNAMED = 3115; // lParam: name
// wParam: column, or -n for the first editable of n; lParam: row -> 0, or -1
inline constexpr UINT RTCM_SETCURRENTCELL = 3122;

// Property ids. The values are booleans unless the comment says otherwise.
inline constexpr UINT RTCP_WORDWRAP = 3072;
inline constexpr UINT RTCP_RETURNSVISIBLE = 3073;
inline constexpr UINT RTCP_SPACESVISIBLE = 3074;
inline constexpr UINT RTCP_TABSVISIBLE = 3075;
inline constexpr UINT RTCP_HEADERFOOTER = 3076; // fixed at creation
inline constexpr UINT RTCP_INPUTFIELDSVISIBLE = 3077;
inline constexpr UINT RTCP_PICTUREFRAME = 3078;
inline constexpr UINT RTCP_INPUTFIELDNAMESVISIBLE = 3079;
inline constexpr UINT RTCP_POPMENU = 3080;
inline constexpr UINT RTCP_UNIT = 3081;                // document units per inch: 1000 or 2540
inline constexpr UINT RTCP_BACKCOLOR = 3082;           // set as a host colour, read as a COLORREF
inline constexpr UINT RTCP_INPUTFIELDBACKCOLOR = 3083; // the same
inline constexpr UINT RTCP_TABBAR = 3084;
inline constexpr UINT RTCP_RULERBAR = 3085;
inline constexpr UINT RTCP_TOOLBAR = 3086;
inline constexpr UINT RTCP_DISPLAYONLY = 3087;

} // namespace qvrtc
