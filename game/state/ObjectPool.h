/*
 * Keeps pointers to objects it does not own in a circular vector: head_ is the slot of the first
 * and size_ the number held. Logical index i lives in slot head_ + i, wrapped, and element access
 * and iterators go through that mapping, so either end can grow or shrink without moving the other
 * objects. front, back and both pops need a pool that is not empty.
 */
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

// The idle objects of one kind, in a ring: taken from the front, given back at the end. Storage
// grows only when it is full (while a pool is filled at set-up), so taking and giving back in a
// run never allocates.
class ObjectPool {
public:
    using value_type = engine::GameObject*;

    // Holds a logical index, not a slot, so it keeps its position when the ring is regrown; after
    // pop_front the same iterator stands on the next object. References taken from it do not
    // outlive a regrow.
    class iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = engine::GameObject*;
        using difference_type = std::ptrdiff_t;
        using pointer = engine::GameObject* const*;
        using reference = engine::GameObject* const&;

        iterator() = default;
        iterator(const ObjectPool* pool, std::size_t index) : pool_(pool), index_(index) {}
        reference operator*() const { return (*pool_)[index_]; }
        reference operator[](difference_type n) const { return (*pool_)[Offset(n)]; }
        iterator& operator++() {
            ++index_;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++index_;
            return old;
        }
        iterator& operator--() {
            --index_;
            return *this;
        }
        iterator operator--(int) {
            iterator old = *this;
            --index_;
            return old;
        }
        iterator& operator+=(difference_type n) {
            index_ = Offset(n);
            return *this;
        }
        iterator& operator-=(difference_type n) { return *this += -n; }
        friend iterator operator+(iterator it, difference_type n) { return it += n; }
        friend iterator operator+(difference_type n, iterator it) { return it += n; }
        friend iterator operator-(iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const iterator& a, const iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        // Only the indices are compared, so both iterators must come from the same pool.
        friend bool operator==(const iterator& a, const iterator& b) { return a.index_ == b.index_; }
        friend auto operator<=>(const iterator& a, const iterator& b) { return a.index_ <=> b.index_; }

    private:
        std::size_t Offset(difference_type n) const {
            return static_cast<std::size_t>(static_cast<difference_type>(index_) + n);
        }
        const ObjectPool* pool_ = nullptr;
        std::size_t index_ = 0;
    };
    using const_iterator = iterator;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Keeps the storage: a pool refilled to its old size allocates nothing.
    void clear() {
        head_ = 0;
        size_ = 0;
    }
    void reserve(std::size_t n) {
        if (n > ring_.size()) Regrow(n);
    }

    engine::GameObject* const& operator[](std::size_t i) const { return ring_[Wrap(head_ + i)]; }
    engine::GameObject*& operator[](std::size_t i) { return ring_[Wrap(head_ + i)]; }
    engine::GameObject* front() const { return (*this)[0]; }
    engine::GameObject* back() const { return (*this)[size_ - 1]; }
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, size_}; }

    void swap(ObjectPool& other) noexcept {
        ring_.swap(other.ring_);
        std::swap(head_, other.head_);
        std::swap(size_, other.size_);
    }

    void push_back(engine::GameObject* o) {
        if (size_ == ring_.size()) Regrow(size_ * 2);
        ring_[Wrap(head_ + size_)] = o;
        ++size_;
    }
    void push_front(engine::GameObject* o) {
        if (size_ == ring_.size()) Regrow(size_ * 2);
        // Adding the length before taking 1 keeps the unsigned sum from going below zero. With 16
        // slots, head_ 0 becomes 15 and head_ 5 becomes 20 - 16 = 4.
        head_ = Wrap(head_ + ring_.size() - 1);
        ring_[head_] = o;
        ++size_;
    }
    void pop_front() {
        head_ = Wrap(head_ + 1);
        --size_;
    }
    void pop_back() { --size_; }

private:
    // One subtraction is enough because callers pass less than twice the ring's length: with 16
    // slots, head_ 14 and index 3 give 17 - 16 = 1.
    std::size_t Wrap(std::size_t i) const { return i < ring_.size() ? i : i - ring_.size(); }
    void Regrow(std::size_t capacity) {
        // The first push on a new pool asks for 0 * 2 = 0 slots, and this lifts it to 16.
        if (capacity < 16) capacity = 16;
        std::vector<engine::GameObject*> bigger(capacity, nullptr);
        // Copies in logical order through the old head_, so head_ may be zeroed only after the
        // copy.
        for (std::size_t i = 0; i < size_; ++i) bigger[i] = (*this)[i];
        ring_.swap(bigger);
        head_ = 0;
    }

    std::vector<engine::GameObject*> ring_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};
