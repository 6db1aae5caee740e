#include "engine/render/SpriteCache.h"

#include "engine/io/Device.h"
#include "engine/io/FileReadAhead.h"
#include "engine/core/ForkSafeWorker.h"
#include "engine/render/RenderPrefetch.h"
#include "engine/render/Sprite.h"
#include "engine/render/StbPictures.h"

#include <atomic>
#include <cstdio>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace engine {

namespace {

struct Cache {
    // A null entry remembers a miss.
    std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites;
};

// Read by the decoding worker too.
std::atomic<PictureDecoder> theDecoder{&DecodePictureWithStb};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// "<asset root>/<path>.png", or empty for a path that leaves the asset folder.
std::filesystem::path PictureFile(const std::string& path) {
    std::string rel = path;
    if (rel.size() < 4 || rel.compare(rel.size() - 4, 4, ".png") != 0) rel += ".png";
    return Device::ResolveAssetPath(rel);
}

// Only the header: a PNG's size sits in its first chunk, so loading thousands of frames at
// start-up costs a small read each; the pixels come when something draws the picture.
std::unique_ptr<Sprite> ReadPngHeader(const std::string& path, const std::string& file) {
    // A bare read of the 24 bytes: the loader reads thousands of headers in one frame, and a
    // buffered stream would stat the file and read a whole block for each.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    unsigned char h[24];
    const ssize_t got = ::read(fd, h, sizeof h);
    ::close(fd);
    const std::size_t n = got > 0 ? static_cast<std::size_t>(got) : 0;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < sizeof h || std::memcmp(h, kSignature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return nullptr;
    auto be32 = [](const unsigned char* p) {
        return static_cast<int>((static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
                                (static_cast<std::uint32_t>(p[2]) << 8) | p[3]);
    };
    int w = be32(h + 16), hgt = be32(h + 20);
    if (w <= 0 || hgt <= 0) return nullptr;
    auto s = std::make_unique<Sprite>();
    s->path = path;
    s->width = w;
    s->height = hgt;
    s->sourceFile = file;
    s->decoded = false;
    return s;
}

// RGBA8 pixels of the file, or nothing when it does not decode to the size its header gave.
// Touches no sprite, so the worker can run it.
std::vector<std::uint8_t> DecodeFile(const std::string& file, int width, int height, const std::string& path) {
    std::vector<std::uint8_t> out;
    const PictureDecoder decode = theDecoder.load(std::memory_order_acquire);
    int w = 0, h = 0;
    if (!decode(file, w, h, out)) {
        std::fprintf(stderr, "sprite does not decode: %s\n", path.c_str());
        out.clear();
        return out;
    }
    // A file replaced after start-up with other dimensions would overrun: take only a match.
    if (w != width || h != height || out.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u) out.clear();
    return out;
}

// One worker thread that decodes queued pictures in order. It only ever uses a sprite's address
// as a key; the game thread moves the pixels into the sprite.
class Decoder : public ParkingWorker {
public:
    ~Decoder() {
        StopAndJoin([this] { todo_.clear(); });
    }

    void Queue(const Sprite* s) {
        std::lock_guard lock(mutex_);
        if (!thread_) thread_ = new std::thread([this] { Run(); });
        todo_.push_back({s, s->sourceFile, s->path, s->width, s->height, {}});
        wake_.notify_all();
    }

    // The pixels of `s` when the worker has them or is at them (then it waits); false when the
    // picture was still waiting in the queue (it is dropped from it) or was never queued.
    bool Take(const Sprite* s, std::vector<std::uint8_t>& out) {
        std::unique_lock lock(mutex_);
        for (auto it = todo_.begin(); it != todo_.end(); ++it) {
            if (it->sprite != s) continue;
            todo_.erase(it);
            return false;
        }
        done_.wait(lock, [this, s] { return busy_ != s; });
        for (auto it = finished_.begin(); it != finished_.end(); ++it) {
            if (it->sprite != s) continue;
            out = std::move(it->rgba);
            finished_.erase(it);
            return true;
        }
        return false;
    }

    template <typename F>
    void TakeFinished(F&& each) {
        std::vector<Job> finished;
        {
            std::lock_guard lock(mutex_);
            finished.swap(finished_);
        }
        for (Job& job : finished) each(job.sprite, job.rgba);
    }

    static Decoder* StartInChild(const Decoder&) { return new Decoder; }

    // Drops every queued and finished picture, after the one in hand.
    void Forget() {
        std::unique_lock lock(mutex_);
        todo_.clear();
        done_.wait(lock, [this] { return busy_ == nullptr; });
        finished_.clear();
    }

private:
    struct Job {
        const Sprite* sprite;
        std::string file, path;
        int width, height;
        std::vector<std::uint8_t> rgba;
    };

    void Run() {
        std::unique_lock lock(mutex_);
        while (ParkUntilWork(lock, [this] { return !todo_.empty(); })) {
            Job job = std::move(todo_.front());
            todo_.pop_front();
            busy_ = job.sprite;
            lock.unlock();
            job.rgba = DecodeFile(job.file, job.width, job.height, job.path);
            lock.lock();
            finished_.push_back(std::move(job));
            busy_ = nullptr;
            done_.notify_all();
        }
    }

    std::deque<Job> todo_;
    std::vector<Job> finished_;
    const Sprite* busy_ = nullptr;
};

// In a forked child the pictures queued before the fork decode on first use.
Decoder& TheDecoder() { return ForkSafeWorker<Decoder>::Get(); }

void DecodePixels(const Sprite& s) {
    s.rgba = DecodeFile(s.sourceFile, s.width, s.height, s.path);
}

}  // namespace

void SpriteCache::ReadHeadersAhead(const std::vector<std::string>& paths) {
    Cache& c = TheCache();
    std::vector<std::string> files;
    files.reserve(paths.size());
    for (const std::string& path : paths) {
        if (c.sprites.count(path)) continue;
        std::filesystem::path file = PictureFile(path);
        if (!file.empty()) files.push_back(file.string());
    }
    FileReadAhead::Queue(std::move(files));
}

void SpriteCache::SetDecoder(PictureDecoder decoder) {
    theDecoder.store(decoder ? decoder : &DecodePictureWithStb, std::memory_order_release);
}

const Sprite* SpriteCache::Load(std::string_view path) {
    Cache& c = TheCache();
    std::string key(path);
    auto it = c.sprites.find(key);
    if (it != c.sprites.end()) return it->second.get();

    std::filesystem::path file = PictureFile(key);
    std::unique_ptr<Sprite> s;
    if (!file.empty()) s = ReadPngHeader(key, file.string());
    if (!s) std::fprintf(stderr, "sprite not found: %s\n", key.c_str());
    const Sprite* out = s.get();
    c.sprites.emplace(std::move(key), std::move(s));
    return out;
}

void SpriteCache::DecodeAhead(const Sprite* sprite) {
    if (!sprite || sprite->decoded || sprite->decodingAhead) return;
    sprite->decodingAhead = true;
    TheDecoder().Queue(sprite);
}

void SpriteCache::AdoptDecoded(std::vector<const Sprite*>* adopted) {
    TheDecoder().TakeFinished([adopted](const Sprite* s, std::vector<std::uint8_t>& rgba) {
        // A picture drawn before its turn was decoded on the spot and its queued copy dropped.
        if (!s->decodingAhead) return;
        s->decodingAhead = false;
        s->decoded = true;
        s->rgba = std::move(rgba);
        if (adopted) adopted->push_back(s);
    });
}

const Sprite* SpriteCache::Add(std::string_view path, int width, int height, std::vector<std::uint8_t> rgba) {
    auto s = std::make_unique<Sprite>();
    s->path = path;
    s->width = width;
    s->height = height;
    s->rgba = std::move(rgba);
    const Sprite* out = s.get();
    auto& slot = TheCache().sprites[std::string(path)];
    // The worker keys its pictures by address: none may outlive the sprite it was for.
    if (slot && slot->decodingAhead) TheDecoder().Forget();
    slot = std::move(s);
    return out;
}

const Sprite* SpriteCache::Find(std::string_view path) {
    Cache& c = TheCache();
    auto it = c.sprites.find(std::string(path));
    return it == c.sprites.end() ? nullptr : it->second.get();
}

namespace {
std::uint64_t clearCount = 0;
}  // namespace

std::uint64_t SpriteCache::Generation() { return clearCount; }

void SpriteCache::Clear() {
    ++clearCount;
    TheDecoder().Forget();
    RenderPrefetch::Clear();
    TheCache().sprites.clear();
}

const std::vector<std::uint8_t>& Sprite::pixels() const {
    if (!decoded) {
        decoded = true;
        const bool ahead = decodingAhead;
        decodingAhead = false;
        if (!ahead || !TheDecoder().Take(this, rgba)) DecodePixels(*this);
    }
    return rgba;
}

}  // namespace engine
