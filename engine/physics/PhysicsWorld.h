#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// Collision detection for one scene: live colliders and bodies register themselves.
//
// A pair is tested when at least one side has a rigid body, never two colliders of one body,
// and only when their layers meet; boxes without width or height, and objects parked at z 999,
// take no part. Contacts: enter on
// the first step a pair overlaps, stay on each later step while it does. Switching a collider
// off drops its pairs at once. Solid pairs are pushed apart in pair order, each seeing the
// pushes before it. Events are collected during the step and dispatched after it, in pair order
// (the lower registration slot first); an event is skipped when either collider went off, or off
// and on again, in an earlier callback of the dispatch.
class PhysicsWorld {
public:
    enum class Broadphase {
        Grid,      // hashed uniform grid over x-y, the game's path
        AllPairs,  // every pair tested: the reference the grid is measured and checked against
    };

    // Layer 0 is the default; the others are named by the game.
    static constexpr int kLayers = 32;

    // Boxes spanning more cells than this on a side are kept off the grid: they meet each other
    // on a coarser grid, of kCoarseFactor times the cell, and look up the grid's cells they cover
    // for the others; what spans more than kLargeCells of the coarser cells, or covers so much of
    // the grid that looking it up costs more, is tested against everything.
    static constexpr int kLargeCells = 4;
    static constexpr int kCoarseFactor = 8;
    // Objects at or beyond this world z are parked (pooled objects wait at z = 999).
    static constexpr float kParkedZ = 998.0f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step: find the overlapping pairs, push solid bodies apart, then dispatch contacts.
    void Step(float dt);
    // Forgets every collider, body and pair (scene teardown).
    void Clear();
    // Sets aside room in the step's arrays for this many live boxes, grid entries (a box has one
    // per cell it covers), grid cells and candidate pairs, so a load swelling up to them grows no
    // array mid-step; the short lists of large boxes get their usual starting room.
    void Reserve(std::size_t boxes, std::size_t entries, std::size_t cells, std::size_t pairs);

    void setBroadphase(Broadphase b) { broadphase_ = b; }
    Broadphase broadphase() const { return broadphase_; }
    // Threads the grid's phases may use, 1 to 4 (1, the default, keeps the step on the calling
    // thread). The pairs and their order are the same whatever the count; a step splits only
    // when the grid holds at least kParallelEntries entries.
    void setThreads(int threads);
    int threads() const { return threads_; }
    static constexpr std::size_t kParallelEntries = 4096;
    static constexpr int kMaxLanesForPool = 4;
    // How many threads the last step's grid phases ran on.
    int lanesLastStep() const { return lanesLastStep_; }

    // Side of a grid cell in world units; about twice the size of a typical small box.
    void setCellSize(float size);
    float cellSize() const { return cellSize_; }

    // Whether colliders on layers a and b can touch (both ways). Every pair of layers meets until
    // told otherwise; layer 0 meets every layer whatever is set, so a collider whose layer was
    // never set behaves as before layers existed.
    void SetLayersMeet(int a, int b, bool meet);
    bool LayersMeet(int a, int b) const;

    // A component was added somewhere in the scene: who listens to contacts may have changed.
    void ComponentsChanged() { ++componentsStamp_; }

    // Pairs found overlapping by the last step.
    std::size_t contactCount() const { return contacts_.size(); }

private:
    friend class Collider;
    friend class Rigidbody;
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    // A write to the collider's transform or an ancestor's: its world box is computed again.
    void MarkMoved(int slot) { slotBoxes_[static_cast<std::size_t>(slot)].moved = true; }

