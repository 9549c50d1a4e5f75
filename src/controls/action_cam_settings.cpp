/*
 * Fills one ActionCamSettings from a JSON value through a table of its ten members, built on the
 * first read and reused afterwards.
 */
#include "controls/action_cam_settings.h"

#include "platform/data/record_reader.h"

void FieldCodec<ActionCamSettings>::read(const Json& j, ActionCamSettings& out, FieldReader& r)
{
    static const auto fields = LONGSHOT_RECORD(ActionCamSettings, Stepdistance, SteptimeScale, StepCamDistance, StepBulletScale,
                                               TimeforThisStep, FieldOfView, BulletSpeed, CamMoveSpeed, CamFOVSpeed, isLookAt);
    fields.read(j, out, r);
}
