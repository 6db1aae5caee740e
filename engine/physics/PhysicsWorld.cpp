#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsPool.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// The step's arrays follow the load up and down. Grown with room to spare, a new peak a little
// above the last one finds its room: a steady frame allocates nothing. The short lists (the few
// large boxes of a field) start with room enough never to grow step by step.
constexpr std::size_t kLeastRoom = 256;
template <class V>
void RoomFor(V& v, std::size_t n) {
    if (n > v.capacity()) v.reserve(std::max(n + n / 2, kLeastRoom));
}
template <class V, class T>
void PushWithRoom(V& v, const T& x) {
    RoomFor(v, v.size() + 1);
    v.push_back(x);
}
template <class V>
void ResizeWithRoom(V& v, std::size_t n) {
    RoomFor(v, n);
    v.resize(n);
}
template <class V, class T>
void AssignWithRoom(V& v, std::size_t n, const T& x) {
    RoomFor(v, n);
    v.assign(n, x);
}

// Keeps cell coordinates inside int range for boxes far out (or at absurd positions).
constexpr float kCellLimit = 1.0e9f;

std::size_t HashPointer(const void* p) {
    auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
    v ^= v >> 33;
    v *= 0xff51afd7ed558ccdULL;
    v ^= v >> 33;
    return static_cast<std::size_t>(v);
}

std::uint32_t HashCell(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

int CellOf(float v) { return static_cast<int>(std::floor(Clamp(v, -kCellLimit, kCellLimit))); }

std::size_t PowerOfTwoAtLeast(std::size_t n) {
    std::size_t p = 16;
    while (p < n) p <<= 1;
    return p;
}

// A zero, negative or NaN mass would divide by zero: very light. An infinite one: very heavy.
float UsableMass(float m) {
    if (!(m > 0.0f)) return 1e-6f;
    return std::isfinite(m) ? m : 1e30f;
}

// Which of m bounds overlap (ax0, ay0)-(ax1, ay1) with the pair's first cell here. Branch-free
// over plain arrays, so the compiler tests several boxes at once. The marks (bit 0: the box's
// first column, bit 1: its first row, bit 2: it has a body), flipped by flip and joined with fa,
// must all be set: this leaves out what counts elsewhere and pairs of two boxes without a body.
// Layers that never meet are left out here too.
void MarkOverlaps(float ax0, float ay0, float ax1, float ay1, std::uint32_t fa, std::uint32_t flip, std::uint32_t meetsA,
                  const float* __restrict minx, const float* __restrict miny, const float* __restrict maxx,
                  const float* __restrict maxy, const std::uint32_t* __restrict first,
                  const std::uint32_t* __restrict bit, std::uint8_t* __restrict hit, std::size_t m) {
    for (std::size_t q = 0; q < m; ++q)
        hit[q] = static_cast<std::uint8_t>(ax0 < maxx[q]) & static_cast<std::uint32_t>(minx[q] < ax1) &
                 static_cast<std::uint32_t>(ay0 < maxy[q]) & static_cast<std::uint32_t>(miny[q] < ay1) &
                 static_cast<std::uint8_t>((fa | (first[q] ^ flip)) == 7u) & static_cast<std::uint8_t>((meetsA & bit[q]) != 0u);
}

// The marks of a box in a cell for MarkOverlaps.
std::uint32_t CellMarks(int x, int y, int x0, int y0, int body) {
    return (x == x0 ? 1u : 0u) | (y == y0 ? 2u : 0u) | (body >= 0 ? 4u : 0u);
}

// Calls f(q) for every q below m with hit[q] set, in order; marks are 0 or 1. Misses are
// passed over eight at a time, so a sparse run costs few branches.
template <typename F>
void ForEachHit(const std::uint8_t* hit, std::size_t m, F&& f) {
    std::size_t q = 0;
    for (; q + 8 <= m; q += 8) {
        std::uint64_t w;
        std::memcpy(&w, hit + q, sizeof w);
        for (; w; w &= w - 1) f(q + static_cast<std::size_t>(std::countr_zero(w) >> 3));
    }
    for (; q < m; ++q)
        if (hit[q]) f(q);
}

// The id of cell (x, y) in an open-addressed table of cells, -1 when it has none.
template <typename Key>
int FindCell(const std::vector<Key>& keys, std::size_t mask, int x, int y) {
    std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
    std::size_t h = HashCell(x, y) & mask;
    while (keys[h].id >= 0) {
        if (keys[h].key == key) return keys[h].id;
        h = (h + 1) & mask;
    }
    return -1;
}

// The id of cell (x, y), a new one (the next of count) when the table has none yet.
template <typename Key>
int AddCell(std::vector<Key>& keys, std::size_t mask, std::size_t& count, int x, int y) {
    std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
    std::size_t h = HashCell(x, y) & mask;
    while (keys[h].id >= 0) {
        if (keys[h].key == key) return keys[h].id;
        h = (h + 1) & mask;
    }
    int id = static_cast<int>(count++);
    keys[h] = Key{key, id};
    return id;
}

std::uint64_t PairKey(int lo, int hi) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(lo)) << 32) | static_cast<std::uint32_t>(hi);
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    for (std::uint32_t& m : meets_) m = ~0u;
}

PhysicsWorld::~PhysicsWorld() { Clear(); }

void PhysicsWorld::SetLayersMeet(int a, int b, bool meet) {
    if (a <= 0 || b <= 0 || a >= kLayers || b >= kLayers) return;
    const std::uint32_t bitA = 1u << a, bitB = 1u << b;
    auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
    if (meet) {
        meets_[ia] |= bitB;
        meets_[ib] |= bitA;
    } else {
        meets_[ia] &= ~bitB;
        meets_[ib] &= ~bitA;
    }
}

bool PhysicsWorld::LayersMeet(int a, int b) const {
    if (a < 0 || b < 0 || a >= kLayers || b >= kLayers) return false;
    return (meets_[static_cast<std::size_t>(a)] >> b) & 1u;
}

static_assert(PhysicsWorld::kMaxLanesForPool == PhysicsPool::kMaxLanes);

void PhysicsWorld::setThreads(int threads) { threads_ = std::clamp(threads, 1, PhysicsPool::kMaxLanes); }

void PhysicsWorld::setCellSize(float size) {
    if (size > 0.0f && std::isfinite(size)) cellSize_ = size;
}

void PhysicsWorld::Add(Collider& c) {
    if (c.world_ == this) return;
    if (c.world_) c.world_->Remove(c);
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int>(colliders_.size());
        colliders_.push_back(nullptr);
        slotGeneration_.push_back(0);
        slotBoxes_.push_back(SlotBox{});
        // Every slot may come free at once: switching colliders off allocates nothing.
        if (freeSlots_.capacity() < colliders_.capacity()) freeSlots_.reserve(colliders_.capacity());
    }
    colliders_[static_cast<std::size_t>(slot)] = &c;
    c.world_ = this;
    c.slot_ = slot;
    c.body_ = nullptr;
    c.listenStamp_ = 0;
    c.bodyStamp_ = 0;
    c.chainDepth_ = -1;
    slotBoxes_[static_cast<std::size_t>(slot)].moved = true;
    c.gameObject()->transform().AddWatcher(c);
    // Unique over the world's life, so a pair remembered from before cannot pass for a pair of
    // a collider that came back, or of another collider in the same slot.
    c.generation_ = ++nextGeneration_;
    slotGeneration_[static_cast<std::size_t>(slot)] = c.generation_;
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.world_ != this) return;
    int slot = c.slot_;
    colliders_[static_cast<std::size_t>(slot)] = nullptr;
    freeSlots_.push_back(slot);
    c.gameObject()->transform().RemoveWatcher(c);
    c.world_ = nullptr;
    c.slot_ = -1;
    c.body_ = nullptr;
    // Its pairs are dropped as of now: the remembered contacts carry the old generation, which
    // no live collider has any more. Pools switch hundreds of colliders a second, so no scan.
    slotGeneration_[static_cast<std::size_t>(slot)] = 0;
}