    // A live box as seen this step, in world space.
    struct Box {
        float cx, cy;  // centre
        float minx, miny, maxx, maxy;  // axis-aligned bounds
        float hx, hy;  // half extents along the box's own axes
        float cs, sn;  // orientation
        float cz, hz;  // interval in z
        int body;      // slot in bodies_, -1 without a body
        int slot;      // slot in colliders_
        std::uint32_t bit;    // 1 << layer
        std::uint32_t meets;  // the layers it meets, one bit each
        std::uint8_t listen;  // Listen bits: who hears its contacts
        bool solid;
        bool aligned;
        std::uint8_t level;  // 0 on the grid, 1 on the coarser one, 2 tested against everything
        int x0, y0, x1, y1;  // covered grid cells
    };
    // A collider's world box as last computed, kept by slot between steps. It is computed again
    // only when a transform write marked it moved or its local box changed; a parked collider
    // is passed over without being read (a change of its box shows once it is moved again).
    struct SlotBox {
        Vec3 localCenter, localSize;
        float cx, cy, cz;
        float hx, hy, hz;
        float cs, sn;
        bool moved;
        bool parked;   // the object sits at the parked depth
        bool empty;    // no width, no height or not finite: it touches nothing
        bool aligned;
    };
    struct CellKey {
        std::uint64_t key;  // cell x and y
        int id;             // dense cell id, -1 for an empty table slot
    };
    struct CellRange {
        int x0, y0, x1, y1;
    };
    // The coarser grid for the boxes too large for the grid, laid out as the grid is.
    struct CoarseGrid {
        float inv = 1.0f;  // cells per world unit
        std::vector<int> boxes;  // in index order
        std::vector<CellRange> cells;  // of each of boxes
        bool dense = true;
        int gx0 = 0, gy0 = 0, spanX = 0, spanY = 0;  // the covered rectangle, when dense
        std::vector<CellKey> keys;
        std::size_t mask = 0;
        std::size_t count = 0;
        std::vector<int> entryCell;
        std::vector<int> start;
        std::vector<float> minx, miny, maxx, maxy;
        std::vector<int> box;
        std::vector<std::uint32_t> first, bit;
    };
    struct BodyEntry {
        const GameObject* object;
        int body;
    };
    struct BodyMove {
        float dx, dy;
        bool moved;
    };
    struct Pair {
        int a, b;  // indices into boxes_, a < b
    };
    // A pair overlapping at the last step: (lower slot << 32 | higher slot) and the generations
    // of its two colliders, so a pair whose collider has gone since is not taken for the same.
    struct Contact {
        std::uint64_t key;
        std::uint32_t genA, genB;
    };
    // Who hears a collider's contacts: the components that declare enter or stay, or on the
    // default layer all of them.
    enum Listen : std::uint8_t { kListenEnter = 1, kListenStay = 2, kListenAll = 4 };
    struct Event {
        Collider* a;
        Collider* b;
        std::uint32_t genA, genB;
        bool enter;
        bool toA, toB;  // which sides have someone listening
    };

    void BuildBodyTable();
    int FindBody(const GameObject* object) const;
    int NearestBody(Collider& c);
    void GatherBoxes();
    void ComputeWorldBox(Collider& c, SlotBox& box, Vec3 localCenter, Vec3 localSize);
    void FindPairsGrid();
    int CellId(int x, int y);
    void BuildCoarse(CoarseGrid& grid);
    void SweepCoarse(const CoarseGrid& grid);
    // Box i against the grid's boxes in cells r of the grid.
    void QueryGrid(int i, const CellRange& r, std::vector<Pair>& out, std::vector<std::uint8_t>& hits) const;
    void SweepCells(std::size_t from, std::size_t to, std::vector<Pair>& out, std::vector<std::uint8_t>& hits) const;
    void RunLane(int lane);
    void TestAgainstAll(int l);
    void FindPairsAllPairs();
    bool Overlaps(const Box& a, const Box& b) const;
    // Overlaps without the bounds test, for candidates whose bounds are known to overlap.
    bool OverlapsPast(const Box& a, const Box& b) const;
    void SortPairs(int n);
    std::uint8_t ListenersOf(Collider& c);
    void DiffContacts();
    void PushApart();
    void PushPair(const Box& a, const Box& b);
    void Dispatch();
    void DeliverSide(Collider& self, std::uint32_t selfGen, Collider& other, std::uint32_t otherGen, bool enter);
    void DeliverTo(GameObject& object, Collider& self, std::uint32_t selfGen, Collider& other, std::uint32_t otherGen,
                   bool enter, bool declaredOnly, std::size_t from = 0);
    bool StillLive(const Collider& c, std::uint32_t gen) const;

