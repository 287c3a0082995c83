/*
 * Ties a record to its window and counts the shares in it. AttachRecord builds the record inside a
 * pool of its own and leaves one share with the window and one with the caller; RTC_GetRecord
 * finds it by handle and adds a share. RTC_RemoveRecordProp gives back the window's share, and
 * whichever share goes last takes the record and then the pool with it.
 */
#include "control/control_record.h"

#include "support/global_memory.h"

#include <new>

namespace qvrtc {
namespace {

constexpr char kRecordProperty[] = "RTC";

// Asking Windows for a property is slow beside the notifications that a long operation sends in a row.
ControlRecord* lastFound = nullptr;

ControlRef Share(ControlRecord* control) {
    if (control) ++control->references;
    return ControlRef(control);
}

void ReleasePool(VmContext* context, VmPool* pool) {
    if (pool) VmFreePool(context, pool);
    if (context) VmReleaseContext(context);
}

} // namespace

void ReleaseControl::operator()(ControlRecord* control) const {
    if (--control->references > 0) return;
    // Copied out first, because the record lies in the very pool that is about to be freed.
    VmContext* const context = control->vmContext;
    VmPool* const pool = control->vmPool;
    control->~ControlRecord();
    ReleasePool(context, pool);
}

ControlRef RTC_GetRecord(HWND window) {
    if (!lastFound || lastFound->hwndControl != window)
        lastFound = static_cast<ControlRecord*>(GetRecordProp(window, kRecordProperty));
    return Share(lastFound);
}

ControlRef AttachRecord(HWND window) {
    VmContext* const context = VmGetContext(0);
    VmPool* const pool = context ? VmCreatePool(context) : nullptr;
    void* const block = pool ? VmAlloc(context, sizeof(ControlRecord), pool) : nullptr;
    if (!block) {
        ReleasePool(context, pool);
        return nullptr;
    }
    ControlRef control = Share(new (block) ControlRecord);
    control->vmContext = context;
    control->vmPool = pool;
    // On failure the return drops the only share, which frees the record and its pool.
    if (!RTC_SetRecordProp(window, kRecordProperty, control.get())) return nullptr;
    control->hwndControl = window;
    ++control->references; // the window's share
    return control;
}

void RTC_RemoveRecordProp(ControlRecord& control) {
    // The cache holds no share, so it must not outlive the window's.
    lastFound = nullptr;
    // The handle becomes null here, so those who still hold a share see IsAlive turn false.
    FreeRecordProp(std::exchange(control.hwndControl, nullptr), kRecordProperty);
    ReleaseControl()(&control);
}

bool RTC_SetRecordProp(HWND window, const char* property, void* address) {
    GlobalBlock block = GlobalFromBytes(std::as_bytes(std::span(&address, 1)));
    if (!block || !SetPropA(window, property, block.Get())) return false;
    // From here on the property owns the block, and FreeRecordProp frees it.
    block.Release();
    return true;
}

void* GetRecordProp(HWND window, const char* property) {
    const GlobalView<void*> address(GetPropA(window, property));
    return address ? *address : nullptr;
}

void FreeRecordProp(HWND window, const char* property) {
    const GlobalBlock block(RemovePropA(window, property));
}

char* PoolText(const ControlRecord& control, std::string_view text) {
    auto* copy = static_cast<char*>(VmAlloc(control.vmContext, text.size() + 1, control.vmPool));
    if (copy) text.copy(copy, text.size());
    return copy;
}

bool ReplacePoolText(const ControlRecord& control, const char*& slot, const char* text) {
    // The copy is made before the old text is freed, so the text may be the slot's own, and a
    // failed copy leaves the slot untouched.
    const char* copy = text ? VmStrDup(control.vmContext, text, control.vmPool) : nullptr;
    if (text && !copy) return false;
    if (slot) VmFree(control.vmContext, const_cast<char*>(slot));
    slot = copy;
    return true;
}

} // namespace qvrtc
