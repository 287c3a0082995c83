// Every message of the engine's and the control's tables, with the parameters of a careless host: numbers
// that mean nothing, a null block, and a zeroed block that ends where memory cannot be touched.
#include "control/window/message_table.h"
#include "engine/window/messages/message_table.h"
#include "tests/harness/surroundings.h"
#include "tests/robustness/failures.h"
#include "tests/robustness/stage.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace qvrtc::test {
namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kBlockSize = 0x10000;

// Zeros, and then a page that cannot be touched. On guard, the first touch of the block is only noted.
class EdgeBlock : Pinned {
public:
    EdgeBlock()
        : base_(static_cast<char*>(
              VirtualAlloc(nullptr, kBlockSize + kPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE))) {
        Protect(base_ + kBlockSize, kPage, PAGE_NOACCESS);
    }
    ~EdgeBlock() { VirtualFree(base_, 0, MEM_RELEASE); }

    LPARAM Address() const { return ToParam(base_); }

    LPARAM Zeroed() {
        Protect(base_, kBlockSize, PAGE_READWRITE);
        std::memset(base_, 0, kBlockSize);
        return ToParam(base_);
    }

    LPARAM Guarded() {
        Zeroed();
        Protect(base_, kBlockSize, PAGE_READWRITE | PAGE_GUARD);
        return ToParam(base_);
    }

    // Windows takes the guard away at the first touch of a page, and the block is read from its start.
    bool Touched() const {
        MEMORY_BASIC_INFORMATION page{};
        VirtualQuery(base_, &page, sizeof page);
        return !(page.Protect & PAGE_GUARD);
    }

private:
    static void Protect(char* start, std::size_t size, DWORD protection) {
        DWORD old = 0;
        VirtualProtect(start, size, protection, &old);
    }

    char* base_;
};

LONG WINAPI PassGuards(EXCEPTION_POINTERS* exception) {
    return exception->ExceptionRecord->ExceptionCode == STATUS_GUARD_PAGE_VIOLATION
               ? EXCEPTION_CONTINUE_EXECUTION
               : EXCEPTION_CONTINUE_SEARCH;
}

// 0 serves as the null block too.
constexpr LPARAM kNumbers[] = {0, 1, -1, 0x7FFFFFFF, static_cast<LPARAM>(0x80000000u), 0xFFFF, 0x10000};

// Closes whatever dialog or menu a message opens, from inside its modal loop.
void CALLBACK CloseModals(HWND, UINT, UINT_PTR, DWORD) {
    EndMenu();
    for (HWND popup = nullptr; (popup = FindWindowExA(nullptr, popup, "#32770", nullptr));)
        if (IsWindowVisible(popup) && GetWindowThreadProcessId(popup, nullptr) == GetCurrentThreadId())
            PostMessageA(popup, WM_CLOSE, 0, 0);
}

std::string Hex(LPARAM value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(value));
    return text;
}

class MessageSweep : public Stage {
protected:
    MessageSweep()
        : guards_(AddVectoredExceptionHandler(1, PassGuards)),
          closer_(SetTimer(nullptr, 0, USER_TIMER_MINIMUM, CloseModals)) {}
    ~MessageSweep() override {
        KillTimer(nullptr, closer_);
        RemoveVectoredExceptionHandler(guards_);
    }

