/*
 * Maps font character sets to code pages and moves text between code pages, with UTF-16 as the
 * step between. The functions that return an optional refuse whatever they cannot convert exactly,
 * so that the caller can choose another way, whereas Decode accepts substitutes and always yields
 * a string.
 */
#include "rtf/converter/foreign_text.h"

#include "support/log_font.h"

#include <algorithm>
#include <vector>

namespace qvrtc {
namespace {

struct Script {
    UINT CodePage;
    std::int32_t CharSet;
};

// Central European, Cyrillic, Greek, Turkish and Baltic.
constexpr Script kScripts[] = {
    {1250, EASTEUROPE_CHARSET}, {1251, RUSSIAN_CHARSET}, {1253, GREEK_CHARSET},
    {1254, TURKISH_CHARSET},    {1257, BALTIC_CHARSET},
};

bool IsAscii(std::string_view text) {
    // Without the cast a signed char of 0xE9 would be -23 and pass for ASCII.
    return std::ranges::all_of(text, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

} // namespace

std::optional<UINT> RtfCodePageOfCharSet(std::int32_t charSet) {
    if (charSet == DEFAULT_CHARSET) return std::nullopt;
    if (charSet == SYMBOL_CHARSET) return CP_SYMBOL;
    if (charSet < 0 || charSet > 0xFF) return std::nullopt;
    CHARSETINFO info{};
    // TCI_SRCCHARSET takes the number itself in the pointer argument: 204, RUSSIAN_CHARSET, gives
    // code page 1251.
    const auto key =
        reinterpret_cast<DWORD*>(static_cast<std::uintptr_t>(charSet)); // a number, not an address
    if (!TranslateCharsetInfo(key, &info, TCI_SRCCHARSET) || !RtfKnowsCodePage(info.ciACP))
        return std::nullopt;
    return info.ciACP;
}

bool RtfKnowsCodePage(UINT codePage) {
    // The conversion calls read 0 as CP_ACP, so it cannot stand for a code page of its own.
    return codePage != 0 && IsValidCodePage(codePage);
}

std::optional<std::string> RtfCharFromUnicode(std::int32_t number, UINT codePage) {
    // The cast keeps the low 16 bits: -3913 becomes 65536 - 3913 = 61623, or 0xF0B7.
    const auto character = static_cast<wchar_t>(number); // \u writes those above 32767 as negative
    if (character < L' ') return std::nullopt;
    char bytes[8];
    BOOL lacked = FALSE;
    const int length = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, &character, 1, bytes, sizeof bytes,
                                           nullptr, &lacked);
    if (length <= 0 || lacked) return std::nullopt;
    return std::string(bytes, length);
}

std::optional<RtfScriptChar> RtfCharInScript(std::int32_t number) {
    if (auto character = RtfCharFromUnicode(number))
        return RtfScriptChar{GetACP(), ProcessCharSet(), *std::move(character)};
    // The table's order decides between scripts that share a character. With 1252 as the process's
    // code page, 1046 (U+0416) is missing there and in 1250, so 1251 supplies it as the byte 0xC6.
    for (const auto [codePage, charSet] : kScripts)
        if (auto character = RtfCharFromUnicode(number, codePage))
            return RtfScriptChar{codePage, charSet, *std::move(character)};
    return std::nullopt;
}

std::optional<std::string> RtfRecode(std::string_view text, UINT from, UINT to) {
    // This also takes care of empty text, for which MultiByteToWideChar would fail.
    if (from == to || IsAscii(text)) return std::string(text); // the same in every code page that we meet
    std::vector<wchar_t> wide(text.size());
    const int chars =
        MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), text.size(), wide.data(), wide.size());
    if (chars <= 0) return std::nullopt;
    std::string result(chars * 2, '\0');
    BOOL lacked = FALSE;
    const int bytes = WideCharToMultiByte(to, WC_NO_BEST_FIT_CHARS, wide.data(), chars, result.data(),
                                          result.size(), nullptr, &lacked);
    if (bytes <= 0 || lacked) return std::nullopt;
    result.resize(bytes);
    return result;
}

const CodePage& RtfTextDecoder::LeadBytes(UINT codePage) {
    // Both members start out as the process's, so asking for 0 first reads nothing. The reference
    // returned is to the member, whose contents change with the next different code page.
    if (codePage != codePage_) leadBytes_ = codePage ? ReadCodePage(codePage) : kAnsiCodePage;
    codePage_ = codePage;
    return leadBytes_;
}

std::string RtfTextDecoder::Decode(std::string_view text, UINT codePage) {
    if (text.empty()) return {};
    std::vector<wchar_t> wide(text.size());
    const int chars = MultiByteToWideChar(codePage, 0, text.data(), text.size(), wide.data(), wide.size());
    // When nothing can be converted, the bytes are passed on as they came.
    if (chars <= 0) return std::string(text);
    std::string result(chars * 2, '\0');
    const int bytes =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), chars, result.data(), result.size(), nullptr, nullptr);
    // A failure in this second step leaves an empty string.
    result.resize(std::max(bytes, 0));
    return result;
}

} // namespace qvrtc
