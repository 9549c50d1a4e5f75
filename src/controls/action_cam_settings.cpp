/*
 * Reads one step of the bullet camera's table from JSON into an ActionCamSettings, handing
 * readRecord a list that pairs each key with its member.
 */
#include "controls/action_cam_settings.h"

#include "mission/record_codec.h"

void FieldCodec<ActionCamSettings>::read(const Json& j, ActionCamSettings& out, FieldReader& r)
{
    // The strings are the keys looked up in the data and are independent of the member names: a
    // member may be renamed freely, but its string must stay. A new member needs its own pair here
    // to be read.
    readRecord<ActionCamSettings>(j, out, r, "ActionCamSettings",
                                  {{"Stepdistance", &ActionCamSettings::Stepdistance},
                                   {"SteptimeScale", &ActionCamSettings::SteptimeScale},
                                   {"StepCamDistance", &ActionCamSettings::StepCamDistance},
                                   {"StepBulletScale", &ActionCamSettings::StepBulletScale},
                                   {"TimeforThisStep", &ActionCamSettings::TimeforThisStep},
                                   {"FieldOfView", &ActionCamSettings::FieldOfView},
                                   {"BulletSpeed", &ActionCamSettings::BulletSpeed},
                                   {"CamMoveSpeed", &ActionCamSettings::CamMoveSpeed},
                                   {"CamFOVSpeed", &ActionCamSettings::CamFOVSpeed},
                                   {"isLookAt", &ActionCamSettings::isLookAt}});
}
