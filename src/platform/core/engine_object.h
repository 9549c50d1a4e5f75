// Base of everything the engine owns (game objects and components): a slot in
// a process-wide generation table, so weak references can tell a live object
// from a destroyed one without owning it.
#pragma once

#include <cstdint>
#include <vector>

class EngineObject {
public:
    EngineObject();
    virtual ~EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

    // True while the object with this slot and generation has not been freed.
    static bool alive(std::uint32_t slot, std::uint32_t generation)
    {
        return slot < generations().size() && generations()[slot] == generation;
    }

private:
    static std::vector<std::uint32_t>& generations();
    std::uint32_t slot_;
    std::uint32_t generation_;
};
