// MenuCash: how the shop tells the main menu that the cash changed and that a
// button was pressed. The menu controller subscribes (updateDollarsText,
// showSpendCurrencyParticles, its click sound); the shop only raises the
// events, so it works with no menu in the scene.
#pragma once

#include "platform/core/event.h"

struct MenuCash {
    static inline Event<> dollarsChanged;  // redraw the cash counter
    static inline Event<> currencySpent;   // play the spend effect
    static inline Event<> clicked;         // a shop button was pressed

    // After a purchase: the counter, then the effect.
    static void spent()
    {
        dollarsChanged.invoke();
        currencySpent.invoke();
    }
};

// How the loadout pop-up hands its START MISSION and BACK to the menu that
// hosts it (the gun screen's next and back); with no menu listening, the
// pop-up loads the mission itself.
struct LoadoutButtons {
    static inline Event<> startPressed;
    static inline Event<> backPressed;
};
