// The engine's own messages, in the order of qvrtc/engine_messages.h.
#include "qvrtc/engine_messages.h"

#include "engine/layout/edit/paragraph_flags.h"
#include "engine/layout/edit/selection.h"
#include "engine/layout/edit/tab_commands.h"
#include "engine/layout/pages/level_lines.h"
#include "engine/layout/pages/page_geometry.h"
#include "engine/layout/pages/page_layout.h"
#include "engine/layout/pages/page_metrics.h"
#include "engine/layout/pages/pagination.h"
#include "engine/layout/paint/background.h"
#include "engine/layout/printing/page_drawer.h"
#include "engine/layout/printing/page_formatter.h"
#include "engine/layout/printing/print_job.h"
#include "engine/layout/printing/printer_setup.h"
#include "engine/layout/view/cursor_shape.h"
#include "engine/layout/view/field_editor_window.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scrolling.h"
#include "engine/objects/document/document.h"
#include "engine/objects/fields/field_text.h"
#include "engine/objects/pictures/picture_properties.h"
#include "engine/storage/field_table.h"
#include "engine/storage/records.h"
#include "engine/storage/undo_stack.h"
#include "engine/window/clipboard/paste.h"
#include "engine/window/clipboard/selection_export.h"
#include "engine/window/document_text.h"
#include "engine/window/editing/keyboard.h"
#include "engine/window/editing/undo.h"
#include "engine/window/files/document_commands.h"
#include "engine/window/format/char_format.h"
#include "engine/window/line_commands.h"
#include "engine/window/messages/binding.h"
#include "engine/window/messages/handlers.h"
#include "engine/window/painting.h"
#include "engine/window/panes.h"
#include "engine/window/view_options.h"
#include "engine/window/view_stack.h"
#include "rtf/driver/body_writer.h"
#include "rtf/driver/rtf_import.h"

