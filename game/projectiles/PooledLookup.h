#pragma once

// Finds the attack component of a pooled object (on the object or on its first child) once
// and remembers it, so a launch looks nothing up by type. Entries live as long as the
// component: its destructor calls Forget, so a later object at the same address is never
// mistaken for an old one.

#include "engine/core/GameObject.h"

#include <unordered_map>

template <typename T>
class PooledLookup {
public:
    static T* Of(engine::GameObject* root) {
        if (!root) return nullptr;
        auto it = map_.find(root);
        if (it != map_.end()) return it->second;
        T* c = root->GetComponent<T>();
        if (!c && root->transform().childCount() > 0) c = root->transform().GetChild(0)->gameObject()->GetComponent<T>();
        if (c) Remember(root, c);
        return c;
    }
    static void Remember(engine::GameObject* root, T* c) {
        map_[root] = c;
        c->pooledRoot_ = root;
    }
    static void Forget(engine::GameObject* root) {
        if (root) map_.erase(root);
    }

private:
    // On no board: each entry leaves with its component, so the map is empty once the scene that
    // made them is gone; a reset with the shared state would only drop entries live objects need.
    static inline std::unordered_map<const engine::GameObject*, T*> map_;
};
