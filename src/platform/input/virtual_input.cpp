/*
 * Keeps named buttons and axes in two static lists, written by the setters and read by name. A
 * button change is stamped with the coming frame's number, and the down and up queries compare
 * that stamp with the current frame. Reading an unknown name gives false or 0 and adds nothing.
 */
#include "platform/input/virtual_input.h"

#include "platform/core/time.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct VirtualButton {
    std::string name;
    bool held = false;
    std::int64_t downFrame = -1, upFrame = -1;  // frame in which the edge reads true
};

struct VirtualAxis {
    std::string name;
    float value = 0;
};

// A handful of names each: a list beats a map and never allocates to look up.
std::vector<VirtualButton>& buttons()
{
    static std::vector<VirtualButton> list;
    return list;
}

std::vector<VirtualAxis>& axes()
{
    static std::vector<VirtualAxis> list;
    return list;
}

// The pointer holds only until the list grows or is cleared, so use it at once.
template <class T> T* find(std::vector<T>& list, std::string_view name)
{
    for (T& item : list)
        if (item.name == name) return &item;
    return nullptr;
}

template <class T> T& findOrAdd(std::vector<T>& list, std::string_view name)
{
    if (T* item = find(list, name)) return *item;
    list.push_back(T{std::string(name)});
    return list.back();
}

}  // namespace

void VirtualInput::setButton(std::string_view name, bool down)
{
    VirtualButton& b = findOrAdd(buttons(), name);
    // Repeating a state leaves the stamps alone, so holding a button doesn't renew its down edge.
    if (b.held == down) return;
    // held changes now, the edge a frame later: pressed in frame 10, getButton is true at once and
    // getButtonDown in frame 11, for every reader whatever its order in the frame.
    b.held = down;
    (down ? b.downFrame : b.upFrame) = Time::frameCount() + 1;
}

bool VirtualInput::getButton(std::string_view name)
{
    const VirtualButton* b = find(buttons(), name);
    return b && b->held;
}

bool VirtualInput::getButtonDown(std::string_view name)
{
    const VirtualButton* b = find(buttons(), name);
    return b && b->downFrame == Time::frameCount();
}

bool VirtualInput::getButtonUp(std::string_view name)
{
    const VirtualButton* b = find(buttons(), name);
    return b && b->upFrame == Time::frameCount();
}

void VirtualInput::setAxis(std::string_view name, float value) { findOrAdd(axes(), name).value = value; }

float VirtualInput::getAxis(std::string_view name)
{
    const VirtualAxis* a = find(axes(), name);
    return a ? a->value : 0.0f;
}

void VirtualInput::reset()
{
    buttons().clear();
    axes().clear();
}
