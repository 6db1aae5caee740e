/*
 * Both directions run through one OpenSSL helper: init picks AES-128-CBC and the direction, one
 * update feeds the whole input, and the final call writes or checks the padding. A failed step
 * returns nullopt, and the context is freed on every path.
 */
#include "engine/io/Aes128.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace engine {
namespace {

constexpr size_t kBlock = 16;

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

std::optional<std::string> Run(bool encrypt, std::string_view input, const AesKey128& key, const AesKey128& iv) {
    // The update call takes an int length and may add a block.
    if (input.size() > static_cast<size_t>(INT_MAX) - 2 * kBlock) return std::nullopt;
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // The spare block is for padding: 16 bytes of plain text encrypt to 32, as PKCS#7 adds a full
    // block when the length already fits.
    std::string out(input.size() + kBlock, '\0');
    int produced = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &produced,
                         reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int last = 0;
    if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + produced, &last) != 1) {
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(produced) + static_cast<size_t>(last));
    return out;
}

}  // namespace

std::optional<std::string> Aes128CbcEncrypt(std::string_view plain, const AesKey128& key, const AesKey128& iv) {
    return Run(true, plain, key, iv);
}

std::optional<std::string> Aes128CbcDecrypt(std::string_view cipher, const AesKey128& key, const AesKey128& iv) {
    // Encryption yields at least one block even for empty text, so an empty cipher text is refused
    // too.
    if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    return Run(false, cipher, key, iv);
}

}  // namespace engine
