// A page starts no programs. The desktop's host bridge, shared with the web host, keeps a
// default launcher that spawns one; the web host always gives the bridge its own launcher
// (links in a new tab), so this answer is never asked for, and says why if it ever were.
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*,
                            const posix_spawnattr_t*, char* const[], char* const[]) {
    return ENOSYS;
}
