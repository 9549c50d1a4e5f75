/*
 * Dresses the object's mesh in the entry of myMaterials that the shared variant index picks. With
 * three materials, indices 0 to 2 are used and 3 only logs the warning. An object without a
 * MeshRenderer is left alone.
 */
#include "characters/change_material.h"

#include "mission/enemy_material_variant.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/data/component_registration.h"
#include "platform/render/mesh_renderer.h"

void ChangeMaterial::Start()
{
    const int index = EnemyMaterialVariant::mat;
    // A list shorter than the variant count keeps the mesh's own material.
    if (index < 0 || index >= static_cast<int>(myMaterials.size())) {
        Log::warning("ChangeMaterial on ", gameObject().name, ": no material ", index, ", keeping its own");
        return;
    }
    if (MeshRenderer* mesh = gameObject().getComponent<MeshRenderer>()) mesh->material = myMaterials[static_cast<std::size_t>(index)];
}

LONGSHOT_COMPONENT(ChangeMaterial) { r.field("myMaterials", &ChangeMaterial::myMaterials); }
