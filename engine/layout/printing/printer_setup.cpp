#include "engine/layout/printing/printer_setup.h"

#include "engine/core/window_list.h"
#include "engine/layout/pages/page_layout.h"
#include "engine/layout/pages/pagination.h"
#include "engine/layout/preview/preview.h"
#include "engine/layout/printing/driver_mode.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/text/reformat.h"
#include "engine/layout/view/held_notifications.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/status.h"
#include "engine/storage/font_table.h"
#include "engine/storage/object_runs.h"
#include "engine/storage/tab_list.h"
#include "qvrtc/engine_messages.h"
#include "qvrtc/host_vm.h"
#include "support/arithmetic.h"
#include "support/window.h"

#include <algorithm>
#include <optional>

namespace qvrtc {
namespace {

enum class PrinterSource { Caller, HostDefault };

// Nothing for names that would not fit a DeviceNamesBlock, and so could not be handed out again.
std::optional<PrinterNames> IfTheyFit(PrinterNames names) {
    const std::size_t length = names.Driver.size() + names.Device.size() + names.Port.size() + 3;
    return length <= kDeviceNamesLength ? std::optional(std::move(names)) : std::nullopt;
}

std::optional<PrinterNames> ReadNames(HGLOBAL block) {
    const GlobalView<const char> bytes(block);
    if (bytes.size() < offsetof(DeviceNamesBlock, Names)) return std::nullopt;
    const auto& head = *reinterpret_cast<const DeviceNamesBlock*>(bytes.data());
    const std::string_view all(bytes.data(), bytes.size());
    bool terminated = true;
    const auto nameAt = [&](std::size_t offset) {
        const std::size_t end = all.find('\0', offset);
        terminated = terminated && end != all.npos;
        return end != all.npos ? std::string(all.substr(offset, end - offset)) : std::string();
    };
    PrinterNames names{nameAt(head.DriverOffset), nameAt(head.DeviceOffset), nameAt(head.PortOffset)};
    return terminated ? IfTheyFit(std::move(names)) : std::nullopt;
}

std::optional<PrinterNames> HostPrinterNames() {
    char buffer[kVmPrinterBufferSize]{};
    char *driver = nullptr, *device = nullptr, *port = nullptr;
    if (!VmGetDefaultPrinter(&driver, &device, &port, buffer)) return std::nullopt;
    return IfTheyFit({driver, device, port});
}

void MeasureResolution(PageSetup& setup, HDC device, HDC screen) {
    const auto dpi = [](HDC dc, int axis) { return std::max(GetDeviceCaps(dc, axis), 1); };
    setup.DpiX = dpi(device, LOGPIXELSX);
    setup.DpiY = dpi(device, LOGPIXELSY);
    setup.Line12pt = setup.DpiY * 12 / 72;
    setup.ScaleX = std::max(setup.DpiX * kUnitScale / dpi(screen, LOGPIXELSX), 1);
    setup.ScaleY = std::max(setup.DpiY * kUnitScale / dpi(screen, LOGPIXELSY), 1);
}

void MeasurePaper(EngineRecord& engine, PageSetup& setup, HDC ic) {
    Escape(ic, GETPHYSPAGESIZE, 0, nullptr, &setup.PhysPageSize);
    const HDC dc = PrnObtainDC(engine);
    if (!dc) return;
    setup.PrintableRect = PrnGetPrintableRect(dc);
    Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &setup.PrintingOffset);
    PrnDeleteDocDC(engine);
}

// The margins stay, and the text area takes up a change of paper. Everything is still in the old resolution.
bool FitTextAreaToPaper(EngineRecord& engine, const PageSetup& old, const PageSetup& setup) {
    const auto hasPaper = [](const PageSetup& of) {
        return of.PhysPageSize.cx > 0 && of.PhysPageSize.cy > 0;
    };
    if (!hasPaper(old) || !hasPaper(setup)) return false;
    SIZE oldPaper = old.PhysPageSize;
    const bool turned = old.Landscape != setup.Landscape;
    if (turned) {
        std::swap(engine.DevTextWidth, engine.DevTextHeight);
        std::swap(engine.TextWidth, engine.TextHeight);
        std::swap(oldPaper.cx, oldPaper.cy);
    }
    const int wider = std::int64_t{setup.PhysPageSize.cx} * old.DpiX / setup.DpiX - oldPaper.cx;
    const int taller = std::int64_t{setup.PhysPageSize.cy} * old.DpiY / setup.DpiY - oldPaper.cy;
    if (wider == 0 && taller == 0) return turned;

    engine.DevTextWidth = std::max(engine.DevTextWidth + wider, 1);
    engine.DevTextHeight = std::max(engine.DevTextHeight + taller, 1);
    engine.TextWidth = ConvertLength(engine.DevTextWidth, engine.UnitsPerInch, old.DpiX);
    engine.TextHeight = ConvertLength(engine.DevTextHeight, engine.UnitsPerInch, old.DpiY);
    return true;
}

bool ScaleDiffers(const EngineRecord& engine) {
    const PageSetup& setup = PrnGetSetup(engine);
    return engine.Page.LayoutScaleX != setup.ScaleX || engine.Page.LayoutScaleY != setup.ScaleY;
}

struct PrinterSelection {
    bool HasPrinter = false;
    bool Changed = false;
};

// A caller's printer that cannot be had changes nothing; for the host's the screen stands in.
PrinterSelection PrnSelectPrinter(EngineRecord& engine, const std::optional<PrinterNames>& names,
                                  GlobalBlock devMode, PrinterSource source) {
    const PageSetup old = PrnGetSetup(engine);
    const bool isDefault = source == PrinterSource::HostDefault;
    PageSetup setup{.Names = names.value_or(PrinterNames{}), .IsDefaultPrinter = isDefault};
    setup.HasPrinter = names.has_value();
    setup.DevMode = devMode.Get();
    setup.Landscape = DevModeIsLandscape(devMode ? devMode.Get() : PrnGetDriverDevMode(setup.Names).Get());
    PrnDeleteDCs(engine);
    PrnSetSetup(engine, setup);

    const HDC ic = PrnObtainIC(engine);
    if (!ic && !isDefault) {
        PrnSetSetup(engine, old);
        return {};
    }
    const WindowDC screen(engine.Window);
    setup.HasPrinter = ic != nullptr;
    MeasureResolution(setup, ic ? ic : screen, screen);
    if (ic) MeasurePaper(engine, setup, ic);
    PrnSetSetup(engine, setup);
    devMode.Release();
    if (old.DevMode) GlobalFree(old.DevMode);

    const bool otherPaper = FitTextAreaToPaper(engine, old, setup);
    const bool otherPrinter =
        old.Names.Device != setup.Names.Device || old.Names.Driver != setup.Names.Driver;
    return {setup.HasPrinter, otherPaper || otherPrinter || ScaleDiffers(engine)};
}

void PrnBroadcastChange(const EngineRecord& engine) {
    const LONG module = GetWindowLongA(engine.Window, GWL_HINSTANCE);
    for (const HWND window : std::vector(EngineWindowList())) {
        if (IsWindow(window) && GetWindowLongA(window, GWL_HINSTANCE) == module)
            Send(window, SBM_APPLYPRINTER);
    }
}

void RescalePage(EngineRecord& engine) {
    engine.DevDefaultTab = std::max(DocToDeviceX(engine, engine.DefaultTab), 1);
    engine.DevTextWidth = DocToDeviceX(engine, engine.TextWidth);
    engine.DevLeftMargin = DocToDeviceX(engine, engine.LeftMargin);
    engine.DevTextHeight = DocToDeviceY(engine, engine.TextHeight);
    engine.DevTopMargin = DocToDeviceY(engine, engine.TopMargin);
}

void KeepMarginsPrintable(EngineRecord& engine) {
    const POINT offset = PrnGetSetup(engine).PrintingOffset;
    if (offset.x > engine.DevLeftMargin) {
        engine.DevLeftMargin = offset.x;
        engine.LeftMargin = DeviceToDocX(engine, offset.x);
    }
    if (offset.y > engine.DevTopMargin) {
        engine.DevTopMargin = offset.y;
        engine.TopMargin = DeviceToDocY(engine, offset.y);
    }
}

void RescaleLine(EngineRecord& engine, const LineRecord& line, int oldScale) {
    for (const PlacedRun& run : RunsOf(engine, line)) {
        if (!run.IsField()) continue;
        const HeapLock<FieldObject> field(*engine.Heap, run.Object);
        field->Width =
            Saturate<std::uint16_t>(ConvertLength(field->Width, PrnGetSetup(engine).ScaleX, oldScale));
    }
    if (!line.Has(LineHasTabList) || !line.TabList) return;
    const HeapLock<TabList> list(*engine.Heap, line.TabList);
    for (TabItem& item : list->Items()) item.Position = DocToDeviceX(engine, item.DocPosition);
}

void PrnRefitForPrinter(EngineRecord& engine) {
    const int oldScale = std::exchange(engine.Page.LayoutScaleX, PrnGetSetup(engine).ScaleX);
    engine.Page.LayoutScaleY = PrnGetSetup(engine).ScaleY;
    StatusProgress progress(engine, IDS_ADJUSTING);
    for (const PlacedLine& line : LinesOf(engine)) {
        if (engine.Destroyed) break;
        RescaleLine(engine, line, oldScale);
        progress.Advance(line.Number, engine.LineCount);
    }
}

} // namespace

