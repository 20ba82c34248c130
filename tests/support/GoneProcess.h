#pragma once

#include <sys/wait.h>
#include <unistd.h>

// The id of a process that was running a moment ago and is gone now: a
// child that ends at once, waited for. What a crashed copy of the game
// leaves behind in its temporary files' names.
inline long goneProcessId() {
    pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}
