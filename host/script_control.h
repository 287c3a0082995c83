// The control as a script has it: an object with methods and properties, and in time a window.
//
//     ScriptControl letter;
//     letter.Set("ToolBar", true);
//     ControlCreateParams params = letter.CreateParams();
//     letter.Create(parent, id, place, params);
//     letter.Call("rtcInsertDocument", {"letter.rtf", true});
#pragma once

#include "host/vm/script_call.h"
#include "qvrtc/control_blocks.h"
#include "support/scope.h"

#include <windows.h>

#include <string>
#include <vector>

namespace qvrtc::host {

// QVRTC80.dll must be loaded.
class ScriptControl : Pinned {
public:
    // Starts as an editor for white paper with wrapped text, a vertical scroll bar and the popup menu.
    ScriptControl();
    ~ScriptControl();

    // These throw std::invalid_argument for a name that the DLL does not export.
    ScriptResult Call(const std::string& method, std::vector<ScriptArgument> arguments = {},
                      ScriptMode mode = ScriptMode::Trusted);
    ScriptResult Get(const std::string& property);
    ScriptResult Set(const std::string& property, ScriptArgument value);

    // A creation block with the properties set so far. Its texts stay the object's.
    ControlCreateParams CreateParams() const;

    // The control writes the converted colours and the unit back into the block. Null on failure.
    HWND Create(HWND parent, int id, const RECT& place, ControlCreateParams& params);

    HWND Window() const { return object_.Window; }
    VmObject& Object() { return object_; }

private:
    VmObject object_;
};

} // namespace qvrtc::host
