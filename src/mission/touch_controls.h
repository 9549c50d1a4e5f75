// The touch-control handlers the mission controller calls itself (its own zoom
// button, the throwable cancel before re-selecting the main gun, and taking
// the walk and run buttons away when a scene sequence takes over).
#pragma once

#include "platform/core/component.h"

class TouchControls : public Component {
public:
    virtual void zoomBtnOnClick() = 0;
    virtual void deselectGrenade() = 0;
    virtual void walkBtnUnPressed() = 0;
    virtual void runBtnUnPressed() = 0;
};
