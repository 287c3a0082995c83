// The options and states of an engine window, in five groups.
#pragma once

#include "qvrtc/engine_styles.h"

namespace qvrtc {

struct ViewFlags {
    bool InsertMode = false; // otherwise typing overwrites
    bool WordWrap = false;
    bool GreyBackground = false;
    bool ShowFields = false; // input fields have a background of their own
    bool ShowTabs = false;
    bool ShowReturns = false;
    bool ShowSpaces = false;
    bool ShowFieldNames = false;
    bool FieldFrames = false;
    bool ShowHidden = false;
    bool DisplayBit10 = false; // only stored for the host
    bool PictureFrames = false;
    bool PixelFonts = false;
};

struct StateFlags {
    bool ScreenValid = false; // painting happens; a batch update clears it
    bool SelectionActive = false;
    bool Editable = false; // the document is usable
    bool Modified = false;
    bool CaretHeightChanged = false; // the next caret update makes a new caret
    bool OwnVScrollBar = false;
    bool OwnHScrollBar = false;
    bool NoReserve = false; // a field editor, which has no emergency reserve
    bool CaretShown = false;
    bool DestroyingChild = false;
    bool NotifySuspended = false; // changes at the caret are collected in Held instead of being sent
    bool BlockMarked = false;     // the selection is a marked block
    bool ClassCursorChanged = false;
    bool ReadOnly = false; // the in-place field editor is open
};

struct StateFlags2 {
    bool SharedHeap = false;
    bool ObjectFrameShown = false;
    bool LineKindRules = false;
    bool FitWidth = false;
    bool HasFocus = false;
    bool FieldStatusShown = false; // the parent shows a field's name as status text
    bool BlackText = false;        // SBS_BLACKTEXT
    bool EnterIdleSeen = false;    // a key or a menu is busy: background pagination waits
};

struct OptionFlags {
    bool DisplayOnly = false;
    bool SendInputEvents = false;
    bool UndoOn = false;
    bool FitHeight = false;
    bool DoubleClicked = false;
    bool MouseCaptured = false;
    bool Locked = false; // an embedded object holds the window
    bool DragRectShown = false;
    bool FieldLocation = false;    // fields show their value byte
    bool DisplayOnlyCaret = false; // display-only mode keeps caret and selection
    bool PageView = false;
    bool PositionPending = false; // SBN_POSITION was sent and SBN_POSITIONEND is due
    bool ProtectedEditable = false;
    bool ShowHiddenParas = false;
    bool ReplacedToClipboard = false;
};

struct PaneFlags {
    bool ScrollPosBox = false;
    bool HasPanes = false;
    bool PanesShown = false;
    Pane ActivePane = Pane::Body;
    bool FooterFocused = false;
    bool GoalXValid = false;
    bool KeyDown = false;
    bool Activating = false; // WM_MOUSEACTIVATE is being handled
    bool TypingReplaces = false;
};

} // namespace qvrtc
