/*
 * Keeps a list of the enabled billboards in which each one knows its own index. Removal moves the
 * last entry into the gap instead of shifting the rest, so the list order can change and must not
 * carry meaning.
 */
#include "platform/render/billboard.h"

#include "platform/data/component_registration.h"

namespace {
std::vector<Billboard*>& billboards()
{
    static std::vector<Billboard*> list;
    return list;
}
}  // namespace

const std::vector<Billboard*>& Billboard::all() { return billboards(); }

void Billboard::OnEnable()
{
    // Enabling twice must not list the object twice.
    if (listIndex_ >= 0) return;
    listIndex_ = static_cast<int>(billboards().size());
    billboards().push_back(this);
}

void Billboard::OnDisable()
{
    if (listIndex_ < 0) return;
    auto& list = billboards();
    Billboard* last = list.back();
    list[static_cast<std::size_t>(listIndex_)] = last;
    // If this object is itself the last entry, this writes its own index, so the reset to -1 has
    // to come afterwards.
    last->listIndex_ = listIndex_;
    list.pop_back();
    listIndex_ = -1;
}

Billboard::~Billboard() { OnDisable(); }

LONGSHOT_COMPONENT(Billboard)
{
    r.field("color", &Billboard::color);
    r.field("size", &Billboard::size);
    r.field("additive", &Billboard::additive);
    r.field("soft", &Billboard::soft);
    r.field("rotation", &Billboard::rotation);
}