    // Sends each message with every value in each parameter, or with a sample of them. A parameter that the
    // message reads as an address gets only the null and the zeroed block.
    void Sweep(const std::vector<UINT>& messages, OwnedWindow (Stage::*create)() const) {
        OwnedWindow window;
        std::string asNew; // the gates of a new window
        for (const UINT message : messages) {
            ShowLife();
            SCOPED_TRACE(testing::Message() << "message " << message);
            if (!IsWindow(window.Get()) || GatesOf(window.Get()) != asNew) {
                window = (this->*create)();
                asNew = GatesOf(window.Get());
            }
            // A length beside a block that is longer than the block would be the host's lie, as it would be
            // for Windows.
            const auto send = [&](LPARAM wParam, LPARAM lParam) {
                const bool wBlock = wParam == wBlock_.Address(), lBlock = lParam == lBlock_.Address();
                if (wBlock != lBlock && !Fits(wBlock ? lParam : wParam)) return;
                if (!IsWindow(window.Get())) window = (this->*create)();
                SendMessageA(window.Get(), message, wParam, lParam);
                if (!IsWindow(window.Get())) return;
                EXPECT_EQ(CheckUsableParts(EngineIn(window.Get())), "")
                    << "wParam " << Hex(wParam) << ", lParam " << Hex(lParam);
            };

            // A parameter is an address when the message touches a block on guard in it, beside any number.
            send(0, lBlock_.Guarded());
            bool lAddress = lBlock_.Touched();
            send(wBlock_.Guarded(), 0);
            bool wAddress = wBlock_.Touched();
            for (auto number = std::begin(kNumbers); number != std::end(kNumbers) && !wAddress && !lAddress;
                 ++number) {
                send(*number, lBlock_.Guarded());
                if ((lAddress = lBlock_.Touched())) break;
                send(wBlock_.Guarded(), *number);
                wAddress = wBlock_.Touched();
            }

            const std::vector<LPARAM> wValues = ValuesFor(wAddress, wBlock_),
                                      lValues = ValuesFor(lAddress, lBlock_);
            // A sample gives each value of wParam once, beside another lParam for each message.
            for (std::size_t w = 0; w < wValues.size(); ++w)
                for (std::size_t k = 0; k < lValues.size(); k += Stride(static_cast<int>(lValues.size()))) {
                    const LPARAM wParam = wValues[w], lParam = lValues[(w + message + k) % lValues.size()];
                    if (wParam == wBlock_.Address()) wBlock_.Zeroed();
                    if (lParam == lBlock_.Address()) lBlock_.Zeroed();
                    send(wParam, lParam);
                }
            PumpMessages();
        }
    }

    static std::vector<UINT> EngineTable() {
        std::vector<UINT> messages;
        for (const auto table : {WindowsMessages(), EngineMessages()})
            for (const MessageRow& row : table)
                if (!IsLeftOut(row.Id)) messages.push_back(row.Id);
        return messages;
    }

    static std::vector<UINT> ControlTable() {
        std::vector<UINT> messages;
        for (const auto table : {StandardMessages(), OwnMessages(), GridsheetMessages()})
            for (const ControlMessageEntry& entry : table)
                if (!IsLeftOut(entry.Id)) messages.push_back(entry.Id);
        return messages;
    }

private:
    // Only Windows sends the first three, with its own blocks, as it makes and ends the window. The last
    // destroys the window, which the reentry tests do at every turn.
    static bool IsLeftOut(UINT message) {
        return message == WM_CREATE || message == WM_DESTROY || message == WM_NCDESTROY ||
               message == WM_CLOSE;
    }

    // What refuses most messages. Whatever else a message leaves behind, the next one finds.
    static std::string GatesOf(HWND window) {
        const EngineRecord& record = *EngineOf(EngineIn(window));
        const bool gates[] = {IsWindowVisible(window) && IsWindowEnabled(window),
                              record.StateFlags.Editable,
                              record.StateFlags.ReadOnly,
                              record.OptionFlags.DisplayOnly,
                              record.OptionFlags.Locked,
                              record.PreviewWnd != nullptr,
                              GetCapture() != nullptr};
        return {std::begin(gates), std::end(gates)};
    }

    static bool Fits(LPARAM length) { return static_cast<DWORD>(length) <= kBlockSize; }

    static std::vector<LPARAM> ValuesFor(bool address, const EdgeBlock& block) {
        if (address) return {0, block.Address()};
        return {std::begin(kNumbers), std::end(kNumbers)};
    }

    EdgeBlock wBlock_, lBlock_;
    PVOID guards_;
    UINT_PTR closer_;
};

TEST_F(MessageSweep, TheEngineHoldsUpToEveryMessage) {
    Sweep(EngineTable(), &Stage::NewFilledEngine);
}

TEST_F(MessageSweep, TheControlHoldsUpToEveryMessage) {
    Sweep(ControlTable(), &Stage::NewControl);
}

} // namespace
} // namespace qvrtc::test
