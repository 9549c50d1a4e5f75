/*
 * Writes one line of text to a shared journal for each operation called and each pointer event
 * heard, so that a test can compare what happened, and in what order, with a list of strings.
 * Scene bindings reach UiProbe through the names registered at the end, while PointerProbe is
 * reached through its handler overrides. Both put their label in front of the line, which lets one
 * journal tell several probes apart.
 */
#include "ui_probe.h"

#include "platform/data/component_registration.h"

#include <algorithm>
#include <sstream>

std::vector<std::string>& UiJournal::lines()
{
    // Made on the first call and shared by the whole program, so lines stay from test to test
    // until clear() is called.
    static std::vector<std::string> l;
    return l;
}

int UiJournal::count(const std::string& line)
{
    return static_cast<int>(std::count(lines().begin(), lines().end(), line));
}

void UiProbe::hit() { UiJournal::lines().push_back(label + ".hit"); }
void UiProbe::hitWith(int n) { UiJournal::lines().push_back(label + ".hitWith(" + std::to_string(n) + ")"); }
void UiProbe::takeValue(float v)
{
    // A stream writes 4.0f as "4" and 7.5f as "7.5", which is what tests compare with;
    // std::to_string would give "4.000000".
    std::ostringstream s;
    s << label << ".takeValue(" << v << ")";
    UiJournal::lines().push_back(s.str());
}
void UiProbe::takeFlag(bool on) { UiJournal::lines().push_back(label + ".takeFlag(" + (on ? "true" : "false") + ")"); }
void UiProbe::takeText(std::string s) { UiJournal::lines().push_back(label + ".takeText(" + s + ")"); }

void PointerProbe::onPointerDown(const PointerEvent&) { UiJournal::lines().push_back(label + ".down"); }
void PointerProbe::onPointerUp(const PointerEvent&) { UiJournal::lines().push_back(label + ".up"); }
void PointerProbe::onPointerClick(const PointerEvent&) { UiJournal::lines().push_back(label + ".click"); }
void PointerProbe::onBeginDrag(const PointerEvent&) { UiJournal::lines().push_back(label + ".beginDrag"); }
void PointerProbe::onDrag(const PointerEvent& e)
{
    UiJournal::lines().push_back(label + ".drag");
    // The journal line carries no numbers, so the movement is kept here for tests that check it.
    dragDeltas.push_back(e.delta);
}
void PointerProbe::onEndDrag(const PointerEvent&) { UiJournal::lines().push_back(label + ".endDrag"); }

// The strings are the names that scene files write under "operation"; renaming one here breaks the
// bindings that use it.
LONGSHOT_COMPONENT(UiProbe)
{
    r.field("label", &UiProbe::label);
    r.op("hit", &UiProbe::hit);
    r.op("hitWith", &UiProbe::hitWith);
    r.op("takeValue", &UiProbe::takeValue);
    r.op("takeFlag", &UiProbe::takeFlag);
    r.op("takeText", &UiProbe::takeText);
}

LONGSHOT_COMPONENT(PointerProbe) { r.field("label", &PointerProbe::label); }
