#include "engine/core/Routine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Size-bucketed free lists for coroutine frames; frames above the largest bucket use the heap.
constexpr std::size_t kBucket = 64;
constexpr std::size_t kBuckets = 64;  // up to 4 KiB

struct FreeNode {
    FreeNode* next;
};

FreeNode*& FreeList(std::size_t bucket) {
    static FreeNode* lists[kBuckets] = {};
    return lists[bucket];
}

// Room set aside for frames, carved front to back; a carved frame goes to its bucket's list
// when it ends, as a frame from the heap does. `framesMade` counts both kinds. The room is never
// given back, not even at exit: a routine destroyed by another file's static destructor still
// writes its frame into a free list.
std::vector<std::unique_ptr<std::byte[]>>& FrameSlabs() {
    static auto* slabs = new std::vector<std::unique_ptr<std::byte[]>>;
    return *slabs;
}
std::byte* slabAt = nullptr;
std::byte* slabEnd = nullptr;
std::size_t framesMade = 0;

// A waiting routine is ready once its clock has moved on far enough. The tolerance absorbs the
// rounding of summed 1/60 s frames, so that 0.05 s is three frames and not four.
constexpr double kWaitTolerance = 1e-7;


struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Timers live in blocks that never move or shrink; the free ones are kept on a list.
constexpr std::size_t kTimerBlock = 1024;
std::vector<std::unique_ptr<RoutineTimer[]>> timerBlocks;
std::vector<RoutineTimer*> freeTimers;

void AddTimerBlock() {
    timerBlocks.push_back(std::make_unique<RoutineTimer[]>(kTimerBlock));
    freeTimers.reserve(timerBlocks.size() * kTimerBlock);
    RoutineTimer* block = timerBlocks.back().get();
    for (std::size_t i = kTimerBlock; i-- > 0;) freeTimers.push_back(&block[i]);
}

// Names are mostly string literals passed again and again from the same place: a small table
// keyed by where the characters lie finds their ids without hashing the text. The text is still
// compared, as a view of a temporary may come back at an address that held another name.
struct SeenName {
    const char* data = nullptr;
    std::size_t size = 0;
    const std::string* interned = nullptr;
    int id = -1;
};
constexpr std::size_t kSeenNames = 1024;

SeenName& SeenSlot(std::string_view name) {
    static SeenName seen[kSeenNames];
    auto key = reinterpret_cast<std::uintptr_t>(name.data());
    return seen[((key >> 3) ^ (key >> 13) ^ name.size()) & (kSeenNames - 1)];
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t bucket = (size + kBucket - 1) / kBucket;
    if (bucket >= kBuckets) return ::operator new(size);
    FreeNode*& head = FreeList(bucket);
    if (head) {
        FreeNode* n = head;
        head = n->next;
        return n;
    }
    const std::size_t bytes = bucket * kBucket;
    framesMade += bytes;
    if (static_cast<std::size_t>(slabEnd - slabAt) >= bytes) {
        void* p = slabAt;
        slabAt += bytes;
        return p;
    }
    return ::operator new(bytes);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    std::size_t bucket = (size + kBucket - 1) / kBucket;
    if (bucket >= kBuckets) {
        ::operator delete(p);
        return;
    }
    FreeNode*& head = FreeList(bucket);
    auto* n = static_cast<FreeNode*>(p);
    n->next = head;
    head = n;
}

