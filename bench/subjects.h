// The editors that the benchmark times.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

namespace qvrtc::bench {

// Each operation tells whether it did what was asked, so that a failure cannot pass for speed.
class Subject {
public:
    virtual ~Subject() = default;

    // The window that takes keys and shows the text.
    virtual HWND TextWindow() const = 0;

    virtual bool Load(const std::string& rtfFile) = 0;
    virtual void MoveToMiddle() = 0;
    virtual bool Find(const std::string& word) = 0; // and selects and shows it
    virtual bool Save(const std::string& rtfFile) = 0;
    virtual bool Paginate() = 0;
};

std::unique_ptr<Subject> MakeOurControl(HWND parent);

// The platform's own rich edit window, as a yardstick. It does not paginate.
std::unique_ptr<Subject> MakeStockEditor(HWND parent);

} // namespace qvrtc::bench