void PhysicsWorld::Add(Rigidbody& b) {
    if (b.world_ == this) return;
    if (b.world_) b.world_->Remove(b);
    b.world_ = this;
    b.slot_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&b);
    ++bodiesStamp_;
}

void PhysicsWorld::Remove(Rigidbody& b) {
    if (b.world_ != this) return;
    auto i = static_cast<std::size_t>(b.slot_);
    bodies_[i] = bodies_.back();
    bodies_[i]->slot_ = b.slot_;
    bodies_.pop_back();
    b.world_ = nullptr;
    b.slot_ = -1;
    ++bodiesStamp_;
}

void PhysicsWorld::Clear() {
    // Every registered component is alive: components leave the world before they go.
    for (Collider* c : colliders_) {
        if (!c) continue;
        c->gameObject()->transform().RemoveWatcher(*c);
        c->world_ = nullptr;
        c->slot_ = -1;
        c->body_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        b->world_ = nullptr;
        b->slot_ = -1;
    }
    colliders_.clear();
    slotGeneration_.clear();
    slotBoxes_.clear();
    freeSlots_.clear();
    bodies_.clear();
    contacts_.clear();
    events_.clear();
    found_.clear();
    foundContacts_.clear();
    boxes_.clear();
}

void PhysicsWorld::Reserve(std::size_t boxes, std::size_t entries, std::size_t cells, std::size_t pairs) {
    auto room = [](std::size_t n, auto&... v) { (v.reserve(n), ...); };
    room(boxes, moves_, movedBodies_, boxes_, boxEntryStart_, hits_, boxMinX_, boxMinY_, boxMaxX_, boxMaxY_, boxBit_,
         boxMarks_, firstMinX_, firstMinY_, firstMaxX_, firstMaxY_, firstBox_, firstMarks_, firstBit_);
    room(boxes + 1, pairStart_);
    room(entries, entryCell_, entryMinX_, entryMinY_, entryMaxX_, entryMaxY_, entryBox_, entryFirst_, entryBit_);
    room(cells + 1, cellHead_, cellTail_, cellStart_, tailStart_, firstStart_);
    room(pairs, rawPairs_, byHigher_, found_, contacts_, foundContacts_, events_);
    room(kLeastRoom, offGrid_, offGridCells_, large_, coarseFine_, coarse_.boxes, coarse_.cells, coarse_.entryCell,
         coarse_.start, coarse_.minx, coarse_.miny, coarse_.maxx, coarse_.maxy, coarse_.box, coarse_.first, coarse_.bit);
}

void PhysicsWorld::Step(float /*dt*/) {
    // Separation is positional, so the step length does not enter.
    AssignWithRoom(moves_, bodies_.size(), BodyMove{0.0f, 0.0f, false});
    movedBodies_.clear();
    bodyTableBuilt_ = false;
    GatherBoxes();
    if (broadphase_ == Broadphase::Grid)
        FindPairsGrid();
    else
        FindPairsAllPairs();
    DiffContacts();
    PushApart();
    Dispatch();
}

void PhysicsWorld::BuildBodyTable() {
    std::size_t size = PowerOfTwoAtLeast(bodies_.size() * 2);
    bodyMask_ = size - 1;
    bodyTable_.assign(size, BodyEntry{nullptr, -1});
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        const GameObject* go = bodies_[i]->gameObject();
        std::size_t h = HashPointer(go) & bodyMask_;
        while (bodyTable_[h].object && bodyTable_[h].object != go) h = (h + 1) & bodyMask_;
        // With two bodies on one object the one earlier in the list counts.
        if (!bodyTable_[h].object) bodyTable_[h] = BodyEntry{go, static_cast<int>(i)};
    }
    bodyTableBuilt_ = true;
}

int PhysicsWorld::NearestBody(Collider& c) {
    int body = -1;
    int depth = 0;
    if (!bodies_.empty() && !bodyTableBuilt_) BuildBodyTable();
    for (const Transform* t = &c.gameObject()->transform(); t; t = t->parent(), ++depth) {
        if (depth < Collider::kChainCached) c.chain_[depth] = t;
        if (!bodies_.empty() && body < 0) body = FindBody(t->gameObject());
    }
    c.chainDepth_ = depth;
    c.bodyStamp_ = bodiesStamp_;
    c.cachedBody_ = body >= 0 ? bodies_[static_cast<std::size_t>(body)] : nullptr;
    return body;
}

int PhysicsWorld::FindBody(const GameObject* object) const {
    std::size_t h = HashPointer(object) & bodyMask_;
    while (bodyTable_[h].object) {
        if (bodyTable_[h].object == object) return bodyTable_[h].body;
        h = (h + 1) & bodyMask_;
    }
    return -1;
}

void PhysicsWorld::ComputeWorldBox(Collider& c, SlotBox& box, Vec3 lc, Vec3 ls) {
    // Carry the box centre and the object's own origin z up the parent chain. The nearest body
    // on it is the one found last time while no body came or went and the chain is the same
    // transforms.
    float px = lc.x, py = lc.y, pz = lc.z, oz = 0.0f;
    float sx = 1.0f, sy = 1.0f, sz = 1.0f;
    float rot = 0.0f, lastCs = 1.0f, lastSn = 0.0f;
    int rotatedLevels = 0;
    bool sameChain = true;
    int depth = 0;
    for (const Transform* t = &c.gameObject()->transform(); t; t = t->parent(), ++depth) {
        if (depth < Collider::kChainCached) {
            if (c.chain_[depth] != t) sameChain = false;
            c.chain_[depth] = t;
        }
        Vec3 s = t->localScale();
        Vec3 lp = t->localPosition();
        float r = t->localEulerZ();
        float x = px * s.x, y = py * s.y;
        if (r != 0.0f) {
            // A turned bullet keeps its angle for its flight: its cosine and sine are kept.
            if (r != c.trigAngle_) {
                float rad = r * kDeg2Rad;
                c.trigAngle_ = r;
                c.trigCs_ = std::cos(rad);
                c.trigSn_ = std::sin(rad);
            }
            lastCs = c.trigCs_;
            lastSn = c.trigSn_;
            px = lastCs * x - lastSn * y + lp.x;
            py = lastSn * x + lastCs * y + lp.y;
            rot += r;
            ++rotatedLevels;
        } else {
            px = x + lp.x;
            py = y + lp.y;
        }
        pz = pz * s.z + lp.z;
        oz = oz * s.z + lp.z;
        sx *= s.x;
        sy *= s.y;
        sz *= s.z;
    }
    // The body found along another chain is not this chain's.
    if (!sameChain || depth != c.chainDepth_ || depth > Collider::kChainCached) c.bodyStamp_ = 0;
    c.chainDepth_ = depth;
    box.localCenter = lc;
    box.localSize = ls;
    box.parked = oz >= kParkedZ;
    float hx = std::fabs(ls.x * sx) * 0.5f;
    float hy = std::fabs(ls.y * sy) * 0.5f;
    float hz = std::fabs(ls.z * sz) * 0.5f;
    // Zero (or NaN) width or height touches nothing; non-finite positions are left out too.
    box.empty = !(hx > 0.0f) || !(hy > 0.0f) || !std::isfinite(hz) || !std::isfinite(px) || !std::isfinite(py) ||
                !std::isfinite(pz) || !std::isfinite(hx) || !std::isfinite(hy);
    box.cx = px;
    box.cy = py;
    box.cz = pz;
    box.hx = hx;
    box.hy = hy;
    box.hz = hz;
    box.aligned = rot == 0.0f;
    if (box.aligned) {
        box.cs = 1.0f;
        box.sn = 0.0f;
    } else if (rotatedLevels == 1) {
        box.cs = lastCs;
        box.sn = lastSn;
    } else {
        box.cs = std::cos(rot * kDeg2Rad);
        box.sn = std::sin(rot * kDeg2Rad);
    }
}

