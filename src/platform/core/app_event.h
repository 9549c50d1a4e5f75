// What the system did to the application, as the window layer reports it.
// Leaving (the window loses focus or is minimised, a phone is about to go to
// the background) pauses the application: every service and component hears
// applicationPause(true) / OnApplicationPause(true) once; coming back in any
// of the ways resumes it. The game never sees the back-end's own events.
#pragma once

enum class AppEvent { FocusLost, FocusGained, Minimized, Restored, WillEnterBackground, EnteredForeground };

constexpr bool appEventLeaves(AppEvent e)
{
    return e == AppEvent::FocusLost || e == AppEvent::Minimized || e == AppEvent::WillEnterBackground;
}

constexpr const char* appEventName(AppEvent e)
{
    switch (e) {
    case AppEvent::FocusLost: return "focus lost";
    case AppEvent::FocusGained: return "focus gained";
    case AppEvent::Minimized: return "minimized";
    case AppEvent::Restored: return "restored";
    case AppEvent::WillEnterBackground: return "going to the background";
    case AppEvent::EnteredForeground: return "back in the foreground";
    }
    return "?";
}
