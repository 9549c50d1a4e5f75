/*
 * Registers the component with the current navigation service while it is enabled; either change
 * leaves the mesh to be baked again later.
 */
#include "platform/nav/nav_mesh_source.h"

#include "platform/data/component_registration.h"
#include "platform/nav/navigation_service.h"

void NavMeshSource::OnEnable()
{
    if (NavigationService* nav = NavigationService::current()) nav->addSource(*this);
}

void NavMeshSource::OnDisable()
{
    if (NavigationService* nav = NavigationService::current()) nav->removeSource(*this);
}

LONGSHOT_COMPONENT(NavMeshSource)
{
    r.field("walkable", &NavMeshSource::walkable);
}
