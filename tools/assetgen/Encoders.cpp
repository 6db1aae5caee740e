/*
 * Encodes pixels and samples as whole files held in a string, ready to be written in one go.
 * stb_image_write does the PNG work and returns its bytes through a callback, while the WAV header
 * is built by hand, low byte first on any host.
 */
#include "tools/assetgen/Encoders.h"

// Static so that another stb_image_write user in the program cannot clash with ours.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace assetgen {

namespace {

void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

void PutLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

}  // namespace

std::string EncodePng(const Image& img) {
    std::string out;
    // Rows are packed, so the stride is width * 4. A failed encode never calls Append and leaves
    // the string empty.
    stbi_write_png_to_func(Append, &out, img.width(), img.height(), 4, img.pixels().data(), img.width() * 4);
    return out;
}

std::string EncodeWav(std::span<const std::int16_t> samples, int sampleRate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts what follows this field: the 44-byte header less 8, plus the data, so 100 samples
    // give 236.
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, static_cast<std::uint32_t>(sampleRate), 4);
    PutLe(out, static_cast<std::uint32_t>(sampleRate * 2), 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : samples) PutLe(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

}  // namespace assetgen
