#include "qvrtc/host_vm.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace qvrtc {

struct VmTokenizer {
    VmContext* Context;
    VmPool* Pool;
    const char* Next;
};

namespace {

// The length of the token of that kind at the scanner's position, 0 when there is none.
std::size_t PeekToken(VmTokenizer& scanner, VmTokenKind kind) {
    scanner.Next += std::strspn(scanner.Next, " \t");
    if (kind == VmTokenKind::Number) return std::strspn(scanner.Next, "0123456789");
    return kind == VmTokenKind::Character && *scanner.Next ? 1 : 0;
}

} // namespace

// Scripts and documents share the ANSI code page here, so conversion is a copy.
int WINAPI VmConvertTextLength(const char*, int length, int, int) {
    return length;
}

int WINAPI VmConvertText(const char* text, int length, char* buffer, int bufferSize, int, int) {
    const int copied = std::max(0, std::min(length, bufferSize));
    std::copy_n(text, copied, buffer);
    if (copied < bufferSize) buffer[copied] = '\0';
    return copied;
}

// The scanner reads the caller's text in place.
VmTokenizer* WINAPI VmTokenizerCreate(VmContext* context, const char* text, VmPool* pool) {
    void* block = VmAlloc(context, sizeof(VmTokenizer), pool);
    return block ? new (block) VmTokenizer{context, pool, text} : nullptr;
}

BOOL WINAPI VmTokenizerTest(VmTokenizer* scanner, VmTokenKind kind) {
    const std::size_t length = PeekToken(*scanner, kind);
    return kind == VmTokenKind::End ? *scanner->Next == '\0' : length != 0;
}

VmToken* WINAPI VmTokenizerNext(VmTokenizer* scanner, VmTokenKind kind) {
    const std::size_t length = PeekToken(*scanner, kind);
    if (length == 0) return nullptr;
    auto* block = static_cast<char*>(VmAlloc(scanner->Context, sizeof(VmToken) + length, scanner->Pool));
    if (!block) return nullptr;
    std::memcpy(block + offsetof(VmToken, Text), scanner->Next, length);
    scanner->Next += length;
    auto* token = reinterpret_cast<VmToken*>(block);
    token->References = 1;
    return token;
}

void WINAPI VmTokenizerUnget(VmTokenizer* scanner, VmToken* token, BOOL release) {
    scanner->Next -= lstrlenA(token->Text);
    if (release && --token->References == 0) VmFree(scanner->Context, token);
}

void WINAPI VmTokenizerDestroy(VmTokenizer* scanner) {
    if (scanner) VmFree(scanner->Context, scanner);
}

} // namespace qvrtc
