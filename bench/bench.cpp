// bench [KILOBYTES...]: times the control on documents of these sizes. Only ratios within one run mean
// anything.
#include "bench/subjects.h"
#include "host/file_printer.h"
#include "support/window.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <thread>
#include <vector>

namespace qvrtc::bench {
namespace {

// A size equal to this limit still runs on the stock editor; Run tests with <=.
constexpr int kLargestForStockEditor = 1000; // kilobytes; beyond that it takes minutes
constexpr int kKeystrokes = 500;
constexpr char kLastWord[] = "zeppelin";

// StepCount comes last so that it gives the length of Timings. The order must match kStepNames,
// which Run prints as the column heads.
enum Step { Load, Type, Find, Save, Paginate, StepCount };
constexpr const char* kStepNames[] = {"load+paint", "500 keys", "find", "save", "paginate"};

// In seconds; 0 for a step that failed or that the subject does not have.
using Timings = std::array<double, StepCount>;

// Paragraphs of 400 bytes, in runs of mixed formats, ending with a word that occurs nowhere else.
void WriteDocument(const std::string& name, int kilobytes) {
    constexpr const char* kWords[] = {"orchard", "the",   "pruning", "of",     "winter", "a",
                                      "graft",   "takes", "root",    "slowly", "under",  "straw"};
    constexpr const char* kFormats[] = {"{\\b ", "{\\i ", "{\\f1\\fs24 ", "{\\ul\\cf1 "};
    // A fixed seed, and a plain remainder in place of a library distribution, give the same
    // document for the same size on every run.
    std::mt19937 random(1);
    const auto words = [&](std::string& text, int count) {
        while (count-- > 0) text.append(kWords[random() % std::size(kWords)]).append(" ");
    };

    std::ofstream file(name, std::ios::binary);
    file << R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}})"
         << R"({\colortbl\red0\green0\blue0;\red255\green0\blue0;}\f0\fs20 )";
    // The size is tested before a paragraph is written, so the text passes its target by less than
    // one paragraph, plus the last word. A kilobyte is 1000 bytes here.
    while (file.tellp() < kilobytes * 1000) {
        std::string paragraph;
        while (paragraph.size() < 360) {
            // One pass adds 11 plain words and a group of 3 formatted ones; the closing brace ends
            // the format, so the next pass starts plain again.
            words(paragraph, 11);
            words(paragraph.append(kFormats[random() % std::size(kFormats)]), 3);
            paragraph += '}';
        }
        file << paragraph << "\\par\r\n";
    }
    file << kLastWord << '}';
}

// Watches how far the process's private memory grows beyond what it was at first.
class MemoryWatch {
public:
    // The watcher samples every 100 ms, so the present figure is taken as well, in case memory has
    // grown since its last look.
    double PeakMegabytes() const { return (std::max(peak_.load(), Committed()) - start_) / 1048576.0; }

private:
    static SIZE_T Committed() {
        SIZE_T total = 0;
        MEMORY_BASIC_INFORMATION region{};
        // Walks the address space region by region from address 0 until VirtualQuery fails past
        // the last one. Mapped files and loaded modules are not MEM_PRIVATE and stay out of the
        // sum.
        for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region); at += region.RegionSize)
            if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
        return total;
    }

    void Watch(std::stop_token stop) {
        for (; !stop.stop_requested(); Sleep(100)) peak_ = std::max(peak_.load(), Committed());
    }

    std::atomic<SIZE_T> peak_ = 0;
    // Declared after peak_, which the thread writes: peak_ exists before the thread starts, and
    // the thread is stopped and joined before peak_ goes.
    std::jthread watcher_{[this](std::stop_token stop) { Watch(stop); }};
    SIZE_T start_ = Committed();
};

template <class Action>
double Seconds(Action action) {
    const auto start = std::chrono::steady_clock::now();
    // The action runs before the clock is read again. When it answers false its time is dropped
    // for a 0, which PrintRow shows as a dash and Run takes for a failure.
    return action() ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() : 0;
}

bool TypeAndPaint(HWND window) {
    constexpr std::string_view kText = "the quick brown fox jumps over it ";
    for (int key = 0; key < kKeystrokes; ++key) {
        // The text has 34 characters, so key 34 starts it again; 500 keys make 14 rounds and 24
        // characters more.
        Send(window, WM_CHAR, kText[key % kText.size()], 1);
        // Without this the paints of many keys would merge into one, and the time would not be
        // that of a user who sees every letter appear.
        UpdateWindow(window);
    }
    return true;
}

