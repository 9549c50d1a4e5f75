// Must not compile: a game source that includes a back-end library.
#include <sqlite3.h>