void PhysicsWorld::GatherBoxes() {
    boxes_.clear();
    RoomFor(boxes_, colliders_.size());
    // Writes from here on mark the boxes again for the next step.
    Transform::BeginWatchRound();
    for (std::size_t slot = 0; slot < colliders_.size(); ++slot) {
        Collider* c = colliders_[slot];
        if (!c) continue;
        SlotBox& sb = slotBoxes_[slot];
        // A parked collider nobody moved takes no part, whatever its local box is now.
        if (sb.parked && !sb.moved) continue;
        c->body_ = nullptr;
        Vec3 lc, ls;
        c->LocalBox(lc, ls);
        // The local box is a plain field the game writes; it is compared rather than marked.
        if (sb.moved || std::memcmp(&lc, &sb.localCenter, sizeof lc) != 0 ||
            std::memcmp(&ls, &sb.localSize, sizeof ls) != 0)
            ComputeWorldBox(*c, sb, lc, ls);
        sb.moved = false;
        if (sb.parked || sb.empty) continue;
        int body = -1;
        if (c->bodyStamp_ == bodiesStamp_) {
            if (c->cachedBody_) body = c->cachedBody_->slot_;
        } else {
            body = NearestBody(*c);
        }

        Box b;
        b.cx = sb.cx;
        b.cy = sb.cy;
        b.cz = sb.cz;
        b.hx = sb.hx;
        b.hy = sb.hy;
        b.hz = sb.hz;
        b.aligned = sb.aligned;
        b.cs = sb.cs;
        b.sn = sb.sn;
        float acs = std::fabs(b.cs), asn = std::fabs(b.sn);
        float ex = acs * b.hx + asn * b.hy;
        float ey = asn * b.hx + acs * b.hy;
        b.minx = b.cx - ex;
        b.maxx = b.cx + ex;
        b.miny = b.cy - ey;
        b.maxy = b.cy + ey;
        b.body = body;
        b.slot = static_cast<int>(slot);
        b.solid = c->solid;
        b.level = 0;
        b.x0 = b.y0 = b.x1 = b.y1 = 0;
        b.bit = 1u << c->layer_;
        b.meets = meets_[c->layer_];
        c->body_ = body >= 0 ? bodies_[static_cast<std::size_t>(body)] : nullptr;
        b.listen = ListenersOf(*c);
        boxes_.push_back(b);
    }
}

std::uint8_t PhysicsWorld::ListenersOf(Collider& c) {
    if (c.layer_ == 0) return kListenAll | kListenEnter | kListenStay;
    if (c.listenStamp_ == componentsStamp_ && c.listenBody_ == c.body_) return c.listen_;
    // Components are only ever added to an object (they go with it), so this holds until the
    // scene gains a component or the collider changes body.
    // The declaring components are kept too, own object's first, so that delivery need not walk
    // the objects' components.
    std::uint8_t m = 0;
    int count = 0;
    auto scan = [&](const GameObject& o) {
        for (const auto& comp : o.components()) {
            const auto events = static_cast<std::uint8_t>(comp->contactEvents());
            if (!events) continue;
            m |= events;
            if (count >= 0 && count < Collider::kListenersCached) {
                c.listeners_[count] = comp.get();
                c.listenerEvents_[count] = events;
                ++count;
            } else {
                count = -1;
            }
        }
    };
    const GameObject* own = c.gameObject();
    scan(*own);
    c.ownListeners_ = static_cast<std::int8_t>(count);
    if (c.body_ && c.body_->gameObject() != own) scan(*c.body_->gameObject());
    c.listenerCount_ = static_cast<std::int8_t>(count);
    c.listen_ = m;
    c.listenStamp_ = componentsStamp_;
    c.listenBody_ = c.body_;
    return m;
}

bool PhysicsWorld::Overlaps(const Box& a, const Box& b) const {
    if (!(a.meets & b.bit)) return false;
    if (!(a.minx < b.maxx && b.minx < a.maxx && a.miny < b.maxy && b.miny < a.maxy)) return false;
    return OverlapsPast(a, b);
}

bool PhysicsWorld::OverlapsPast(const Box& a, const Box& b) const {
    if (a.body < 0 && b.body < 0) return false;
    if (a.body == b.body && a.body >= 0) return false;
    if (!(std::fabs(b.cz - a.cz) <= a.hz + b.hz)) return false;
    if (a.aligned && b.aligned) return true;
    // Separating axes: the edge normals of each rectangle. Along the axes of an aligned box the
    // bounds test has decided already. The other box's extent along an axis depends only on the
    // angle between the two boxes, whose |cosine| and |sine| are c and s.
    float dx = b.cx - a.cx, dy = b.cy - a.cy;
    float c = std::fabs(a.cs * b.cs + a.sn * b.sn), s = std::fabs(a.sn * b.cs - a.cs * b.sn);
    if (!a.aligned) {
        if (!(std::fabs(dx * a.cs + dy * a.sn) < a.hx + b.hx * c + b.hy * s)) return false;
        if (!(std::fabs(dy * a.cs - dx * a.sn) < a.hy + b.hx * s + b.hy * c)) return false;
    }
    if (!b.aligned) {
        if (!(std::fabs(dx * b.cs + dy * b.sn) < b.hx + a.hx * c + a.hy * s)) return false;
        if (!(std::fabs(dy * b.cs - dx * b.sn) < b.hy + a.hx * s + a.hy * c)) return false;
    }
    return true;
}

int PhysicsWorld::CellId(int x, int y) { return AddCell(cellKeys_, cellMask_, cellCount_, x, y); }

