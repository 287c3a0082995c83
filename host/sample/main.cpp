// sample [FILE] [--save OUT] [--print] [--printer DESCRIPTION OUTPUT]
//
// With --save or --print it does that much without showing a window, and the exit status tells how it went.
#include "host/file_printer.h"
#include "host/sample/sample_window.h"

#include <cstdio>
#include <stdexcept>

namespace qvrtc::host {
namespace {

struct Options {
    std::optional<std::string> File, SaveAs, PrinterDescription, PrinterOutput;
    bool Print = false;

    bool Unattended() const { return SaveAs || Print; }
};

Options ParseOptions(char** argument) {
    const auto next = [&] {
        return *++argument ? *argument : throw std::runtime_error("An argument is missing.");
    };
    Options options;
    while (*++argument) {
        const std::string word = *argument;
        if (word == "--save") {
            options.SaveAs = next();
        } else if (word == "--print") {
            options.Print = true;
        } else if (word == "--printer") {
            options.PrinterDescription = next();
            options.PrinterOutput = next();
        } else {
            options.File = word;
        }
    }
    return options;
}

void Run(const Options& options) {
    if (options.PrinterOutput && !InstallFilePrinter(*options.PrinterDescription, *options.PrinterOutput))
        throw std::runtime_error("The file printer could not be installed.");
    if (!LoadLibraryA("QVRTC80.dll")) throw std::runtime_error("QVRTC80.dll could not be loaded.");

    SampleWindow window(options.Unattended() ? SampleWindow::Attended::No : SampleWindow::Attended::Yes);
    options.File ? window.Open(*options.File) : window.OpenLetter();
    if (options.SaveAs) window.Save(*options.SaveAs);
    if (options.Print) window.Print();
    if (options.Unattended()) return;

    window.Show();
    std::puts("ready"); // for whoever waits to take a screenshot
    std::fflush(stdout);
    window.RunUntilClosed();
}

} // namespace
} // namespace qvrtc::host

int main(int, char** argv) try {
    qvrtc::host::Run(qvrtc::host::ParseOptions(argv));
    return 0;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
}
