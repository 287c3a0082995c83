// The data of a stand-in Gridsheet. The application owns and fills it; ZUROV80 serves it through a window:
//
//     Gridsheet customers({"name", "city"});
//     customers.AddRow({"Ada", "London"});
//     HWND window = customers.OpenWindow();    // for rtcgsShareData
//     customers.Attach(control);               // or, for a control created as hosted
#pragma once

#include "qvrtc/engine_styles.h"
#include "qvrtc/gridsheet.h"
#include "qvrtc/object_blocks.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qvrtc {

struct GsColumn {
    std::string Name;
    std::uint16_t Flags = FieldAttrInput | FieldAttrVisible | FieldAttrEditable;
    std::uint16_t Width = 0;
    std::optional<std::string> DefaultText;
    bool Changed = false; // GsColumnTest
    GsColumn* Next = nullptr;
};

// The expression joins column names, getrow() and quoted texts with +, as in: first + ' ' + last.
struct GsCompute {
    std::string Name;
    std::string Expression;
    std::uint16_t Flags = FieldAttrInput | FieldAttrVisible;
    std::uint16_t Width = 0;
    GsCompute* Next = nullptr;
};

struct GsItem {
    std::string Text;
    COLORREF Color = 0;
};

struct GsEvent {
    int Id = 0;
    std::array<LONG, 4> Arguments{};

    bool operator==(const GsEvent&) const = default;
};

class Gridsheet {
public:
    explicit Gridsheet(const std::vector<std::string>& columnNames) {
        for (const std::string& name : columnNames) Append(Columns).Name = name;
        Print.Copies = 1;
        Print.Collate = TRUE;
    }
    ~Gridsheet() {
        if (Of(window_) != this) return;
        RemovePropA(window_, kProperty);
        if (ownsWindow_) DestroyWindow(window_);
    }
    Gridsheet(const Gridsheet&) = delete;
    Gridsheet& operator=(const Gridsheet&) = delete;

    void AddCompute(const std::string& name, const std::string& expression) {
        GsCompute& compute = Append(Computes);
        compute.Name = name;
        compute.Expression = expression;
    }

    void AddRow(const std::vector<std::string>& texts) {
        std::vector<GsItem>& row = Rows.emplace_back();
        for (const std::string& text : texts) row.push_back({text});
        row.resize(Columns.size());
    }

    // For ControlCreateParams.
    GsColumn* ColumnList() { return Columns.empty() ? nullptr : &Columns.front(); }
    GsCompute* ComputeList() { return Computes.empty() ? nullptr : &Computes.front(); }

    // Makes a hosted control's window stand for this Gridsheet.
    void Attach(HWND window) {
        window_ = window;
        SetPropA(window, kProperty, this);
    }

    // Gives the Gridsheet a hidden window of its own.
    HWND OpenWindow() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = GsWndProc;
        windowClass.lpszClassName = kProperty;
        RegisterClassA(&windowClass);
        Attach(CreateWindowA(kProperty, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
        ownsWindow_ = true;
        return window_;
    }

    static Gridsheet* Of(HWND window) { return static_cast<Gridsheet*>(GetPropA(window, kProperty)); }

    std::deque<GsColumn> Columns;
    std::deque<GsCompute> Computes;
    std::vector<std::vector<GsItem>> Rows;
    std::vector<std::vector<GsItem>> PendingRows; // retrieved, but not counted until GsSync
    LONG CurrentRow = 0;

    std::function<LONG(const GsEvent&)> OnEvent;
    std::function<bool(int column, const std::string& text)> Accepts; // validates an edit; empty accepts all
    bool Busy = false;                                                // turns the control's messages away
    int OpenMessages = 0; // that passed GsPreFilter and have not reached GsPostHook

    std::string Pointer;
    int UnitsPerInch = kUnitsInch;
    PrintSpec Print{};
    HDC PrintTarget = nullptr; // takes the place of the default printer
    std::string DocumentName;
    bool PreviewOpen = false;
    int PrintJobsDone = 0;

    GsEvent PendingEvent; // collects the arguments
    std::string Answer;   // the last text handed out

private:
    static constexpr char kProperty[] = "Gridsheet";

    template <typename Record>
    static Record& Append(std::deque<Record>& list) {
        Record* last = list.empty() ? nullptr : &list.back();
        Record& added = list.emplace_back();
        if (last) last->Next = &added;
        return added;
    }

    HWND window_ = nullptr;
    bool ownsWindow_ = false;
};

} // namespace qvrtc
