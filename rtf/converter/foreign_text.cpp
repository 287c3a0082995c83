#include "rtf/converter/foreign_text.h"

#include <vector>

namespace qvrtc {

std::optional<UINT> RtfCodePageOfCharSet(std::int32_t charSet) {
    if (charSet == DEFAULT_CHARSET) return std::nullopt;
    if (charSet == SYMBOL_CHARSET) return CP_SYMBOL;
    if (charSet < 0 || charSet > 0xFF) return std::nullopt;
    CHARSETINFO info{};
    const auto key =
        reinterpret_cast<DWORD*>(static_cast<std::uintptr_t>(charSet)); // a number, not an address
    if (!TranslateCharsetInfo(key, &info, TCI_SRCCHARSET) || !RtfKnowsCodePage(info.ciACP))
        return std::nullopt;
    return info.ciACP;
}

bool RtfKnowsCodePage(UINT codePage) {
    return codePage != 0 && IsValidCodePage(codePage);
}

std::optional<std::string> RtfCharFromUnicode(std::int32_t number) {
    const auto character = static_cast<wchar_t>(number); // \u writes those above 32767 as negative
    if (character < L' ') return std::nullopt;
    char bytes[8];
    BOOL lacked = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &character, 1, bytes, sizeof bytes,
                                           nullptr, &lacked);
    if (length <= 0 || lacked) return std::nullopt;
    return std::string(bytes, length);
}

const CodePage& RtfTextDecoder::LeadBytes(UINT codePage) {
    if (codePage != codePage_) leadBytes_ = codePage ? ReadCodePage(codePage) : kAnsiCodePage;
    codePage_ = codePage;
    return leadBytes_;
}

std::string RtfTextDecoder::Decode(std::string_view text, UINT codePage) {
    if (text.empty()) return {};
    std::vector<wchar_t> wide(text.size());
    const int chars = MultiByteToWideChar(codePage, 0, text.data(), text.size(), wide.data(), wide.size());
    if (chars <= 0) return std::string(text);
    std::string result(chars * 2, '\0');
    const int bytes =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), chars, result.data(), result.size(), nullptr, nullptr);
    result.resize(std::max(bytes, 0));
    return result;
}

} // namespace qvrtc
