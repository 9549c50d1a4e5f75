/*
 * Gives each engine object a slot and that slot's current generation, taking the most recently
 * freed slot first and growing the table only when none is free.
 */
#include "platform/core/engine_object.h"

namespace {
std::vector<std::uint32_t> freeSlots;
}

std::vector<std::uint32_t>& EngineObject::generations()
{
    static std::vector<std::uint32_t> table;
    return table;
}

EngineObject::EngineObject()
{
    auto& gens = generations();
    if (!freeSlots.empty()) {
        slot_ = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(gens.size());
        gens.push_back(1);
    }
    generation_ = gens[slot_];
}

EngineObject::~EngineObject()
{
    // A new generation makes every old reference to this slot read empty.
    auto& gens = generations();
    gens[slot_] += 1;
    // Skips 0 when the counter wraps, so no object ever carries generation 0.
    if (gens[slot_] == 0) gens[slot_] = 1;
    freeSlots.push_back(slot_);
}
