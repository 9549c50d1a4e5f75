// Must not compile: a game source that includes a back-end library.
#include <stb_image.h>
