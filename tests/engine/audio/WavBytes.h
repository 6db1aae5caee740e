/*
 * Assembles a complete little-endian RIFF/WAVE image in memory: the format fields, any extra
 * chunk, then a generated sample pattern, with sizes taken from the finished pieces.
 */
#pragma once

#include <cstdint>
#include <string>

// A WAV file built by hand, independent of the generator, so the reader is checked against
// the format rather than against our own writer.
inline void PutLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline std::string WavBytes(int rate, int channels, int bits, int frames, std::uint16_t format = 1,
                            const std::string& extraChunkBeforeData = {}) {
    std::string fmt;
    PutLe(fmt, format, 2);
    PutLe(fmt, static_cast<std::uint32_t>(channels), 2);
    PutLe(fmt, static_cast<std::uint32_t>(rate), 4);
    PutLe(fmt, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    PutLe(fmt, static_cast<std::uint32_t>(channels * bits / 8), 2);
    PutLe(fmt, static_cast<std::uint32_t>(bits), 2);
    std::string data;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            // Runs from -100 to 99 and differs between neighbouring channels: frame 3, channel 1
            // gives 122 - 100 = 22.
            int v = (f * 37 + c * 11) % 200 - 100;
            // 8-bit WAV samples are unsigned around 128, so -100 is stored as 28.
            if (bits == 8) PutLe(data, static_cast<std::uint32_t>(v + 128), 1);
            else PutLe(data, static_cast<std::uint32_t>(static_cast<std::uint16_t>(v * 100)), bits / 8);
        }
    std::string body = "WAVE";
    body += "fmt ";
    PutLe(body, static_cast<std::uint32_t>(fmt.size()), 4);
    body += fmt;
    // Goes in verbatim, so the caller must supply its id and size too.
    body += extraChunkBeforeData;
    body += "data";
    PutLe(body, static_cast<std::uint32_t>(data.size()), 4);
    body += data;
    std::string out = "RIFF";
    // The RIFF size leaves out its own eight-byte header.
    PutLe(out, static_cast<std::uint32_t>(body.size()), 4);
    return out + body;
}