void Routine::promise_type::unhandled_exception() {
    std::fputs("a timed routine threw an exception\n", stderr);
    std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept { Begin(h.promise()); }

void WaitAwaiter::Begin(Routine::promise_type& p) const noexcept {
    p.clock = clock;
    p.waitSeconds = seconds;
    p.waitFrame = Time::frameCount();
    p.waitStart = clock == Routine::Clock::Game ? Time::GameTimeExact() : Time::RealTimeExact();
    RoutineScheduler::NoteWait(p);
}

void RoutineScheduler::NoteWait(const Routine::promise_type& p) {
    if (p.schedulerIndex < 0) return;
    Entry& e = active_[static_cast<std::size_t>(p.schedulerIndex)];
    e.clock = p.clock;
    e.waitFrame = p.waitFrame;
    // A wait of 0 or less is over in the next frame, whatever the clock does.
    e.readyAt = p.waitSeconds <= 0.0 ? -1.0e300 : p.waitStart + p.waitSeconds - kWaitTolerance;
}

int RoutineScheduler::InternName(std::string_view name) {
    static std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
    SeenName& seen = SeenSlot(name);
    if (seen.data == name.data() && seen.size == name.size() &&
        (name.empty() || std::memcmp(seen.interned->data(), name.data(), name.size()) == 0))
        return seen.id;
    auto it = ids.find(name);
    if (it == ids.end()) it = ids.emplace(std::string(name), static_cast<int>(ids.size())).first;
    // The map's keys stay put as it grows, so the slot may point at one.
    seen = SeenName{name.data(), name.size(), &it->first, it->second};
    return it->second;
}

void RoutineScheduler::Enlist(Component* owner, int nameId, Routine::promise_type& p) {
    p.owner = owner;
    p.nameId = nameId;
    p.waitFrame = Time::frameCount();
    p.schedulerIndex = static_cast<int>(active_.size());
    active_.push_back(Entry{&p, -1.0e300, p.waitFrame, Routine::Clock::Game});
}

void RoutineScheduler::Start(Component* owner, int nameId, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    auto& p = h.promise();
    Enlist(owner, nameId, p);
    p.ownerIndex = static_cast<int>(owner->routines_.size());
    owner->routines_.push_back(&p);
    Resume(&p);
}

void RoutineScheduler::StartTimer(Component* owner, int nameId, float seconds, Routine::TimerAction action) {
    if (freeTimers.empty()) AddTimerBlock();
    RoutineTimer* t = freeTimers.back();
    freeTimers.pop_back();
    *t = RoutineTimer{};
    t->timerAction = action;
    Enlist(owner, nameId, *t);
    t->next = owner->timers_;
    if (t->next) t->next->prev = t;
    owner->timers_ = t;
    ++owner->timerCount_;
    // The wait a routine's first step would begin with.
    WaitAwaiter{seconds, Routine::Clock::Game}.Begin(*t);
}

void RoutineScheduler::Reserve(int timers, int entries) {
    while (timerBlocks.size() * kTimerBlock < static_cast<std::size_t>(std::max(timers, 0))) AddTimerBlock();
    active_.reserve(static_cast<std::size_t>(std::max(entries, 0)));
}

void RoutineScheduler::ReserveFrames(std::size_t bytes) {
    if (bytes <= framesMade) return;
    const std::size_t more = bytes - framesMade;
    if (static_cast<std::size_t>(slabEnd - slabAt) >= more) return;
    FrameSlabs().push_back(std::make_unique<std::byte[]>(more));
    slabAt = FrameSlabs().back().get();
    slabEnd = slabAt + more;
}

void RoutineScheduler::Resume(Routine::promise_type* p) {
    if (p->timerAction) {
        p->running = true;
        p->timerAction(p->owner);
        p->running = false;
        Destroy(p);
        return;
    }
    auto h = Routine::Handle::from_promise(*p);
    p->running = true;
    h.resume();
    p->running = false;
    if (h.done() || p->stopped) Destroy(p);
}

void RoutineScheduler::Stop(Routine::promise_type* p) {
    // A routine on the stack (it stopped itself, or a callee stopped it) ends when it suspends.
    if (p->running) {
        p->stopped = true;
        return;
    }
    Destroy(p);
}

void RoutineScheduler::Destroy(Routine::promise_type* p) {
    // The owner's list is unordered: the last entry takes the freed place. Its walks go from the
    // back, so an entry moved down has been visited already.
    if (Component* owner = p->owner; owner && p->ownerIndex >= 0) {
        auto& list = owner->routines_;
        auto i = static_cast<std::size_t>(p->ownerIndex);
        Routine::promise_type* last = list.back();
        list[i] = last;
        last->ownerIndex = p->ownerIndex;
        list.pop_back();
        p->ownerIndex = -1;
    }
    if (p->schedulerIndex >= 0) {
        active_[static_cast<std::size_t>(p->schedulerIndex)].promise = nullptr;
        ++holes_;
    }
    if (p->timerAction) {
        auto* t = static_cast<RoutineTimer*>(p);
        if (Component* owner = t->owner) {
            if (t->prev) t->prev->next = t->next;
            else owner->timers_ = t->next;
            if (t->next) t->next->prev = t->prev;
            --owner->timerCount_;
        }
        *t = RoutineTimer{};
        freeTimers.push_back(t);
        return;
    }
    Routine::Handle::from_promise(*p).destroy();
}

void RoutineScheduler::ResumeReady() {
    // Routines started during this pass wait for the next frame: only the first n are looked at.
    std::size_t n = active_.size();
    const std::int64_t frame = Time::frameCount();
    const double gameNow = Time::GameTimeExact();
    const double realNow = Time::RealTimeExact();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& e = active_[i];
        if (!e.promise || frame <= e.waitFrame) continue;
        if ((e.clock == Routine::Clock::Game ? gameNow : realNow) < e.readyAt) continue;
        // Read again: an earlier resume in this pass may have stopped this one.
        Routine::promise_type* p = active_[i].promise;
        if (p && !p->running) Resume(p);
    }
    // Compacted once a quarter of the entries are holes, not every frame: the scan skips holes
    // cheaply, and the order of the rest is kept either way.
    if (holes_ > 0 && static_cast<std::size_t>(holes_) * 4 >= active_.size()) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < active_.size(); ++r) {
            if (!active_[r].promise) continue;
            active_[r].promise->schedulerIndex = static_cast<int>(w);
            active_[w++] = active_[r];
        }
        active_.resize(w);
        holes_ = 0;
    }
}

int RoutineScheduler::ActiveCount() { return static_cast<int>(active_.size()) - holes_; }

}  // namespace engine