    Broadphase broadphase_ = Broadphase::Grid;
    int threads_ = 1;
    int lanesLastStep_ = 1;
    float cellSize_ = 1.0f;
    std::uint32_t meets_[kLayers] = {};  // set to all layers by the constructor
    std::uint64_t componentsStamp_ = 1;
    std::uint64_t bodiesStamp_ = 1;  // moves on whenever a body comes or goes
    bool bodyTableBuilt_ = false;

    std::vector<Collider*> colliders_;  // by slot; null where free
    std::vector<std::uint32_t> slotGeneration_;  // of the collider in each slot, 0 where free
    std::uint32_t nextGeneration_ = 0;
    std::vector<int> freeSlots_;
    std::vector<SlotBox> slotBoxes_;  // by slot
    std::vector<Rigidbody*> bodies_;  // dense, each body knows its index

    // Rebuilt every step; kept as members so a steady step allocates nothing.
    std::vector<BodyEntry> bodyTable_;
    std::size_t bodyMask_ = 0;
    std::vector<BodyMove> moves_;
    std::vector<int> movedBodies_;
    std::vector<Box> boxes_;
    std::vector<CellKey> cellKeys_;
    std::size_t cellMask_ = 0;
    std::size_t cellCount_ = 0;
    std::vector<int> entryCell_;
    std::vector<int> cellStart_;
    std::vector<int> tailStart_;  // where each cell's tail group begins
    std::vector<int> cellHead_, cellTail_;  // counts, then cursors, of the fill
    // The grid's entries, cell by cell, as parallel arrays.
    std::vector<float> entryMinX_, entryMinY_, entryMaxX_, entryMaxY_;
    std::vector<int> entryBox_;
    std::vector<std::uint32_t> entryFirst_;  // bit 0: the box's first column, bit 1: its first row, bit 2: a body
    std::uint32_t layerCount_[kLayers] = {};
    std::vector<std::uint32_t> entryBit_;
    std::vector<std::size_t> boxEntryStart_;
    std::vector<std::uint8_t> hits_;
    std::vector<int> large_;
    CoarseGrid coarse_;
    std::vector<CellRange> coarseFine_;  // the grid cells of each of coarse_'s boxes
    std::vector<int> offGrid_;  // boxes too large for the grid, with their cells
    std::vector<CellRange> offGridCells_;
    // The grid's boxes once each, cell by cell of their first cells, as parallel arrays.
    std::vector<int> firstStart_;
    std::vector<float> firstMinX_, firstMinY_, firstMaxX_, firstMaxY_;
    std::vector<int> firstBox_;
    std::vector<std::uint32_t> firstMarks_, firstBit_;
    bool gridDense_ = true;
    int gridX0_ = 0, gridY0_ = 0, gridW_ = 0, gridH_ = 0;
    std::vector<float> boxMinX_, boxMinY_, boxMaxX_, boxMaxY_;
    std::vector<std::uint32_t> boxBit_, boxMarks_;
    std::vector<Pair> rawPairs_;
    // What each thread of a split step finds, and the cells it sweeps.
    struct Lane {
        std::vector<Pair> pairs;
        std::vector<std::uint8_t> hits;
    };
    Lane lanes_[kMaxLanesForPool];
    std::size_t laneCells_[kMaxLanesForPool + 1] = {};
    int laneCount_ = 1;
    std::vector<Pair> byHigher_;
    std::vector<int> pairStart_;
    std::vector<Pair> found_;
    std::vector<Contact> foundContacts_;
    std::vector<Contact> contacts_;  // sorted by key
    std::vector<Event> events_;
};

}  // namespace engine