void PhysicsWorld::BuildCoarse(CoarseGrid& lv) {
    lv.count = 0;
    if (lv.boxes.empty()) return;
    std::size_t heads = 0;
    int gx0 = lv.cells[0].x0, gy0 = lv.cells[0].y0, gx1 = lv.cells[0].x1, gy1 = lv.cells[0].y1;
    for (const CellRange& r : lv.cells) {
        heads += static_cast<std::size_t>(r.x1 - r.x0 + 1) * static_cast<std::size_t>(r.y1 - r.y0 + 1);
        gx0 = std::min(gx0, r.x0), gy0 = std::min(gy0, r.y0);
        gx1 = std::max(gx1, r.x1), gy1 = std::max(gy1, r.y1);
    }
    const auto spanX = static_cast<std::int64_t>(gx1) - gx0 + 1, spanY = static_cast<std::int64_t>(gy1) - gy0 + 1;
    lv.dense = spanX * spanY <= static_cast<std::int64_t>(std::max<std::size_t>(4096, heads * 4));
    ResizeWithRoom(lv.entryCell, heads);
    std::size_t k = 0;
    if (lv.dense) {
        lv.gx0 = gx0, lv.gy0 = gy0;
        lv.spanX = static_cast<int>(spanX), lv.spanY = static_cast<int>(spanY);
        lv.count = static_cast<std::size_t>(spanX * spanY);
        for (const CellRange& r : lv.cells)
            for (int y = r.y0; y <= r.y1; ++y)
                for (int x = r.x0; x <= r.x1; ++x) lv.entryCell[k++] = (y - gy0) * lv.spanX + (x - gx0);
    } else {
        AssignWithRoom(lv.keys, PowerOfTwoAtLeast(heads * 2), CellKey{0, -1});
        lv.mask = lv.keys.size() - 1;
        for (const CellRange& r : lv.cells)
            for (int y = r.y0; y <= r.y1; ++y)
                for (int x = r.x0; x <= r.x1; ++x) lv.entryCell[k++] = AddCell(lv.keys, lv.mask, lv.count, x, y);
    }
    const std::size_t entries = heads;
    AssignWithRoom(lv.start, lv.count + 1, 0);
    for (int id : lv.entryCell) ++lv.start[static_cast<std::size_t>(id) + 1];
    int most = 0;
    for (std::size_t c = 1; c <= lv.count; ++c) {
        most = std::max(most, lv.start[c]);
        lv.start[c] += lv.start[c - 1];
    }
    if (static_cast<std::size_t>(most) > hits_.size()) ResizeWithRoom(hits_, static_cast<std::size_t>(most));
    ResizeWithRoom(lv.minx, entries);
    ResizeWithRoom(lv.miny, entries);
    ResizeWithRoom(lv.maxx, entries);
    ResizeWithRoom(lv.maxy, entries);
    ResizeWithRoom(lv.box, entries);
    ResizeWithRoom(lv.first, entries);
    ResizeWithRoom(lv.bit, entries);
    auto put = [&lv](std::size_t e, const Box& b, int box, std::uint32_t first) {
        lv.minx[e] = b.minx;
        lv.miny[e] = b.miny;
        lv.maxx[e] = b.maxx;
        lv.maxy[e] = b.maxy;
        lv.box[e] = box;
        lv.first[e] = first;
        lv.bit[e] = b.bit;
    };
    k = 0;
    for (std::size_t j = 0; j < lv.boxes.size(); ++j) {
        const Box& b = boxes_[static_cast<std::size_t>(lv.boxes[j])];
        const CellRange& r = lv.cells[j];
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x)
                put(static_cast<std::size_t>(lv.start[static_cast<std::size_t>(lv.entryCell[k++])]++), b, lv.boxes[j],
                    CellMarks(x, y, r.x0, r.y0, b.body));
    }
    for (std::size_t c = lv.count; c > 0; --c) lv.start[c] = lv.start[c - 1];
    lv.start[0] = 0;
}

void PhysicsWorld::SweepCoarse(const CoarseGrid& lv) {
    for (std::size_t c = 0; c < lv.count; ++c) {
        const int e = lv.start[c + 1];
        for (int p = lv.start[c]; p < e - 1; ++p) {
            const auto pi = static_cast<std::size_t>(p);
            const int a = lv.box[pi];
            const std::size_t q0 = pi + 1;
            const std::size_t m = static_cast<std::size_t>(e) - q0;
            MarkOverlaps(lv.minx[pi], lv.miny[pi], lv.maxx[pi], lv.maxy[pi], lv.first[pi], 0u,
                         boxes_[static_cast<std::size_t>(a)].meets, lv.minx.data() + q0, lv.miny.data() + q0,
                         lv.maxx.data() + q0, lv.maxy.data() + q0, lv.first.data() + q0, lv.bit.data() + q0,
                         hits_.data(), m);
            ForEachHit(hits_.data(), m, [&](std::size_t q) {
                int b = lv.box[q0 + q];
                int lo = std::min(a, b), hi = std::max(a, b);
                if (OverlapsPast(boxes_[static_cast<std::size_t>(lo)], boxes_[static_cast<std::size_t>(hi)]))
                    rawPairs_.push_back(Pair{lo, hi});
            });
        }
    }
}

void PhysicsWorld::QueryGrid(int i, const CellRange& r, std::vector<Pair>& out, std::vector<std::uint8_t>& hits) const {
    const Box& a = boxes_[static_cast<std::size_t>(i)];
    const std::uint32_t body = a.body >= 0 ? 4u : 0u;
    auto found = [&](int b) {
        int lo = std::min(i, b), hi = std::max(i, b);
        if (OverlapsPast(boxes_[static_cast<std::size_t>(lo)], boxes_[static_cast<std::size_t>(hi)]))
            out.push_back(Pair{lo, hi});
    };
    // The pair counts in the first cell of the two boxes' common part, as among the grid's boxes.
    // Where that is the grid box's own first cell, it is met once in the cells' first boxes;
    // a grid box starting left of this one is met in this one's first column, one starting below
    // it (and not to the left) in its first row.
    auto firsts = [&](std::size_t s, std::size_t e) {
        const std::size_t m = e - s;
        if (m == 0) return;
        if (m > hits.size()) ResizeWithRoom(hits, m);
        MarkOverlaps(a.minx, a.miny, a.maxx, a.maxy, 3u | body, 0u, a.meets, firstMinX_.data() + s, firstMinY_.data() + s,
                     firstMaxX_.data() + s, firstMaxY_.data() + s, firstMarks_.data() + s, firstBit_.data() + s,
                     hits.data(), m);
        ForEachHit(hits.data(), m, [&](std::size_t q) { found(firstBox_[s + q]); });
    };
    auto entries = [&](std::size_t s, std::size_t e, std::uint32_t fa, std::uint32_t flip) {
        const std::size_t m = e - s;
        if (m == 0) return;
        if (m > hits.size()) ResizeWithRoom(hits, m);
        MarkOverlaps(a.minx, a.miny, a.maxx, a.maxy, fa, flip, a.meets, entryMinX_.data() + s, entryMinY_.data() + s,
                     entryMaxX_.data() + s, entryMaxY_.data() + s, entryFirst_.data() + s, entryBit_.data() + s,
                     hits.data(), m);
        ForEachHit(hits.data(), m, [&](std::size_t q) { found(entryBox_[s + q]); });
    };
    // In the first column: not the grid box's first column, and its first row unless this is
    // this box's first row. In the first row: the grid box's first column and not its first row.
    auto column = [&](std::size_t s, std::size_t e, int y) { entries(s, e, (y == r.y0 ? 2u : 0u) | body, 1u); };
    auto row = [&](std::size_t s, std::size_t e) { entries(s, e, body, 2u); };
    if (gridDense_) {
        // A row of cells is one run of entries.
        const int x0 = std::max(r.x0, gridX0_), x1 = std::min(r.x1, gridX0_ + gridW_ - 1);
        const int y0 = std::max(r.y0, gridY0_), y1 = std::min(r.y1, gridY0_ + gridH_ - 1);
        if (x0 > x1) return;
        for (int y = y0; y <= y1; ++y) {
            const auto rowStart = static_cast<std::size_t>(y - gridY0_) * static_cast<std::size_t>(gridW_);
            const auto c0 = rowStart + static_cast<std::size_t>(x0 - gridX0_), c1 = rowStart + static_cast<std::size_t>(x1 - gridX0_);
            firsts(static_cast<std::size_t>(firstStart_[c0]), static_cast<std::size_t>(firstStart_[c1 + 1]));
            if (x0 == r.x0) column(static_cast<std::size_t>(cellStart_[c0]), static_cast<std::size_t>(cellStart_[c0 + 1]), y);
            if (y == r.y0) row(static_cast<std::size_t>(cellStart_[c0]), static_cast<std::size_t>(cellStart_[c1 + 1]));
        }
        return;
    }
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) {
            const int id = FindCell(cellKeys_, cellMask_, x, y);
            if (id < 0) continue;
            const auto c = static_cast<std::size_t>(id);
            firsts(static_cast<std::size_t>(firstStart_[c]), static_cast<std::size_t>(firstStart_[c + 1]));
            const auto s = static_cast<std::size_t>(cellStart_[c]), e = static_cast<std::size_t>(cellStart_[c + 1]);
            if (x == r.x0) column(s, e, y);
            if (y == r.y0) row(s, e);
        }
}