Timings Measure(Subject& subject, const std::string& document) {
    Timings timings{};
    SetFocus(subject.TextWindow());
    // A failed load skips the paint and is timed as 0.
    timings[Load] = Seconds([&] { return subject.Load(document) && UpdateWindow(subject.TextWindow()); });
    subject.MoveToMiddle();
    // Pays for the paint that the jump left owing, so that it does not count towards the first
    // key.
    UpdateWindow(subject.TextWindow());
    timings[Type] = Seconds([&] { return TypeAndPaint(subject.TextWindow()); });
    timings[Find] = Seconds([&] { return subject.Find(kLastWord); });
    timings[Save] = Seconds([&] { return subject.Save("saved.rtf"); });
    timings[Paginate] = Seconds([&] { return subject.Paginate(); });
    return timings;
}

// The row starts with the line break instead of ending with it, so the caller can add a column.
// Dividing by the default ones leaves seconds as they are; 0.6 over 2.0 prints 0.300, and a 0 on
// either side prints a dash.
void PrintRow(const std::string& label, const Timings& figures, const Timings& over = {1, 1, 1, 1, 1}) {
    std::printf("\n%-26s", label.c_str());
    for (int step = 0; step < StepCount; ++step)
        figures[step] && over[step] ? std::printf("%12.3f", figures[step] / over[step])
                                    : std::printf("%12s", "-");
}

// Also the name of the document's file. 100 gives "100 KB" and 10000 gives "10 MB".
std::string Label(int kilobytes) {
    return kilobytes < 1000 ? std::to_string(kilobytes) + " KB" : std::to_string(kilobytes / 1000) + " MB";
}

bool Run(const std::vector<int>& sizes) {
    // The frame is visible because UpdateWindow paints nothing in a hidden window, and a popup
    // without a border leaves the full 800 by 600 to the editors.
    const OwnedWindow frame(
        CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 800, 600, 0, 0, 0, 0));
    // The first use of a font, and under an emulator of any code, costs more than the later ones.
    WriteDocument("warm-up.rtf", 20);
    // The subject is a temporary that lives to the end of the statement, so one editor is gone
    // before the next is made. The timings are dropped.
    for (const auto make : {MakeOurControl, MakeStockEditor}) Measure(*make(frame.Get()), "warm-up.rtf");

    std::printf("%-26s", "seconds");
    for (const char* name : kStepNames) std::printf("%12s", name);
    std::printf("%12s", "peak MB");

    bool complete = true;
    std::map<int, Timings> ours, stock;
    // One watch spans the whole loop, so each row shows the highest use so far, not that of its
    // own size alone.
    for (const MemoryWatch memory; const int size : sizes) {
        WriteDocument(Label(size), size);
        ours[size] = Measure(*MakeOurControl(frame.Get()), Label(size));
        PrintRow("QVRTC80, " + Label(size), ours[size]);
        std::printf("%12.1f", memory.PeakMegabytes());
        complete = complete && std::ranges::count(ours[size], 0) == 0;
    }
    // Runs after the watch has ended, so the stock editor's memory is in no figure, and reads the
    // files that the loop above wrote.
    for (const int size : sizes)
        if (size <= kLargestForStockEditor)
            PrintRow("RichEdit20A, " + Label(size),
                     stock[size] = Measure(*MakeStockEditor(frame.Get()), Label(size)));

    std::printf("\n\nratios");
    for (const auto& [size, timings] : stock) PrintRow("ours / stock, " + Label(size), ours[size], timings);
    // Compares neighbours in the order given: 100, 1000 and 10000 yield "1 MB / 100 KB" and "10 MB
    // / 1 MB". With ten times the text, a ratio near 10 means that time grows in step with size.
    for (std::size_t index = 1; index < sizes.size(); ++index)
        PrintRow(Label(sizes[index]) + " / " + Label(sizes[index - 1]), ours[sizes[index]],
                 ours[sizes[index - 1]]);
    std::printf("\n");
    return complete;
}

} // namespace
} // namespace qvrtc::bench

int main(int argc, char** argv) {
    // Unbuffered, so that each figure shows as soon as it is measured and none is lost if a later
    // step crashes.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (const char* printer = std::getenv("QVRTC_PRINTER"))
        qvrtc::host::InstallFilePrinter(printer, "/dev/null");

    std::vector<int> sizes;
    for (int index = 1; index < argc; ++index) sizes.push_back(std::atoi(argv[index]));
    if (sizes.empty()) sizes = {100, 1000, 10000};
    // The exit code is 0 when the library loads and no step of our control came out as 0; the
    // stock editor's failures do not count.
    return LoadLibraryA("QVRTC80.dll") && qvrtc::bench::Run(sizes) ? 0 : 1;
}