namespace qvrtc {
namespace {

using namespace binding;
using enum Route;
using enum Guard;
using Record = EngineRecord;

// Builds a handler for an option that is a single flag in the record and shows on screen. Flag is
// a pointer to member, so each instantiation is a function of its own with the handler signature,
// and a row can name it directly: SetAndRepaint<&ViewFlags::ShowTabs> serves SBM_SETTABSVISIBLE.
// Rows that use plain Set, such as those for DisplayBit10 and ShowHiddenParas, store the flag and
// ask for no repaint here. Options with a function of their own, such as WndSetShowHidden, go
// through Call instead.
template <auto Flag>
LRESULT SetAndRepaint(EngineRecord& engine, const Message& message) {
    // The flag is stored before the repaint is asked for, so that a paint which runs inside
    // WndRepaint already finds the new value; the other way round, the window could go on showing
    // the old state until something else redraws it. Set gets the message whole and picks the
    // value by its default, since no source is named here, while the word wrap row names WBit.
    // What Set returns is dropped.
    Set<Flag>(engine, message);
    // Runs for each message, with no test whether the flag really changed: setting ShowSpaces when
    // it is already set still costs a repaint. A sender that changes several of these options in a
    // row asks for one repaint per message.
    WndRepaint(engine);
    // The answer is 0 whatever was set and carries neither the old nor the new state. A sender
    // that needs the state asks with the matching message, for example SBM_GETTABSVISIBLE, whose
    // row reads the same &ViewFlags::ShowTabs. Nothing checks that the two rows of such a pair
    // name the same member, so change them together.
    return 0;
}

// Unlike a forwarded message, this one has passed the main window's guards, and falls to the body when the
// active pane does not exist.
template <MessageHandler* Handle>
LRESULT InActivePane(EngineRecord& engine, const Message& message) {
    // The pane is looked up anew for each message, because SBM_SETACTIVEPANE can change the choice
    // between two messages and a window kept from an earlier call could then be the wrong one. The
    // rows that use this get and set the size and the offset of a picture. They are marked Local,
    // which leaves the choice of window to this function; with the Forwarded route the fallback
    // below would not be what decides.
    const HWND pane = ActivePaneWindow(engine);
    // A pane gets the message unchanged and its answer is returned as it stands, so Handle does
    // not run in this call. With no pane, Handle runs on this record. Handle is a complete handler
    // that brings its own fallback: for SBM_GETPICTURESIZE it is CallOr<PicGetSize,
    // kNoPictureMeasure>, so this function adds no default value. SBM_SETPICTURESIZE works the
    // same way with Call<PicSetSize, L>.
    return pane ? message.SendTo(pane) : Handle(engine, message);
}

// A row reads message, route, guard, handler. Call names a function, then the source of each
// argument after the record, in parameter order: SBM_SNAPSHOT lists W, LLow, LHigh for the thaw,
// repaint and keepImage of OnSnapshot. A source may be a constant, as Direction::Forward and
// Direction::Backward let WndCaretToEnd serve two messages, or Id, which tells DocSave which
// message it is serving. Two swapped sources of like type still compile, so check them against the
// function. Handlers that read the message themselves, such as OnLocateField, stand without Call.
constexpr MessageRow kRows[] = {
    // Files. An open field editor is no obstacle: the commands commit it first.
    {SBM_LOADTEXT, Local, Anytime, Call<DocLoad, Id, W, L>},
    {SBM_LOADTEXTALT, Local, Anytime, Call<DocLoad, Id, W, L>},
    {SBM_LOADDOCUMENT, Local, Anytime, Call<DocLoad, Id, W, L>},
    {SBM_LOADRTF, Local, Anytime, Call<DocLoad, Id, W, L>},
    {SBM_INSERTTEXT, Forwarded, None, Call<DocInsertFile, Id, W, L>},
    {SBM_INSERTTEXTALT, Forwarded, None, Call<DocInsertFile, Id, W, L>},
    {SBM_INSERTDOCUMENT, Forwarded, None, Call<DocInsertFile, Id, W, L>},
    {SBM_INSERTRTF, Forwarded, None, Call<DocInsertFile, Id, W, L>},
    {SBM_SAVETEXT, Local, None, Call<DocSave, Id, W, L>},
    {SBM_SAVETEXTALT, Local, None, Call<DocSave, Id, W, L>},
    {SBM_SAVEDOCUMENT, Local, None, Call<DocSave, Id, W, L>},
    {SBM_SAVEDOCUMENTEX, Local, None, Call<DocSave, Id, W, L>},
    {SBM_SAVERTF, Local, None, Call<DocSave, Id, W, L>},
    {SBM_SAVEDOCUMENTPART, Local, None, Call<DocSave, Id, W, L>},
    {SBM_GETSAVEDSIZE, Local, Anytime, Get<&Record::SavedSize>},
    {SBM_LOADDOCUMENTPART, Local, Anytime, Call<DocLoad, Id, W, L>},
    {SBM_INSERTDOCUMENTPART, Forwarded, None, Call<DocInsertFile, Id, W, L>},
    {SBM_LOADDOCUMENTDATA, Local, None, Call<DocLoadFieldData, W, L>},

    // The document.
    {SBM_NEWDOCUMENT, Local, Anytime, Call<WndNewDocument>},
    {SBM_GETMODIFY, Local, None, Call<WndGetModified>},
    {SBM_SETMODIFY, Local, None, Call<WndSetModified, W>},
    {SBM_GETDOCINFO, Local, None, Call<WndGetDocInfo, L>},
    {SBM_SETDOCINFO, Local, None, Call<WndSetDocInfo, L>},
    {SBM_GETLINECOUNT, Forwarded, None, Get<&Record::LineCount>},
    {SBM_LINELENGTH, Forwarded, None, Call<WndLineLength, L>},
    {SBM_REFORMATALL, Forwarded, Editing, Call<WndReformatAll>},
    {SBM_SETALLLINEBREAKS, Forwarded, Editing, Call<WndSetAllLineBreaks, W>},

    // Text and editing.
    {SBM_REPLACESEL, Forwarded, None, Call<OnReplaceSelection, W, L>},
    {SBM_OVERWRITETEXT, Forwarded, Editing, Call<OnOverwriteText, W, L>},
    {SBM_GETCARETLINE, Forwarded, Editing, Call<OnGetCaretLine, W, L>},
    {SBM_GETCARETLINETAIL, Forwarded, Editing, Call<OnGetCaretLineTail, W, L>},
    {SBM_GETCARETCHARS, Forwarded, None, Call<EditGetCaretChars>},
    {SBM_GETCARETRUNTYPE, Forwarded, None, Get<&Record::CaretItemKind>},
    {SBM_INSERTTAB, Forwarded, Editing, Call<OnInsertTab>},
    {SBM_REFITCARET, Forwarded, Editing, Call<WndBreakAtLineEnd>},
    {SBM_FINDREPLACE, Forwarded, None, Call<OnFindReplace, W, L>},
    {SBM_CHAR, Forwarded, None, Do<KeyOnChar, W>},
    {SBM_KEYDOWN, Forwarded, None, Call<KeyOnKeyDown, W>},
    {SBM_SYSCHAR, Forwarded, None, Call<KeyOnSysChar, W, L>},
    {SBM_SYSKEYDOWN, Forwarded, None, Call<KeyOnSysKeyDown, W, L>},
    {SBM_SYSKEYUP, Forwarded, None, Call<KeyOnSysKeyUp, W, L>},

    // Undo.
    {SBM_UNDO, Forwarded, UndoStack, Call<UndoRun, W>},
    {SBM_CANUNDO, Forwarded, UndoStack, Call<UndoCanUndo>},
    {SBM_GETUNDOTYPE, Forwarded, Anytime, Call<UndoGetType, W>},
    {SBM_GETUNDODEPTH, Local, UndoStack, Call<UndoGetDepth>},
    {SBM_SETUNDODEPTH, Local, UndoStack, Call<UndoSetDepth, W>},
    {SBM_EMPTYUNDO, Local, None, Call<UndoClear>},

    // Caret and selection.
    {SBM_GETCARETPOS, Forwarded, None, Call<OnGetCaretPos>},
    {SBM_SETCARETPOS, Forwarded, None, Call<OnSetCaretPos, WLow, L>},
    {SBM_MOVECARET, Local, None, Call<OnMoveCaret, W, L>},
    {SBM_CARETTOEND, Forwarded, None, Call<WndCaretToEnd, Direction::Forward>},
    {SBM_CARETTOSTART, Forwarded, None, Call<WndCaretToEnd, Direction::Backward>},
    {SBM_GETCARETCOLUMNCHARS, Forwarded, None, Call<SelCaretColumnChars>},
    {SBM_GETCARETLINEHEIGHT, Forwarded, None, Call<PageCaretLineHeight>},
    {SBM_GETCARETPAGEOFFSET, Forwarded, None, Call<PageHeightToCaret>},
    {SBM_GETPAGEPOS, Local, None, GetCountPair<&Record::CaretPage, &Record::PageCount>},
    {SBM_SELECTALL, Forwarded, None, Call<SelSelectAll>},
    {SBM_SELECTWORD, Forwarded, NotHeld, Call<CaretSelectWord>},
    {SBM_EXTENDSEL, Forwarded, NotHeld, Call<OnExtendSelection, W, L>},
    {SBM_GETSELSTART, Forwarded, None, Call<OnGetSelStart>},
    {SBM_GETSELEXTENT, Forwarded, None, Call<SelGetExtent>},
    {SBM_ISBLOCKMARKED, Local, Anytime, Get<&StateFlags::BlockMarked>},
    {SBM_PUSHVIEWSTATE, Broadcast, None, Call<ViewStackPush>},
    {SBM_POPVIEWSTATE, Broadcast, None, Call<ViewStackPop>},

    // Clipboard and transfer blocks.
    {SBM_CANCUT, Forwarded, Editing, Call<OnCanCut>},
    {SBM_CANPASTE, Forwarded, Typing, Call<ClipCanPaste>},
    {SBM_GETSELTEXT, Forwarded, Editing | Selection, Call<ClipGetSelText, L>},
    {SBM_COPYSELTEXT, Forwarded, Editing, Call<OnCopySelText, L>},
    {SBM_INSERTBLOCK, Forwarded, None, Call<OnInsertBlock, W, L>},
    {SBM_GETSELRTF, Forwarded, Editing, Call<ClipCopySelRtf>},
    {SBM_PASTERTF, Forwarded, None, Call<DocPasteRtf, L>},
    {SBM_GETCLIPHANDLES, Forwarded, None, Call<OnGetClipHandles, L>},

    // Character formats.
    {SBM_GETCHARSTYLE, Forwarded, None, Get<&Record::CurStyle>},
    {SBM_GETTEXTCOLOR, Forwarded, None, Get<&Record::CurColor>},
    {SBM_GETFONTINDEX, Forwarded, None, Get<&Record::CurFont>},
    {SBM_GETCOLORENTRY, Forwarded, None, Call<OnGetColorEntry, W>},
    {SBM_GETFONTENTRY, Forwarded, None, Call<CharFmtGetCaret, W, L>},
    {SBM_GETFONT, Forwarded, None, Call<OnGetFont, W, L>},
    {SBM_GETFONTPIXELFLAG, Local, None, Call<FontGetCacheFlag, W>},
    {SBM_GETSCREENFACENAME, Local, None, Call<CharFmtGetScreenFace, W, L>},
    {SBM_SETFONT, Forwarded, None, Call<CharFmtSetSelection, W, L>},
    {SBM_SETCHARFORMAT, Forwarded, None, Call<CharFmtSet, W, L>},
    {SBM_SETDEFAULTFONT, Forwarded, None, Call<OnSetDefaultFont, W, LLow, LHigh>},

    // Paragraphs and lines.
    {SBM_GETALIGNMENT, Forwarded, None, Get<&Record::CurAlign>},
    {SBM_SETALIGNMENT, Forwarded, NoFieldEditor, Call<OnSetAlignment, W>},
    {SBM_GETSPACING, Forwarded, None, Get<&Record::CurSpacing>},
    {SBM_SETSPACING, Forwarded, NotHeld, Call<OnSetSpacing, W>},
    {SBM_GETPARAFORMAT, Forwarded, Editing, Call<OnGetParaFormat, L>},
    {SBM_SETPARAFORMAT, Forwarded, Editing, Call<OnSetParaFormat, L>},
    {SBM_SETINDENTS, Forwarded, Editing, Call<TabSetIndents, L>},
    {SBM_ADDTABSTOP, Forwarded, Editing, Call<OnAddTabStop, W, L>},
    {SBM_MOVETABSTOP, Forwarded, Editing, Call<TabMoveStop, L>},
    {SBM_DELETETABSTOP, Forwarded, Editing, Call<TabRemoveStop, L>},
    {SBM_NOTIFYPARAFORMAT, Local, None, Call<OnNotifyParaFormat>},
    {SBM_GETDEFAULTTAB, Local, Anytime, Get<&Record::DefaultTab>},
    {SBM_SETDEFAULTTAB, Broadcast, NotHeld, Call<TabSetDefault, WLow>},
    {SBM_GETPAGEBREAK, Forwarded, Editing, Call<CaretLineHas, LinePageBreak>},
    {SBM_TOGGLEPAGEBREAK, Forwarded, Editing, Call<OnTogglePageBreak>},
    {SBM_GETLINEBREAKFLAG, Local, None, Call<CaretLineHas, LineHardEnd>},
    {SBM_GETLINEFEEDFLAG, Local, None, Call<CaretLineHas, LineSoftWrap>},
    {SBM_GETLINEEDITABLE, Forwarded, None, Call<CaretLineLacks, LineProtected>},
    {SBM_SETLINEEDITABLE, Forwarded, None, Call<WndSetLineEditable, W>},
    {SBM_SETPARAPROTECTED, Forwarded, Selection, Call<ParaSetProtected, WNot>},
    {SBM_GETLINEHIDDEN, Forwarded, None, Call<CaretLineHas, LineHiddenPara>},
    {SBM_SETLINEHIDDEN, Forwarded, None, Call<WndSetLineHidden, W>},
    {SBM_SETPARAHIDDEN, Forwarded, Selection, Call<ParaSetHidden, W>},

    // Page layout.
    {SBM_GETUNITS, Local, Anytime, Get<&Record::UnitsPerInch>},
    {SBM_SETUNITS, Broadcast, None, Call<WndSetUnits, W>},
    {SBM_GETMARGINS, Local, None, GetPair<&Record::LeftMargin, &Record::TopMargin>},
    {SBM_SETMARGINS, Broadcast, NotHeld, Call<WndSetMargins, LLow, LHigh>},
    {SBM_SETLEFTMARGIN, Broadcast, NotHeld, Call<WndSetLeftMargin, W>},
    {SBM_SETTOPMARGIN, Broadcast, NotHeld, Call<WndSetTopMargin, W>},
    {SBM_GETRIGHTBOTTOMMARGINS, Local, None, Call<OnGetRightBottomMargins>},
    {SBM_SETRIGHTBOTTOMMARGINS, Broadcast, NotHeld, Call<WndSetRightBottomMargins, LLow, LHigh>},
    {SBM_GETTEXTAREA, Local, None, GetPair<&Record::TextWidth, &Record::TextHeight>},
    {SBM_SETTEXTAREA, Broadcast, NotHeld, Call<WndSetTextArea, LLow, LHigh>},
    {SBM_GETTEXTWIDTH, Local, Anytime, Get<&Record::TextWidth>},
    {SBM_SETTEXTWIDTH, Broadcast, NotHeld, Call<WndSetTextWidth, W>},
    {SBM_SETTEXTWIDTHPIXELS, Broadcast, NotHeld, Call<WndSetTextWidthPixels, W>},
    {SBM_SETTEXTHEIGHT, Broadcast, NotHeld, Call<WndSetTextHeight, W>},
    {SBM_GETPAGESIZE, Local, None, Call<PrnGetPhysPageSize>},
    {SBM_GETPRINTABLESIZE, Local, None, Call<PrnGetPrintableSize>},
    {SBM_GETPRINTOFFSET, Local, None, Call<PrnGetPrintingOffset>},

    // Options.
    {SBM_GETTYPINGMODE, Local, Anytime, Get<&ViewFlags::InsertMode>},
    {SBM_SETWORDWRAP, Broadcast, None, Set<&ViewFlags::WordWrap, WBit>},
    {SBM_GETWORDWRAP, Local, Anytime, Get<&ViewFlags::WordWrap>},
    {SBM_SETGRAYBACKGROUND, Broadcast, None, Call<WndSetGrayBackground, WBit>},
    {SBM_GETGRAYBACKGROUND, Local, Anytime, Get<&ViewFlags::GreyBackground>},
    {SBM_SETTABSVISIBLE, Broadcast, NotHeld, SetAndRepaint<&ViewFlags::ShowTabs>},
    {SBM_GETTABSVISIBLE, Local, Anytime, Get<&ViewFlags::ShowTabs>},
    {SBM_SETRETURNSVISIBLE, Broadcast, NotHeld, SetAndRepaint<&ViewFlags::ShowReturns>},
    {SBM_GETRETURNSVISIBLE, Local, Anytime, Get<&ViewFlags::ShowReturns>},
    {SBM_SETSPACESVISIBLE, Broadcast, NotHeld, SetAndRepaint<&ViewFlags::ShowSpaces>},
    {SBM_GETSPACESVISIBLE, Local, Anytime, Get<&ViewFlags::ShowSpaces>},
    {SBM_SETFIELDSVISIBLE, Broadcast, NotHeld, SetAndRepaint<&ViewFlags::ShowFields>},
    {SBM_GETFIELDSVISIBLE, Local, Anytime, Get<&ViewFlags::ShowFields>},
    {SBM_SETFIELDNAMESVISIBLE, Broadcast, NotHeld, Call<FieldShowNames, W>},
    {SBM_GETFIELDNAMESVISIBLE, Local, Anytime, Get<&ViewFlags::ShowFieldNames>},
    {SBM_SETFIELDFRAMES, Broadcast, NotHeld, Call<WndSetFieldFrames, WBit>},
    {SBM_GETFIELDFRAMES, Local, Anytime, Get<&ViewFlags::FieldFrames>},
    {SBM_SETFIELDSTATEBIT, Broadcast, NotHeld, Call<FieldShowValues, W>},
    {SBM_GETFIELDSTATEBIT, Local, Anytime, Get<&OptionFlags::FieldLocation>},
    {SBM_SETPICTUREFRAMES, Broadcast, None, SetAndRepaint<&ViewFlags::PictureFrames>},
    {SBM_GETPICTUREFRAMES, Local, Anytime, Get<&ViewFlags::PictureFrames>},
    {SBM_SETSHOWHIDDENTEXT, Broadcast, NotHeld, Call<WndSetShowHidden, WBit>},
    {SBM_GETSHOWHIDDENTEXT, Local, Anytime, Get<&ViewFlags::ShowHidden>},
    {SBM_SETSHOWHIDDENPARAS, Broadcast, None, Set<&OptionFlags::ShowHiddenParas>},
    {SBM_GETSHOWHIDDENPARAS, Local, Anytime, Get<&OptionFlags::ShowHiddenParas>},
    {SBM_SETDISPLAYBIT10, Broadcast, NotHeld, Set<&ViewFlags::DisplayBit10>},
    {SBM_GETDISPLAYBIT10, Local, Anytime, Get<&ViewFlags::DisplayBit10>},
    {SBM_SETDISPLAYONLY, Broadcast, None, Call<WndSetDisplayOnly, W>},
    {SBM_GETDISPLAYONLY, Local, Anytime, Get<&OptionFlags::DisplayOnly>},
    {SBM_SETDISPLAYONLYCARET, Broadcast, None, Call<WndSetDisplayOnlyCaret, W>},
    {SBM_GETDISPLAYONLYCARET, Local, Anytime, Get<&OptionFlags::DisplayOnlyCaret>},
    {SBM_SETEDITPROTECTED, Broadcast, None, Set<&OptionFlags::ProtectedEditable>},
    {SBM_GETEDITPROTECTED, Local, Anytime, Get<&OptionFlags::ProtectedEditable>},
    {SBM_SETTYPEREPLACESSEL, Local, None, Set<&PaneFlags::TypingReplaces>},
    {SBM_GETTYPEREPLACESSEL, Local, Anytime, Get<&PaneFlags::TypingReplaces>},
    {SBM_SETCUTONREPLACE, Broadcast, None, Set<&OptionFlags::ReplacedToClipboard>},
    {SBM_GETCUTONREPLACE, Local, Anytime, Get<&OptionFlags::ReplacedToClipboard>},
    {SBM_SETPAGEVIEW, Broadcast, None, Call<ScrollSetPageView, W>},
    {SBM_GETPAGEVIEW, Local, Anytime, Get<&OptionFlags::PageView>},
    {SBM_SETSCROLLPOSBOX, Broadcast, None, Set<&PaneFlags::ScrollPosBox>},
    {SBM_GETSCROLLPOSBOX, Local, Anytime, Get<&PaneFlags::ScrollPosBox>},
    {SBM_SETPIXELFONTS, Local, None, Set<&ViewFlags::PixelFonts>},
    {SBM_GETPIXELFONTS, Local, Anytime, Get<&ViewFlags::PixelFonts>},
    {SBM_SETAUTOSIZE, Forwarded, NotHeld, Call<WndSetFitWidth, W>},
    {SBM_SETMULTILINE, Forwarded, NotHeld, Call<WndSetFitHeight, W>},

    // The view.
    {SBM_SETPARAMARK, Broadcast, None, Call<WndSetParaMark, W>},
    {SBM_GETPARAMARK, Local, Anytime, Get<&Record::ParaMark>},
    {SBM_SETFIELDBKCOLOR, Broadcast, None, Call<WndSetFieldColor, L>},
    {SBM_GETFIELDBKCOLOR, Local, None, Call<WndGetFieldColor>},
    {SBM_SETBKBITMAP, Forwarded, None, Call<WndSetBackgroundBitmap, W>},
    {SBM_SETCURSOR, Forwarded, None, Call<WndSetTextCursor, W>},
    {SBM_SETVIEWORIGIN, Broadcast, Editing, Call<OnSetViewOrigin, W, L>},
    {SBM_GETHOFFSET, Local, Anytime, Get<&Record::HOffset>},
    {SBM_SETHSCROLLPOS, Forwarded, None, Call<ScrollSetHorzPos, L>},
    {SBM_SETPARENTHSCROLL, Forwarded, None, Call<WndSetParentHScroll, W>},
    {SBM_SETPARENTVSCROLL, Forwarded, None, Call<WndSetParentVScroll, W>},
    {SBM_SETSTATUSWINDOW, Forwarded, None, Call<WndSetStatusWindow, W, L>},
    {SBM_SNAPSHOT, Forwarded, None, Call<OnSnapshot, W, LLow, LHigh>},
    {SBM_DRAGRECT, Forwarded, None, Call<PaintDragRect, L>},
    {SBM_SETDRAWTARGET, Forwarded, None, Call<WndSetDrawTarget, W>},
    {SBM_GETDRAWTARGET, Forwarded, None, Get<&Record::DrawTarget>},
    {SBM_PAINTTARGET, Forwarded, None, Call<WndPaintTarget, L>},

    // Header and footer panes.
    {SBM_LAYOUTPANES, Local, None, Call<PaneShow, W>},
    {SBM_HASACTIVEPANE, Local, None, Call<OnHasActivePane>},
    {SBM_SETACTIVEPANE, Local, Anytime, Call<OnSetActivePane, W>},
    {SBM_GETACTIVEPANE, Local, Anytime, Get<&PaneFlags::ActivePane>},
    {SBM_GETPANES, Local, Anytime, Call<OnGetPanes, L>},
    {SBM_REPAINTPANES, Local, None, Call<PaneRepaintBoth>},
    {SBM_SHAREFIELDTABLE, Local, Anytime, Call<OnShareFieldTable, L>},
    {SBM_FIELDTABLEGROWN, Local, Anytime, Answer<0>},

    // Pictures.
    {SBM_INSERTBITMAP, Forwarded, Editing, Call<OnInsertBitmap, W>},
    {SBM_INSERTPICTURE, Forwarded, Editing, Call<OnInsertPicture, W, L>},
    {SBM_GETPICTURESIZEMODE, Forwarded, Editing, CallOr<PicGetSizeMode, kNoPictureSizeMode>},
    {SBM_SETPICTURESIZEMODE, Forwarded, Editing, Call<PicSetSizeMode, W>},
    {SBM_GETPICTURESIZE, Local, Editing, InActivePane<CallOr<PicGetSize, kNoPictureMeasure>>},
    {SBM_SETPICTURESIZE, Local, Editing, InActivePane<Call<PicSetSize, L>>},
    {SBM_GETPICTUREOFFSET, Local, Editing, InActivePane<CallOr<PicGetOffset, kNoPictureMeasure>>},
    {SBM_SETPICTUREOFFSET, Local, Editing, InActivePane<Call<PicSetOffset, L>>},

    // The field table.
    {SBM_ADDFIELD, Broadcast, Editing, Call<OnAddField, W, L>},
    {SBM_GETFIELDCOUNT, Forwarded, None, Call<FieldTableGetCount>},
    {SBM_GETFIELDID, Forwarded, None, Call<FieldTableGetId, W>},
    {SBM_SETFIELDTEXT, Broadcast, Editing, Call<OnSetFieldText, W, L>},
    {SBM_LOCKFIELD, Forwarded, Editing, Call<OnLockField, W, L>},
    {SBM_UNLOCKFIELD, Forwarded, NotHeld, Call<FieldTableUnlockData>},
    {SBM_LOCATEFIELD, Forwarded, Usable, OnLocateField},
    {SBM_LOCATEFIELDB, Forwarded, Usable, OnLocateField},
    {SBM_SETFIELDFLAGS, Forwarded, Editing, OnChangeFieldFlags},
    {SBM_SETFIELDFLAGSB, Forwarded, Editing, OnChangeFieldFlags},
    {SBM_ADDFIELDFLAGS, Forwarded, Editing, OnChangeFieldFlags},
    {SBM_ADDFIELDFLAGSB, Forwarded, Editing, OnChangeFieldFlags},
    {SBM_REMOVEFIELDFLAGS, Forwarded, Editing, OnChangeFieldFlags},
    {SBM_REMOVEFIELDFLAGSB, Forwarded, Editing, OnChangeFieldFlags},
    {SBM_SETFIELDWIDTHS, Forwarded, None, OnSetFieldWidths},
    {SBM_SETFIELDWIDTHSB, Forwarded, None, OnSetFieldWidths},

    // The field at the caret.
    {SBM_INSERTFIELD, Forwarded, Editing, Call<OnInsertField, L>},
    {SBM_INSERTFIELD2, Forwarded, Editing, Call<OnInsertFieldPacked, W, L>},
    {SBM_DELETEFIELD, Forwarded, Editing, Call<OnDeleteField, W>},
    {SBM_GETFIELDTEXT, Forwarded, Anytime, OnGetFieldText},
    {SBM_GETFIELDTEXTLENGTH, Forwarded, Anytime, OnGetFieldTextLength},
    {SBM_FILLFIELDWITHCHAR, Forwarded, None, Call<FieldFillWithChar, W>},
    {SBM_GETCURFIELDFLAGS, Forwarded, Editing, CallOr<FieldGetAttributes, kNoFieldAttributes>},
    {SBM_SETCURFIELDFLAGS, Forwarded, Editing, Call<FieldSetAttributes, W, FlagChange::Assign>},
    {SBM_ADDCURFIELDFLAGS, Forwarded, Editing, Call<FieldSetAttributes, W, FlagChange::Add>},
    {SBM_REMOVECURFIELDFLAGS, Forwarded, Editing, Call<FieldSetAttributes, W, FlagChange::Remove>},
    {SBM_GETFIELDBYTE, Forwarded, Editing, CallOr<FieldGetValue, kNoFieldByte>},
    {SBM_SETFIELDBYTE, Forwarded, Editing, Call<FieldSetValue, W>},
    {SBM_GETFIELDWIDTH, Forwarded, None, CallOr<FieldGetWidth, -1>},
    {SBM_SETFIELDWIDTH, Forwarded, None, Call<FieldSetWidth, WLow, WidthUnit::Document>},
    {SBM_NOTIFYFIELDTEXT, Local, None, Call<PageNotifyFieldText>},
    {SBM_GETREADONLY, Local, Anytime, Get<&StateFlags::ReadOnly>},
    {SBM_COMMITFIELDEDIT, Forwarded, None, Call<OnCommitFieldEdit, W>},
    {SBM_FIELDEDITRESIZED, Local, None, Call<FieldEditResized, W>},

    // The printer.
    {SBM_SETPRINTER, Local, None, Call<PrnSetPrinter, L>},
    {SBM_GETPRINTER, Local, None, Call<OnGetPrinter, L>},
    {SBM_APPLYPRINTER, Local, None, Call<PrnApplyToDocument>},
    {SBM_GETPRINTERDC, Local, None, Call<OnGetPrinterDC>},
    {SBM_GETPRINTERIC, Local, None, Call<PrnObtainIC>},
    {SBM_RELEASEPRINTERDC, Local, None, Call<OnReleasePrinterDC>},

    // Pages.
    {SBM_PAGINATE, Local, Editing, Call<OnPaginate, L>},
    {SBM_PAGINATETO, Local, None, Call<PaginateTo, W>},
    {SBM_PAGINATESTEP, Local, Editing, Call<PaginateBackgroundStep>},
    {SBM_SETPAGEBODYHEIGHT, Local, None, Call<OnSetPageBodyHeight, LLow, LHigh>},
    {SBM_GETTEXTHEIGHT, Forwarded, None, Call<PageTextHeight>},
    {SBM_GETPAGERECT, Local, None, Call<OnGetPageRect, W, L>},
    {SBM_SPLITPAGERECT, Local, None, Do<PrnSplitPageRect, L>},
    {SBM_GETHEADERRECT, Local, None, GetAddress<&PageState::HeaderRect>},
    {SBM_GETFOOTERRECT, Local, None, GetAddress<&PageState::FooterRect>},
    {SBM_GETPAGESTARTPOS, Local, None, Call<OnGetPageStartPos>},
    {SBM_LAYOUTPAGE, Local, None, Call<PageLayoutState>},
    {SBM_PRINT, Local, None, Call<OnPrint, W, L>},
    {SBM_FORMATPAGES, Forwarded, NotHeld, Call<PrintFormatPages, 0>},
    {SBM_DRAWPAGE, Forwarded, NotHeld, Call<PrintDrawPage, L>},
    {SBM_PRINTJOB, Local, None, Call<OnPrintJob, W, L>},
    {SBM_SETPRINTPAGE, Local, None, Call<PrintSetPage, W>},
    {SBM_TOGGLEPREVIEW, Local, None, Call<OnPreview, 0>},
    {SBM_PREVIEW, Local, None, Call<OnPreview, L>},
    {SBM_ISPREVIEW, Local, None, Call<OnIsPreview>},

    // RTF conversion.
    {SBM_WRITERTFBODY, Local, None, Call<RtfWriteBody, L, 0>},
    {SBM_BEGINRTFIMPORT, Local, None, Call<RtfPaneImportBegin, W>},
    {SBM_ENDRTFIMPORT, Local, None, Call<OnEndRtfImport, LLow, LHigh>},
    {SBM_RTFIMPORTITEM, Local, None, Call<RtfImportForwarded, W>},

    // Details of the notification being handled.
    {SBM_GETNOTIFYWPARAM, Notifier, Anytime, Get<&NotifyData::WParam>},
    {SBM_GETNOTIFYWPARAM2, Notifier, Anytime, Get<&NotifyData::WParam>},
    {SBM_GETNOTIFYLPARAM, Notifier, Anytime, Get<&NotifyData::LParam>},
    {SBM_GETNOTIFYHANDLE, Notifier, Anytime, Get<&NotifyData::ParaFormat>},
    {SBM_GETNOTIFYTEXT, Notifier, Anytime, GetAddress<&NotifyData::Text>},
    {SBM_GETNOTIFYTEXTLENGTH, Notifier, Anytime, Get<&NotifyData::TextLen>},
    {SBM_GETNOTIFYTEXTLENGTH2, Notifier, Anytime, Get<&NotifyData::TextLen>},
    {SBM_GETNOTIFYVALUE, Notifier, Anytime, Get<&NotifyData::Value>},
    {SBM_GETNOTIFYPOS, Notifier, Anytime, Call<OnGetNotifyPos>},
    {SBM_GETFIELDUPDATEDATA, Notifier, Anytime, Get<&NotifyData::FieldId>},
    {SBM_GETFIELDQUERYDATA, Notifier, Anytime, Get<&NotifyData::QueryData>},
    {SBM_GETFIELDQUERYDATA2, Notifier, Anytime, Get<&NotifyData::QueryExtra>},
    {SBM_GETNOTIFYPAGECOUNT, Notifier, Anytime, Get<&NotifyData::PageCount>},
    {SBM_GETNOTIFYPAGECOUNT2, Notifier, Anytime, Get<&NotifyData::PageCount>},
    {SBM_GETNOTIFYHRANGE, Notifier, Anytime, Get<&NotifyData::HRange>},
    {SBM_GETNOTIFYHPOS, Notifier, Anytime, GetPair<&NotifyData::HPos, &NotifyData::HPos2>},
    {SBM_GETHSCROLLNOTIFYEXTRA, Notifier, Anytime, Get<&NotifyData::HExtra>},
    {SBM_GETNOTIFYVRANGE, Notifier, Anytime, Get<&NotifyData::VRange>},
    {SBM_GETNOTIFYVPOS, Notifier, Anytime, GetPair<&NotifyData::VPos, &NotifyData::VPos2>},
    {SBM_GETVSCROLLNOTIFYEXTRA, Notifier, Anytime, Get<&NotifyData::VExtra>},

    // Accepted without effect.
    {SBM_RESERVED1, Forwarded, Anytime, Answer<0>},
    {SBM_RESERVED2, Forwarded, Anytime, Answer<0>},
    {SBM_RESERVED3, Local, Anytime, Answer<1>},
};
// Counts the rows at compile time. A row lost or added by accident stops the build, and an
// intended change has to put the new total here, 288 after one added row. The number is all that
// is checked: a message listed twice while another is left out, or a row that is out of the
// header's order, still passes, so compare the rows with the header by hand.
static_assert(std::size(kRows) == 287);

} // namespace

// The one function in this file with external linkage; the table and the two templates sit in the
// unnamed namespace. The span is a view and not a copy: it points at kRows, which has static
// storage and lives until the program ends, so a caller may keep it. The rows are const and built
// at compile time, so no set-up call has to come first, and a call made while other globals are
// still being initialized gets the full table too.
std::span<const MessageRow> EngineMessages() {
    // The span takes its length from the type of the array, so it covers the 287 rows and follows
    // the table when one is added, with no second count to keep in step. The rows go out in the
    // order they are written. Nothing here sorts them or checks that the message numbers ascend,
    // so a reader must not rely on that without a check of its own.
    return kRows;
}

} // namespace qvrtc