void PhysicsWorld::TestAgainstAll(int l) {
    const Box& a = boxes_[static_cast<std::size_t>(l)];
    const std::size_t n = boxes_.size();
    MarkOverlaps(a.minx, a.miny, a.maxx, a.maxy, CellMarks(0, 0, 0, 0, a.body), 0u, a.meets, boxMinX_.data(),
                 boxMinY_.data(), boxMaxX_.data(), boxMaxY_.data(), boxMarks_.data(), boxBit_.data(), hits_.data(), n);
    ForEachHit(hits_.data(), n, [&](std::size_t j) {
        const auto jj = static_cast<int>(j);
        // Each pair of two such boxes once, from the later one.
        if (jj == l || (boxes_[j].level == 2 && jj < l)) return;
        int lo = std::min(l, jj), hi = std::max(l, jj);
        if (OverlapsPast(boxes_[static_cast<std::size_t>(lo)], boxes_[static_cast<std::size_t>(hi)]))
            rawPairs_.push_back(Pair{lo, hi});
    });
}

void PhysicsWorld::FindPairsGrid() {
    large_.clear();
    rawPairs_.clear();
    const int n = static_cast<int>(boxes_.size());
    const float inv = 1.0f / cellSize_;
    coarse_.inv = 1.0f / (cellSize_ * static_cast<float>(kCoarseFactor));
    coarse_.boxes.clear();
    coarse_.cells.clear();
    coarseFine_.clear();
    offGrid_.clear();
    offGridCells_.clear();

    std::size_t entries = 0;
    int gx0 = 0, gy0 = 0, gx1 = -1, gy1 = -1;
    for (int i = 0; i < n; ++i) {
        Box& b = boxes_[static_cast<std::size_t>(i)];
        b.x0 = CellOf(b.minx * inv);
        b.x1 = CellOf(b.maxx * inv);
        b.y0 = CellOf(b.miny * inv);
        b.y1 = CellOf(b.maxy * inv);
        auto w = static_cast<std::int64_t>(b.x1) - b.x0 + 1, h = static_cast<std::int64_t>(b.y1) - b.y0 + 1;
        b.level = 0;
        if (w > kLargeCells || h > kLargeCells) {
            PushWithRoom(offGrid_, i);
            PushWithRoom(offGridCells_, CellRange{b.x0, b.y0, b.x1, b.y1});
            b.x1 = b.x0 - 1;  // marks it as off the grid
            continue;
        }
        if (entries == 0) {
            gx0 = b.x0, gy0 = b.y0, gx1 = b.x1, gy1 = b.y1;
        } else {
            gx0 = std::min(gx0, b.x0), gy0 = std::min(gy0, b.y0);
            gx1 = std::max(gx1, b.x1), gy1 = std::max(gy1, b.y1);
        }
        entries += static_cast<std::size_t>(w * h);
    }

    // Where the boxes cover a compact area (a battle field) the cells' ids are their places in
    // that rectangle; a scattered world hashes its cells instead.
    const auto spanX = static_cast<std::int64_t>(gx1) - gx0 + 1, spanY = static_cast<std::int64_t>(gy1) - gy0 + 1;
    const bool dense = spanX * spanY <= static_cast<std::int64_t>(std::max<std::size_t>(4096, entries * 4));

    // A box off the grid looks up the grid's cells it covers, unless that costs more than a test
    // against every box (a box over the whole field) or it is too large for the coarser grid.
    const double perCell = dense && entries > 0 ? 1.0 + static_cast<double>(entries) / static_cast<double>(spanX * spanY) : 2.0;
    for (std::size_t j = 0; j < offGrid_.size(); ++j) {
        const int i = offGrid_[j];
        Box& b = boxes_[static_cast<std::size_t>(i)];
        const CellRange& f = offGridCells_[j];
        const CellRange r{CellOf(b.minx * coarse_.inv), CellOf(b.miny * coarse_.inv), CellOf(b.maxx * coarse_.inv),
                          CellOf(b.maxy * coarse_.inv)};
        std::int64_t cw = static_cast<std::int64_t>(f.x1) - f.x0 + 1, ch = static_cast<std::int64_t>(f.y1) - f.y0 + 1;
        if (dense) {
            cw = std::min<std::int64_t>(f.x1, gx1) - std::max(f.x0, gx0) + 1;
            ch = std::min<std::int64_t>(f.y1, gy1) - std::max(f.y0, gy0) + 1;
            cw = std::max<std::int64_t>(cw, 0), ch = std::max<std::int64_t>(ch, 0);
        }
        const bool fits = static_cast<std::int64_t>(r.x1) - r.x0 < kLargeCells && static_cast<std::int64_t>(r.y1) - r.y0 < kLargeCells;
        if (fits && static_cast<double>(cw * ch) * perCell <= static_cast<double>(n)) {
            b.level = 1;
            PushWithRoom(coarse_.boxes, i);
            PushWithRoom(coarse_.cells, r);
            PushWithRoom(coarseFine_, f);
        } else {
            b.level = 2;
            PushWithRoom(large_, i);
        }
    }
    // In every cell the entries of a tail group come last, a group of which no two ever touch,
    // and the sweep below stops at the first of them. The group is the larger of the boxes
    // without a body and the boxes of one layer that does not meet itself: attacks crowd the
    // few cells around the unit they start from, so this skips most of the work there.
    std::uint32_t unbodied = 0;
    for (std::uint32_t& count : layerCount_) count = 0;
    for (int i = 0; i < n; ++i) {
        const Box& b = boxes_[static_cast<std::size_t>(i)];
        if (b.x1 < b.x0) continue;
        if (b.body < 0) ++unbodied;
        if (!(b.meets & b.bit)) ++layerCount_[static_cast<std::size_t>(std::countr_zero(b.bit))];
    }
    std::uint32_t tailBit = 0;  // 0: the boxes without a body
    std::uint32_t tailSize = unbodied;
    for (int l = 0; l < kLayers; ++l)
        if (layerCount_[static_cast<std::size_t>(l)] > tailSize) {
            tailSize = layerCount_[static_cast<std::size_t>(l)];
            tailBit = 1u << l;
        }
    auto inTail = [tailBit](const Box& b) { return tailBit ? b.bit == tailBit : b.body < 0; };

    // Cells get dense ids, counted per cell as head or tail entries on the way; then one pass
    // lays every entry at its place, so the boxes of every cell lie side by side in flat arrays.
    ResizeWithRoom(entryCell_, entries);
    std::size_t k = 0;
    ResizeWithRoom(boxEntryStart_, static_cast<std::size_t>(n));
    if (!dense) {
        std::size_t tableSize = PowerOfTwoAtLeast(entries * 2);
        cellMask_ = tableSize - 1;
        AssignWithRoom(cellKeys_, tableSize, CellKey{0, -1});
        cellCount_ = 0;
        // The number of cells is known only at the end: at most one per entry.
        AssignWithRoom(cellHead_, entries, 0);
        AssignWithRoom(cellTail_, entries, 0);
    } else {
        cellCount_ = static_cast<std::size_t>(spanX * spanY);
        AssignWithRoom(cellHead_, cellCount_, 0);
        AssignWithRoom(cellTail_, cellCount_, 0);
    }
    const int w = static_cast<int>(spanX);
    for (int i = 0; i < n; ++i) {
        const Box& b = boxes_[static_cast<std::size_t>(i)];
        boxEntryStart_[static_cast<std::size_t>(i)] = k;
        // Boxes off the grid have no entries; their y-range may span a billion cells.
        if (b.x1 < b.x0) continue;
        // Plain pointers: through the vectors every store would reload their data.
        int* const count = (inTail(b) ? cellTail_ : cellHead_).data();
        int* const cells = entryCell_.data();
        for (int y = b.y0; y <= b.y1; ++y)
            for (int x = b.x0; x <= b.x1; ++x) {
                const int id = dense ? (y - gy0) * w + (x - gx0) : CellId(x, y);
                cells[k++] = id;
                ++count[static_cast<std::size_t>(id)];
            }
    }
    // Then the cursors: heads from the cell's start, tails from the end of its heads.
    ResizeWithRoom(cellStart_, cellCount_ + 1);
    int at = 0;
    for (std::size_t c = 0; c < cellCount_; ++c) {
        cellStart_[c] = at;
        const int heads = cellHead_[c];
        at += heads + cellTail_[c];
        cellHead_[c] = cellStart_[c];
        cellTail_[c] = cellStart_[c] + heads;
    }
    cellStart_[cellCount_] = at;
    ResizeWithRoom(entryMinX_, entries);
    ResizeWithRoom(entryMinY_, entries);
    ResizeWithRoom(entryMaxX_, entries);
    ResizeWithRoom(entryMaxY_, entries);
    ResizeWithRoom(entryBox_, entries);
    ResizeWithRoom(entryFirst_, entries);
    ResizeWithRoom(entryBit_, entries);
    RoomFor(tailStart_, cellCount_);
    tailStart_.assign(cellTail_.begin(), cellTail_.begin() + static_cast<std::ptrdiff_t>(cellCount_));
    for (int i = 0; i < n; ++i) {
        const Box& b = boxes_[static_cast<std::size_t>(i)];
        if (b.x1 < b.x0) continue;
        int* const cursor = (inTail(b) ? cellTail_ : cellHead_).data();
        const int* const cells = entryCell_.data();
        int* const box = entryBox_.data();
        std::uint32_t* const marks = entryFirst_.data();
        k = boxEntryStart_[static_cast<std::size_t>(i)];
        for (int y = b.y0; y <= b.y1; ++y)
            for (int x = b.x0; x <= b.x1; ++x) {
                auto e = static_cast<std::size_t>(cursor[static_cast<std::size_t>(cells[k++])]++);
                box[e] = i;
                marks[e] = CellMarks(x, y, b.x0, b.y0, b.body);
            }
    }
    // The cells' boxes are scattered over the entries; their bounds follow in order, one pass.
    for (std::size_t e = 0; e < entries; ++e) {
        const Box& b = boxes_[static_cast<std::size_t>(entryBox_[e])];
        entryMinX_[e] = b.minx;
        entryMinY_[e] = b.miny;
        entryMaxX_[e] = b.maxx;
        entryMaxY_[e] = b.maxy;
        entryBit_[e] = b.bit;
    }

    // For the boxes off the grid: every grid box once, by its first cell.
    if (!offGrid_.empty()) {
        AssignWithRoom(firstStart_, cellCount_ + 1, 0);
        std::size_t count = 0;
        for (int i = 0; i < n; ++i) {
            const Box& b = boxes_[static_cast<std::size_t>(i)];
            if (b.x1 < b.x0) continue;
            ++firstStart_[static_cast<std::size_t>(entryCell_[boxEntryStart_[static_cast<std::size_t>(i)]]) + 1];
            ++count;
        }
        for (std::size_t c = 1; c <= cellCount_; ++c) firstStart_[c] += firstStart_[c - 1];
        ResizeWithRoom(firstMinX_, count);
        ResizeWithRoom(firstMinY_, count);
        ResizeWithRoom(firstMaxX_, count);
        ResizeWithRoom(firstMaxY_, count);
        ResizeWithRoom(firstBox_, count);
        ResizeWithRoom(firstMarks_, count);
        ResizeWithRoom(firstBit_, count);
        for (int i = 0; i < n; ++i) {
            const Box& b = boxes_[static_cast<std::size_t>(i)];
            if (b.x1 < b.x0) continue;
            const auto c = static_cast<std::size_t>(entryCell_[boxEntryStart_[static_cast<std::size_t>(i)]]);
            const auto e = static_cast<std::size_t>(firstStart_[c]++);
            firstMinX_[e] = b.minx;
            firstMinY_[e] = b.miny;
            firstMaxX_[e] = b.maxx;
            firstMaxY_[e] = b.maxy;
            firstBox_[e] = i;
            firstMarks_[e] = CellMarks(0, 0, 0, 0, b.body);
            firstBit_[e] = b.bit;
        }
        for (std::size_t c = cellCount_; c > 0; --c) firstStart_[c] = firstStart_[c - 1];
        firstStart_[0] = 0;
    }

    gridDense_ = dense;
    gridX0_ = gx0, gridY0_ = gy0;
    gridW_ = static_cast<int>(spanX), gridH_ = static_cast<int>(spanY);
    BuildCoarse(coarse_);

    // The cells, and the larger boxes' look-ups, split over lanes when there is enough to share:
    // each lane keeps its own pairs, and the sort below puts them in the one order.
    int lanes = 1;
    if (threads_ > 1 && entries >= kParallelEntries) lanes = threads_;
    lanesLastStep_ = lanes;
    if (lanes == 1) {
        SweepCells(0, cellCount_, rawPairs_, hits_);
        if (entries > 0)
            for (std::size_t j = 0; j < coarse_.boxes.size(); ++j) QueryGrid(coarse_.boxes[j], coarseFine_[j], rawPairs_, hits_);
    } else {
        laneCells_[0] = 0;
        for (int t = 1; t < lanes; ++t) {
            const auto share = static_cast<int>(entries * static_cast<std::size_t>(t) / static_cast<std::size_t>(lanes));
            const auto at = std::lower_bound(cellStart_.begin(), cellStart_.begin() + static_cast<std::ptrdiff_t>(cellCount_), share);
            laneCells_[t] = std::max(laneCells_[t - 1], static_cast<std::size_t>(at - cellStart_.begin()));
        }
        laneCells_[lanes] = cellCount_;
        laneCount_ = lanes;
        PhysicsPool::Get().Run(lanes, [](void* world, int lane) { static_cast<PhysicsWorld*>(world)->RunLane(lane); }, this);
        for (int t = 0; t < lanes; ++t) rawPairs_.insert(rawPairs_.end(), lanes_[t].pairs.begin(), lanes_[t].pairs.end());
    }
    // The larger boxes against each other on the coarser grid; the largest against every box.
    SweepCoarse(coarse_);
    if (!large_.empty()) {
        const auto size = static_cast<std::size_t>(n);
        ResizeWithRoom(boxMinX_, size);
        ResizeWithRoom(boxMinY_, size);
        ResizeWithRoom(boxMaxX_, size);
        ResizeWithRoom(boxMaxY_, size);
        ResizeWithRoom(boxBit_, size);
        ResizeWithRoom(boxMarks_, size);
        if (hits_.size() < size) ResizeWithRoom(hits_, size);
        for (std::size_t i = 0; i < size; ++i) {
            const Box& b = boxes_[i];
            boxMinX_[i] = b.minx;
            boxMinY_[i] = b.miny;
            boxMaxX_[i] = b.maxx;
            boxMaxY_[i] = b.maxy;
            boxBit_[i] = b.bit;
            boxMarks_[i] = CellMarks(0, 0, 0, 0, b.body);
        }
        for (int l : large_) TestAgainstAll(l);
    }
    SortPairs(n);
}

