/*
 * Turns bytes into Base64 text and back through OpenSSL's block calls, adding the checks and
 * length corrections those calls leave to the caller. Encoding appends chunk by chunk; decoding
 * strips white space, checks length and characters, decodes, then cuts off the bytes the fill
 * stood for.
 */
#include "engine/io/Base64.h"

#include <openssl/evp.h>

#include <climits>

namespace engine {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    if (bytes.empty()) return {};
    std::string out;
    // EVP_EncodeBlock takes an int length; encode in chunks of whole 3-byte groups.
    constexpr size_t kChunk = 3 * 1024 * 1024;
    out.reserve((bytes.size() + 2) / 3 * 4 + 1);
    while (!bytes.empty()) {
        size_t n = bytes.size() < kChunk ? bytes.size() : kChunk;
        size_t start = out.size();
        // The extra byte is for the NUL that EVP_EncodeBlock writes at the end; the second resize
        // drops it. For n = 4 there is room for 9 and 8 are kept.
        out.resize(start + (n + 2) / 3 * 4 + 1);
        int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + start),
                                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(n));
        out.resize(start + static_cast<size_t>(written));
        bytes.remove_prefix(n);
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (!IsSpace(c)) clean.push_back(c);
    }
    if (clean.empty()) return std::string();
    if (clean.size() % 4 != 0 || clean.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;

    size_t fill = 0;
    // "TQ==" has a fill of 2: its four characters decode to 3 bytes, of which 1 is kept.
    if (clean.back() == '=') fill = clean[clean.size() - 2] == '=' ? 2 : 1;
    // Only the trailing fill is exempt, so an earlier '=', as in "A=BC", is refused.
    for (size_t i = 0; i < clean.size() - fill; ++i) {
        if (!IsAlphabet(clean[i])) return std::nullopt;
    }

    std::string out(clean.size() / 4 * 3, '\0');
    int decoded = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (decoded < 0 || static_cast<size_t>(decoded) != out.size()) return std::nullopt;
    // EVP_DecodeBlock counts the fill as zero bytes.
    out.resize(out.size() - fill);
    return out;
}

}  // namespace engine
