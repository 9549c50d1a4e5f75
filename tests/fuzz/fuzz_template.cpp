// Template files: an object tree placed as a scene's one object.
#define LONGSHOT_FUZZ_WRAP(text) ("{\"objects\": [" + (text) + "]}")
#include "fuzz_scene.cpp"