void PhysicsWorld::RunLane(int lane) {
    Lane& l = lanes_[lane];
    l.pairs.clear();
    const auto t = static_cast<std::size_t>(lane);
    SweepCells(laneCells_[t], laneCells_[t + 1], l.pairs, l.hits);
    if (cellCount_ == 0) return;
    const std::size_t count = coarse_.boxes.size(), lanes = static_cast<std::size_t>(laneCount_);
    for (std::size_t j = count * t / lanes; j < count * (t + 1) / lanes; ++j)
        QueryGrid(coarse_.boxes[j], coarseFine_[j], l.pairs, l.hits);
}

void PhysicsWorld::SweepCells(std::size_t from, std::size_t to, std::vector<Pair>& out, std::vector<std::uint8_t>& hits) const {
    // Every cell against itself. Two boxes may share several cells; the pair counts only in the
    // first cell of their common part, the one where a first row and a first column of the two
    // boxes meet.
    for (std::size_t c = from; c < to; ++c) {
        const int s = cellStart_[c], e = cellStart_[c + 1];
        if (e - s > static_cast<int>(hits.size())) ResizeWithRoom(hits, static_cast<std::size_t>(e - s));
        const int heads = std::min(tailStart_[c], e - 1);
        for (int p = s; p < heads; ++p) {
            const auto pi = static_cast<std::size_t>(p);
            const float ax0 = entryMinX_[pi], ay0 = entryMinY_[pi], ax1 = entryMaxX_[pi], ay1 = entryMaxY_[pi];
            const std::uint32_t fa = entryFirst_[pi];
            const int a = entryBox_[pi];
            const std::uint32_t meetsA = boxes_[static_cast<std::size_t>(a)].meets;
            const std::size_t q0 = pi + 1;
            const std::size_t m = static_cast<std::size_t>(e) - q0;
            MarkOverlaps(ax0, ay0, ax1, ay1, fa, 0u, meetsA, entryMinX_.data() + q0, entryMinY_.data() + q0,
                         entryMaxX_.data() + q0, entryMaxY_.data() + q0, entryFirst_.data() + q0,
                         entryBit_.data() + q0, hits.data(), m);
            ForEachHit(hits.data(), m, [&](std::size_t q) {
                int b = entryBox_[q0 + q];
                int lo = std::min(a, b), hi = std::max(a, b);
                if (OverlapsPast(boxes_[static_cast<std::size_t>(lo)], boxes_[static_cast<std::size_t>(hi)]))
                    out.push_back(Pair{lo, hi});
            });
        }
    }
}

