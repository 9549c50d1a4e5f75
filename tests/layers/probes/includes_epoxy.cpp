// Must not compile: a game source that includes a back-end library.
#include <epoxy/gl.h>
