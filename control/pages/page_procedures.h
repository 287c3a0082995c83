// The exported dialog procedures and update callbacks of the pages, and what their sheets ask of them.
#pragma once

#include "control/control_record.h"
#include "qvrtc/host_pages.h"

#include <windows.h>

namespace qvrtc {

extern "C" {
INT_PTR CALLBACK RTC_DlgGeneralProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK RTC_DlgPrintSpecProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK RTC_DlgIFProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK RTC_DlgComputeProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK RTC_DlgSelectedTextProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK RTC_DlgBitmapProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

void WINAPI RTC_GeneralUpdate(PropPageData* data);
void WINAPI RTC_PrintSpecUpdate(PropPageData* data);
void WINAPI RTC_IFUpdate(PropPageData* data);
void WINAPI RTC_ComputeUpdate(PropPageData* data);
void WINAPI RTC_SelectedTextUpdate(PropPageData* data);
void WINAPI RTC_BitmapUpdate(PropPageData* data);

// For the VM's two pages.
void WINAPI RTC_PropPtrUpdate(PointerPageData* page);
void WINAPI RTC_UtilPropFontUpdate(FontPageData* page);
}

// The RTCP_ id of the background colour that the Font page of that sheet edits.
UINT FontPageBackColor(const PropPageData& data);

// Fills the sheet's block with the print settings of the painter, the Gridsheet or the control.
void LoadPrintSettings(const ControlRecord& control, PropPageData& data);

} // namespace qvrtc