void PhysicsWorld::SortPairs(int n) {
    // Two counting sorts, by the higher index and then, stably, by the lower: linear in boxes and
    // pairs, and the order of sorting by (lower, higher).
    const auto size = static_cast<std::size_t>(n);
    auto countingSort = [this, size](const std::vector<Pair>& in, std::vector<Pair>& out, bool byLower) {
        AssignWithRoom(pairStart_, size + 1, 0);
        for (const Pair& p : in) ++pairStart_[static_cast<std::size_t>(byLower ? p.a : p.b) + 1];
        for (std::size_t k = 1; k <= size; ++k) pairStart_[k] += pairStart_[k - 1];
        ResizeWithRoom(out, in.size());
        for (const Pair& p : in)
            out[static_cast<std::size_t>(pairStart_[static_cast<std::size_t>(byLower ? p.a : p.b)]++)] = p;
    };
    countingSort(rawPairs_, byHigher_, false);
    countingSort(byHigher_, found_, true);
}

void PhysicsWorld::FindPairsAllPairs() {
    found_.clear();
    const int n = static_cast<int>(boxes_.size());
    for (int i = 0; i < n; ++i) {
        const Box& a = boxes_[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < n; ++j)
            if (Overlaps(a, boxes_[static_cast<std::size_t>(j)])) found_.push_back(Pair{i, j});
    }
}

void PhysicsWorld::DiffContacts() {
    // found_ is sorted by (lower, higher) box index, and box order follows slot order, so the
    // keys come out sorted and merge against last step's contacts in one pass.
    events_.clear();
    foundContacts_.clear();
    RoomFor(events_, found_.size());
    RoomFor(foundContacts_, found_.size());
    std::size_t old = 0;
    for (const Pair& p : found_) {
        const Box& a = boxes_[static_cast<std::size_t>(p.a)];
        const Box& b = boxes_[static_cast<std::size_t>(p.b)];
        std::uint64_t key = PairKey(a.slot, b.slot);
        auto sa = static_cast<std::size_t>(a.slot), sb = static_cast<std::size_t>(b.slot);
        std::uint32_t ga = slotGeneration_[sa], gb = slotGeneration_[sb];
        while (old < contacts_.size() && contacts_[old].key < key) ++old;
        bool stay = old < contacts_.size() && contacts_[old].key == key && contacts_[old].genA == ga &&
                    contacts_[old].genB == gb;
        foundContacts_.push_back(Contact{key, ga, gb});
        // Only sides with someone listening are told; a pair nobody hears is not queued.
        const std::uint8_t wanted = stay ? kListenStay : kListenEnter;
        const bool toA = (a.listen & wanted) != 0, toB = (b.listen & wanted) != 0;
        if (toA || toB) events_.push_back(Event{colliders_[sa], colliders_[sb], ga, gb, !stay, toA, toB});
    }
    contacts_.swap(foundContacts_);
}

void PhysicsWorld::PushApart() {
    for (const Pair& p : found_) {
        const Box& a = boxes_[static_cast<std::size_t>(p.a)];
        const Box& b = boxes_[static_cast<std::size_t>(p.b)];
        if (a.solid && b.solid) PushPair(a, b);
    }
    // Each pair sees the pushes of the pairs before it, so a crowd settles instead of opposite
    // pushes cancelling out; the bodies move once, at the end.
    for (int i : movedBodies_) {
        const BodyMove& m = moves_[static_cast<std::size_t>(i)];
        Transform& t = bodies_[static_cast<std::size_t>(i)]->gameObject()->transform();
        Vec3 pos = t.position();
        t.setPosition({pos.x + m.dx, pos.y + m.dy, pos.z});
    }
}

