// Must not compile: a game source that includes a back-end library.
#include <SDL2/SDL_events.h>
