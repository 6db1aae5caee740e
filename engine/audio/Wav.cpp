/*
 * Turns the bytes of a WAV file into 16-bit interleaved samples. ParseWav walks the chunks, noting
 * the format fields and where the sound data lies, then checks them and converts the data. The
 * clip is written only after the last check, so a refused file leaves it untouched.
 */
#include "engine/audio/Wav.h"

#include "engine/audio/AudioClip.h"

#include <cstring>
#include <vector>

namespace engine {

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

bool ParseWav(std::span<const std::uint8_t> bytes, AudioClip& clip) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;

    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        std::uint32_t size = Le32(chunk + 4);
        std::size_t bodyEnd = pos + 8 + static_cast<std::size_t>(size);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at chunk offset 23, so 8 header bytes and a 16-byte body
            // cover them.
            if (size < 16 || bodyEnd > bytes.size()) return false;
            format = Le16(chunk + 8);
            channels = Le16(chunk + 10);
            rate = Le32(chunk + 12);
            bits = Le16(chunk + 22);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk longer than the file is a cut-short download or copy: refuse it.
            if (bodyEnd > bytes.size()) return false;
            data = chunk + 8;
            dataSize = size;
            // The walk ends at the first data chunk, so a format chunk that comes after it is not
            // seen and the file is refused.
            break;
        }
        // Chunks are padded to an even size.
        pos = bodyEnd + (size & 1u);
    }
    if (!haveFormat || !data) return false;
    if (format != kFormatPcm && format != kFormatExtensible) return false;
    if (channels == 0 || channels > 8 || rate == 0 || rate > 384000) return false;
    if (bits != 8 && bits != 16) return false;

    const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes a frame,
    // give 2 frames.
    const std::size_t frames = dataSize / frameBytes;
    std::vector<std::int16_t> samples(frames * channels);
    if (bits == 16) {
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(Le16(data + 2 * i));
    } else {
        // 8-bit samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0 and
        // 255 becomes 32512.
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((int(data[i]) - 128) << 8);
    }
    clip.samples = std::move(samples);
    clip.sampleRate = static_cast<int>(rate);
    clip.channels = channels;
    clip.length = static_cast<float>(static_cast<double>(frames) / static_cast<double>(rate));
    return true;
}

}  // namespace engine
