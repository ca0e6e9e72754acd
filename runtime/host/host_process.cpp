/*
 * Launches a host program through posix_spawnp with its descriptors, process group and signal mask
 * set up beforehand, and later kills and reaps it. The two calls meet in the pid: the child leads
 * a group whose id is that pid, so the negated pid reaches its descendants too.
 */
#include "runtime/host/host_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace gx {

pid_t SpawnHostProgram(const std::vector<std::string>& arguments, const HostSpawn& how) {
  if (arguments.empty() || arguments[0].empty()) return -1;
  std::vector<char*> argv;
  // The pointers borrow the strings of arguments, which outlive the spawn call.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  for (int fd = 1; fd <= 2; ++fd) {
    if (how.outputTo >= 0) {
      posix_spawn_file_actions_adddup2(&actions, how.outputTo, fd);
    } else if (!how.shareOutput) {
      posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_WRONLY, 0);
    }
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  short flags = POSIX_SPAWN_SETPGROUP;
  if (how.unblockSignals) {
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    flags |= POSIX_SPAWN_SETSIGMASK;
  }
  posix_spawnattr_setflags(&attributes, flags);
  // Zero makes the group id the child's own pid, on which EndHostProgram relies.
  posix_spawnattr_setpgroup(&attributes, 0);

  pid_t pid = 0;
  // glibc reports a failed exec through the result, not through exit code 127.
  const int failed = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return failed != 0 ? -1 : pid;
}

void EndHostProgram(pid_t pid) {
  kill(-pid, SIGKILL);
  kill(pid, SIGKILL);
  int status = 0;
  // A signal can interrupt the wait, which then starts again; another error, such as a child
  // already reaped, ends the loop.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace gx
