// What the control takes from the host's virtual machine, module ROZA80. All of it is imported by ordinal.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace qvrtc {

// Records of the host that the control only passes back.
struct VmContext;
struct VmObject;
struct VmPool;
struct VmTokenizer;
struct VmVariable;

enum class VmType : std::uint16_t {
    Int = 1,
    Long = 2,
    String = 6,
    Boolean = 7,
    Alignment = 0x4000,
    Band = 0x4003,
    Spacing = 0x404D,
};

// VmValue::Flags: one of the three storage classes, plus the two marks.
inline constexpr std::uint16_t kVmShortValue = 0x0500;
inline constexpr std::uint16_t kVmStringValue = 0x0D00;
inline constexpr std::uint16_t kVmLongValue = 0x1D00;
inline constexpr std::uint16_t kVmNull = 0x0001;
inline constexpr std::uint16_t kVmEnumerated = 0x0002;

inline constexpr int kVmErrorRestricted = 0x5059; // text: the name of the refused method
inline constexpr std::size_t kVmPrinterBufferSize = 512;

#pragma pack(push, 1)

struct VmRuntime {
    std::uint8_t Reserved1[0x11E];
    VmPool* ResultPool; // result strings are allocated here
    std::uint8_t Reserved2[0xB2];
    BOOL RestrictedMode; // scripts may not touch files
};
static_assert(offsetof(VmRuntime, RestrictedMode) == 0x1D4);

// The first argument of every exported method and property.
struct VmCallFrame {
    std::uint32_t Reserved1;
    VmRuntime* Runtime;
    std::uint32_t Reserved2[2];
    VmContext* Context; // argument strings are freed, and result strings allocated, in this context
};
static_assert(offsetof(VmCallFrame, Context) == 0x10);

struct VmValue {
    std::uint32_t Payload; // a long or a string's address; every other type uses the low 16 bits
    std::uint16_t Flags;
    VmType Type;
};
static_assert(sizeof(VmValue) == 8);

// An argument passed by reference.
struct VmReference {
    VmVariable* Variable;
};

// A pool block. Whoever lowers References to 0 frees it with VmFree.
struct VmToken {
    std::int32_t References;
    char Text[1]; // runs on to its terminator
};

#pragma pack(pop)

enum class VmTokenKind : int {
    Character = 1,
    Number = 3,
    End = 11,
};

// An exported method or property. It returns 1 and hands its real result to VmSetResult.
using VmMethod = int(WINAPI*)(VmCallFrame* frame, int argumentCount);

extern "C" {

// The call in progress. Each VmGetArg function reads the next argument.
void WINAPI VmGetThisObject(VmRuntime* runtime, VmObject** object, BOOL* isNull);
HWND WINAPI VmGetObjectWindow(VmRuntime* runtime, VmObject* object, int reserved); // null while it has none
HWND WINAPI VmResolveObjectWindow(VmCallFrame* frame, VmObject* object); // its second window, if it has two
char* WINAPI VmGetArgString(VmRuntime* runtime, BOOL* isNull);           // a copy, to be freed with VmFree
SHORT WINAPI VmGetArgBoolean(VmRuntime* runtime, BOOL* isNull);          // also reads enumerated values
SHORT WINAPI VmGetArgInt(VmRuntime* runtime, BOOL* isNull);
LONG WINAPI VmGetArgLong(VmRuntime* runtime, BOOL* isNull);
VmReference* WINAPI VmGetArgRef(VmRuntime* runtime, BOOL* isNull);
void WINAPI VmGetArgObject(VmRuntime* runtime, VmObject** object, BOOL* isNull);
void WINAPI VmSetResult(VmRuntime* runtime, const VmValue* value);
void WINAPI VmSetRef(VmRuntime* runtime, VmVariable* variable, LONG value, BOOL isNull);
void WINAPI VmSetFieldInt(VmRuntime* runtime, VmObject* object, int field, SHORT value);
void WINAPI VmSetFieldLong(VmRuntime* runtime, VmObject* object, int field, LONG value);
void WINAPI VmSetFieldString(VmRuntime* runtime, VmObject* object, int field, const char* value);
void WINAPI VmRaiseError(VmRuntime* runtime, int code, const char* text);

// Memory. Blocks come zero-filled, or null when memory has run out; freeing a pool frees all its blocks.
VmContext* WINAPI VmGetContext(int reserved);
void WINAPI VmReleaseContext(VmContext* context);
VmPool* WINAPI VmCreatePool(VmContext* context);
void WINAPI VmFreePool(VmContext* context, VmPool* pool);
void* WINAPI VmAlloc(VmContext* context, std::size_t size, VmPool* pool);
void* WINAPI VmRealloc(VmContext* context, void* block, std::size_t size, VmPool* pool);
char* WINAPI VmStrDup(VmContext* context, const char* text, VmPool* pool);
void WINAPI VmFree(VmContext* context, void* block);

// As OpenFile, with names of any length: HFILE_ERROR and info->nErrCode on failure. OF_PARSE, OF_EXIST and
// OF_DELETE succeed with a value that is not negative and is no handle.
HFILE WINAPI VmOpenFile(const char* name, OFSTRUCT* info, UINT style);

// Fonts, to be deleted with DeleteObject.
HFONT WINAPI VmCreateFont(const LOGFONTA* font);
HFONT WINAPI VmCreateFontDirect(int height, int width, int escapement, int orientation, int weight,
                                DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                                DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
                                const char* face);

// Points the three names into the buffer, which holds kVmPrinterBufferSize bytes. False without a printer.
BOOL WINAPI VmGetDefaultPrinter(char** driver, char** device, char** port, char* buffer);

// Text that enters the document is converted with (0, 1), text that leaves it with (1, 0).
int WINAPI VmConvertTextLength(const char* text, int length, int from, int to);
int WINAPI VmConvertText(const char* text, int length, char* buffer, int bufferSize, int from, int to);

// Dialogs. VmDialogInit is called at WM_INITDIALOG.
INT_PTR WINAPI VmDialogBox(HINSTANCE instance, int templateId, HWND parent, DLGPROC procedure,
                           LPARAM parameter);
void WINAPI VmDialogInit(HWND dialog);
BOOL WINAPI VmFileDialog(void* openFileName); // an OPENFILENAMEA; true when a file was chosen

BOOL WINAPI VmModuleAvailable(const char* fileName);

// A scanner that skips blanks. VmTokenizerNext answers null when the next token is not of that kind.
VmTokenizer* WINAPI VmTokenizerCreate(VmContext* context, const char* text, VmPool* pool);
BOOL WINAPI VmTokenizerTest(VmTokenizer* scanner, VmTokenKind kind);
VmToken* WINAPI VmTokenizerNext(VmTokenizer* scanner, VmTokenKind kind);
void WINAPI VmTokenizerUnget(VmTokenizer* scanner, VmToken* token, BOOL release);
void WINAPI VmTokenizerDestroy(VmTokenizer* scanner);

} // extern "C"

} // namespace qvrtc
