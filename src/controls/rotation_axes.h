// Which angles a stand-alone look component turns.
#pragma once

enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };
