#include "probe.h"

#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"

void Probe::Awake()
{
    // Scene data is in place for every object before any creation call runs.
    std::string seen = "none";
    if (other)
        if (Probe* p = other->getComponent<Probe>()) seen = p->label;
    Journal::add(label + ".Awake(other=" + seen + ")");
}

void Probe::Update()
{
    ++frames;
    Journal::add(label + ".Update");
}

LONGSHOT_COMPONENT(Probe)
{
    r.field("label", &Probe::label);
    r.field("other", &Probe::other);
    r.op("ping", &Probe::ping);
    r.op("pong", &Probe::pong);
}