bool PrnSelectHostPrinter(EngineRecord& engine) {
    const PrinterSelection selection =
        PrnSelectPrinter(engine, HostPrinterNames(), {}, PrinterSource::HostDefault);
    if (!selection.HasPrinter) WndNotifyParent(engine, SBN_PRINTERSETUPFAILED);
    return selection.Changed;
}

bool PrnSetPrinter(EngineRecord& engine, const PrinterPair* printer) {
    PrinterSelection selection;
    if (printer) {
        const std::optional<PrinterNames> names = ReadNames(printer->Names);
        GlobalBlock devMode = DevModeCopy(printer->DevMode);
        if (!names || (printer->DevMode && !devMode)) return false;
        selection = PrnSelectPrinter(engine, names, std::move(devMode), PrinterSource::Caller);
        if (!selection.HasPrinter) return false;
    } else {
        selection.Changed = PrnSelectHostPrinter(engine);
    }
    if (selection.Changed) PrnBroadcastChange(engine);
    return true;
}

PrinterPair PrnGetSettings(const EngineRecord& engine) {
    const PageSetup& setup = PrnGetSetup(engine);
    DeviceNamesBlock block{.IsDefault = setup.IsDefaultPrinter};
    std::size_t used = 0;
    const auto add = [&](const std::string& name) -> std::uint16_t {
        name.copy(block.Names + used, name.size());
        return offsetof(DeviceNamesBlock, Names) + std::exchange(used, used + name.size() + 1);
    };
    block.DriverOffset = add(setup.Names.Driver);
    block.DeviceOffset = add(setup.Names.Device);
    block.PortOffset = add(setup.Names.Port);
    return {GlobalFromBytes(std::as_bytes(std::span(&block, 1))).Release(),
            DevModeCopy(setup.DevMode).Release()};
}

void PrnApplyToDocument(EngineRecord& engine) {
    if (engine.LineCount == 0) return;
    const bool rescale = ScaleDiffers(engine);
    if (rescale) RescalePage(engine);
    FontRemeasureAll(engine);
    KeepMarginsPrintable(engine);
    WndSettleTextArea(engine);
    if (rescale) PrnRefitForPrinter(engine);
    if (engine.Destroyed) return;

    // The new printer may have other faces.
    LineCalcAllHeights(engine);
    CaretUpdateX(engine);
    PaginateInvalidateFrom(engine, 0);
    WndNotifyParent(engine, SBN_FONTFACECHANGE);
    if (engine.ViewFlags.WordWrap && !engine.Destroyed) LayoutReformatAll(engine);
    if (engine.Destroyed) return;
    WndNotifyParaFormat(engine);
    WndRepaint(engine);
    PreviewRelayout(engine);
}

} // namespace qvrtc