void PhysicsWorld::PushPair(const Box& a, const Box& b) {
    const Rigidbody* ra = a.body >= 0 ? bodies_[static_cast<std::size_t>(a.body)] : nullptr;
    const Rigidbody* rb = b.body >= 0 ? bodies_[static_cast<std::size_t>(b.body)] : nullptr;
    bool axMove = ra && !ra->isKinematic && !ra->freezePositionX;
    bool ayMove = ra && !ra->isKinematic && !ra->freezePositionY;
    bool bxMove = rb && !rb->isKinematic && !rb->freezePositionX;
    bool byMove = rb && !rb->isKinematic && !rb->freezePositionY;
    float dx = b.cx - a.cx, dy = b.cy - a.cy;
    if (a.body >= 0) {
        dx -= moves_[static_cast<std::size_t>(a.body)].dx;
        dy -= moves_[static_cast<std::size_t>(a.body)].dy;
    }
    if (b.body >= 0) {
        dx += moves_[static_cast<std::size_t>(b.body)].dx;
        dy += moves_[static_cast<std::size_t>(b.body)].dy;
    }
    // How far the bounds must move apart along each world axis (more than their common part
    // when one holds the other).
    float ox = 0.5f * (a.maxx - a.minx + b.maxx - b.minx) - std::fabs(dx);
    float oy = 0.5f * (a.maxy - a.miny + b.maxy - b.miny) - std::fabs(dy);
    bool xOk = (axMove || bxMove) && ox > 0.0f;
    bool yOk = (ayMove || byMove) && oy > 0.0f;
    if (!xOk && !yOk) return;
    bool alongX = xOk && (!yOk || ox <= oy);
    float overlap = alongX ? ox : oy;
    float d = alongX ? dx : dy;
    bool aMoves = alongX ? axMove : ayMove;
    bool bMoves = alongX ? bxMove : byMove;
    // Coincident centres: a goes to the negative side, b to the positive.
    float sign = d < 0.0f ? -1.0f : 1.0f;
    float shareA = 0.0f, shareB = 0.0f;
    if (aMoves && bMoves) {
        float ma = UsableMass(ra->mass), mb = UsableMass(rb->mass);
        shareA = mb / (ma + mb);
        shareB = ma / (ma + mb);
    } else {
        shareA = aMoves ? 1.0f : 0.0f;
        shareB = bMoves ? 1.0f : 0.0f;
    }
    auto push = [&](int body, float amount) {
        BodyMove& m = moves_[static_cast<std::size_t>(body)];
        if (!m.moved) {
            m.moved = true;
            PushWithRoom(movedBodies_, body);
        }
        if (alongX)
            m.dx += amount;
        else
            m.dy += amount;
    };
    if (aMoves) push(a.body, -sign * overlap * shareA);
    if (bMoves) push(b.body, sign * overlap * shareB);
}

bool PhysicsWorld::StillLive(const Collider& c, std::uint32_t gen) const {
    return c.world_ == this && c.generation_ == gen;
}

void PhysicsWorld::Dispatch() {
    // Callbacks may switch colliders on and off; events_ is not touched until the next step.
    // The colliders and objects of coming events are fetched ahead: they lie all over the heap.
    constexpr std::size_t kAhead = 8;
    for (std::size_t k = 0; k < events_.size(); ++k) {
        if (k + kAhead < events_.size()) {
            __builtin_prefetch(events_[k + kAhead].a);
            __builtin_prefetch(events_[k + kAhead].b);
        }
        if (k + kAhead / 2 < events_.size()) {
            __builtin_prefetch(events_[k + kAhead / 2].a->gameObject());
            __builtin_prefetch(events_[k + kAhead / 2].b->gameObject());
        }
        Event e = events_[k];
        if (e.toA) DeliverSide(*e.a, e.genA, *e.b, e.genB, e.enter);
        if (e.toB) DeliverSide(*e.b, e.genB, *e.a, e.genA, e.enter);
    }
}

void PhysicsWorld::DeliverSide(Collider& self, std::uint32_t selfGen, Collider& other, std::uint32_t otherGen,
                               bool enter) {
    Rigidbody* body = self.body_;
    GameObject* own = self.gameObject();
    const bool declaredOnly = self.layer_ != 0;
    if (declaredOnly && self.listenerCount_ >= 0 && self.listenStamp_ == componentsStamp_ && self.listenBody_ == body) {
        // The same calls as walking the objects below: the declaring components in order, the
        // body's object only if the body is still in the world once the own object is done.
        const auto wanted = static_cast<std::uint8_t>(enter ? ContactEvents::Enter : ContactEvents::Stay);
        if (!StillLive(self, selfGen) || !StillLive(other, otherGen)) return;
        for (int i = 0; i < self.listenerCount_; ++i) {
            const bool onBody = i >= self.ownListeners_;
            if (i == self.ownListeners_ && !(body && body->world_ == this && body->gameObject() != own)) return;
            Component* c = self.listeners_[i];
            if (!(self.listenerEvents_[i] & wanted) || !c->isActiveAndEnabled()) continue;
            if (enter)
                c->OnContactEnter(other);
            else
                c->OnContactStay(other);
            if (!StillLive(self, selfGen) || !StillLive(other, otherGen)) return;
            if (self.listenStamp_ != componentsStamp_) {
                // A callback added a component somewhere: walk the objects from here, as before.
                GameObject& at = onBody ? *body->gameObject() : *own;
                std::size_t from = 0;
                while (from < at.components().size() && at.components()[from].get() != c) ++from;
                DeliverTo(at, self, selfGen, other, otherGen, enter, declaredOnly, from + 1);
                if (!onBody && body && body->world_ == this && body->gameObject() != own)
                    DeliverTo(*body->gameObject(), self, selfGen, other, otherGen, enter, declaredOnly);
                return;
            }
        }
        return;
    }
    DeliverTo(*own, self, selfGen, other, otherGen, enter, declaredOnly);
    if (body && body->world_ == this && body->gameObject() != own)
        DeliverTo(*body->gameObject(), self, selfGen, other, otherGen, enter, declaredOnly);
}

void PhysicsWorld::DeliverTo(GameObject& object, Collider& self, std::uint32_t selfGen, Collider& other,
                             std::uint32_t otherGen, bool enter, bool declaredOnly, std::size_t from) {
    const auto wanted = static_cast<std::uint8_t>(enter ? ContactEvents::Enter : ContactEvents::Stay);
    // Only a callback can switch a collider off, so liveness is checked before the first call
    // and after each one. Index loop, re-reading the list: a callback may add components.
    if (!StillLive(self, selfGen) || !StillLive(other, otherGen)) return;
    for (std::size_t i = from; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        // The collider and its body never listen (their hooks are final), so skip the calls.
        if (c == &self || c == self.body_ || !c->isActiveAndEnabled()) continue;
        if (declaredOnly && !(static_cast<std::uint8_t>(c->contactEvents()) & wanted)) continue;
        if (enter)
            c->OnContactEnter(other);
        else
            c->OnContactStay(other);
        if (!StillLive(self, selfGen) || !StillLive(other, otherGen)) return;
    }
}

}  // namespace engine
