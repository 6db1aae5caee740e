#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Sprite;

// Turns a picture file into RGBA8 pixels, top row first; false when it does not decode. The
// backend in use supplies it (it must be safe to call from a worker thread).
using PictureDecoder = bool (*)(const std::string& file, int& width, int& height, std::vector<std::uint8_t>& rgba);

// Pictures by the path the game names them with ("SpriteData/Sprite_UI/Item"), loaded once from
// "<asset root>/<path>.png" and kept until exit. A path that names no readable picture gives
// nullptr; the miss is logged once and remembered, so asking again costs a lookup.
class SpriteCache {
public:
    static const Sprite* Load(std::string_view path);
    // Chosen by the backend before the first picture decodes; null (the default) is stb_image's.
    static void SetDecoder(PictureDecoder decoder);
    // Brings the files of pictures about to be loaded into the system's file cache on a worker,
    // in order, so their Load reads no disk on the game thread. Pictures held already are passed over.
    static void ReadHeadersAhead(const std::vector<std::string>& paths);
    // A picture made in code (tests, generated placeholders) under a path of its own.
    static const Sprite* Add(std::string_view path, int width, int height, std::vector<std::uint8_t> rgba);
    // The picture held under that path, without reading any file; nullptr when none is held.
    static const Sprite* Find(std::string_view path);
    // Decodes the picture on a worker thread, so no frame waits on a large picture's decode. The
    // pixels are taken over on the game thread by AdoptDecoded, or by the first pixels() call,
    // which waits for the worker if it is on that picture. The pixels are those a decode on first
    // use gives.
    static void DecodeAhead(const Sprite* sprite);
    // Takes over the pixels the worker has finished; `adopted` (if given) gets those pictures.
    static void AdoptDecoded(std::vector<const Sprite*>* adopted = nullptr);
    // Forgets every picture; pointers handed out before become invalid. For tests and language reloads.
    static void Clear();
    // Counts the Clear calls, so a holder of a picture made in code knows to make it again.
    static std::uint64_t Generation();
};

}  // namespace engine
