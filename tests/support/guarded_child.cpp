// The guarded child: fork, resource limits, and the child's result read back by the parent.
#include "support/guarded_child.h"

#include <sys/resource.h>  // setrlimit
#include <sys/wait.h>      // waitpid
#include <unistd.h>        // fork, alarm, _exit

int run_guarded(const std::function<int()>& body, int cpu_seconds, int wall_seconds) {
  const pid_t child = fork();
  if (child < 0) return 99;
  if (child == 0) {
    const rlimit cpu = {static_cast<rlim_t>(cpu_seconds), static_cast<rlim_t>(cpu_seconds)};
    setrlimit(RLIMIT_CPU, &cpu);
    alarm(static_cast<unsigned>(wall_seconds));
    _exit(body());  // no destructors: the parent owns every folder and file of the test
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return 99;
  if (WIFSIGNALED(status)) return 100 + WTERMSIG(status);
  return WEXITSTATUS(status);
}
