/*
 * Gives tests their way to files, folders, waiting messages and the machine outside Wine. Host
 * commands go out on standard output and their status comes back on standard input, so nothing
 * else may read or write in between. SaveScreenshot builds on the message pump and on RunOnHost.
 */
#include "tests/harness/surroundings.h"

#include "support/gdi.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace qvrtc::test {
namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable stands for the current directory.
    return value ? value : ".";
}

} // namespace

std::string HostPath(std::string_view name) {
    return Variable("QVRTC_SCRATCH") + "/" + std::string(name);
}

// Wine cannot wait for a Unix program, so the runner, which reads our output, does it for us.
bool RunOnHost(std::string_view command) {
    std::printf("@host %s\n", std::string(command).c_str());
    char status[16];
    // This blocks until the runner answers, so the line above must not linger in a buffer;
    // RunTestProgram turns buffering off. End of input counts as failure.
    return std::fgets(status, sizeof status, stdin) && std::atoi(status) == 0;
}

std::string FileContents(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    // A file that cannot be opened reads as empty.
    return {std::istreambuf_iterator<char>(file), {}};
}

void PutFile(const std::string& name, std::string_view contents) {
    std::ofstream(name, std::ios::binary) << contents;
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (std::string_view name = found.cFileName; name != "." && name != "..") names.emplace_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

void PumpMessages() {
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void SaveScreenshot(HWND window, std::string_view name) {
    // Wine shows what was drawn only once the thread has gone idle.
    PumpMessages();
    // With no handles and no wake mask nothing ends the wait early, so it lasts the full 200 ms.
    // The second pump handles what arrived meanwhile.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 200, 0);
    PumpMessages();

    RECT frame{};
    GetWindowRect(window, &frame);
    char area[64];
    // The plus flag writes the sign that the crop argument needs: 300 x 200 at (10, -5) becomes
    // "300x200+10-5".
    std::snprintf(area, sizeof area, "%dx%d%+ld%+ld", Width(frame), Height(frame), frame.left, frame.top);
    RunOnHost("import -silent -window root -crop " + std::string(area) + " +repage '" +
              Variable("QVRTC_SCREENSHOTS") + "/" + std::string(name) + ".png'");
}

} // namespace qvrtc::test
