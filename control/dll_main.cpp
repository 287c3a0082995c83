#include "control/module.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) qvrtc::ModuleStart(instance);
    if (reason == DLL_PROCESS_DETACH) qvrtc::ModuleStop();
    return TRUE;
}

// The host's loader looks for this exit procedure, though it has nothing to do.
extern "C" void WINAPI WEP(int) {}
