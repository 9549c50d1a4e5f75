// The SDL back-end of the input service: the app's event loop hands every
// SDL event here. The mouse is one finger; SDL reports each click and touch
// twice (a touch as mouse events, a click as a finger), so each is taken once.
// The window's focus and minimising and a phone's background events become
// the engine's AppEvent.
#pragma once

union SDL_Event;

// Feeds one event into the current input service; other events are ignored.
void handleSdlEvent(const SDL_Event& event);
// Starts or stops SDL text input as input fields ask (once a frame).
void updateSdlTextInput();
