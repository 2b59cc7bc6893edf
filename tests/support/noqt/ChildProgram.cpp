/*
 * Runs a child program to its end and collects its two output streams through pipes. RunProgram
 * makes the pipes and the argument list, forks, and lets StartChild turn the child into the
 * program. The parent then reads both pipes side by side until they end or the deadline passes,
 * and only afterwards reaps the child and takes its exit code.
 */
#include "tests/support/noqt/ChildProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

namespace BramoInstaller::TestSupport::NoQt {

namespace {

// Sets the entries to -1, so a pipe that was never made or is already closed can be passed again
// without harm.
void CloseBoth(int pipe[2])
{
    for (int i = 0; i < 2; ++i) {
        if (pipe[i] >= 0)
            ::close(pipe[i]);
        pipe[i] = -1;
    }
}

// The child's side: its output into the pipes, its input empty, then the program. A test program has
// threads, so between fork and exec nothing allocates: the argument list is made before the fork.
[[noreturn]] void StartChild(const char* program, char* const* argv, const char* workingFolder, int output,
                             int error)
{
    const int empty = ::open("/dev/null", O_RDONLY);
    // The pipe ends are close-on-exec, but the copies dup2 makes are not: only descriptors 0 to 2
    // carry them into the program. A failure here or in exec ends the child with code 127, which
    // the parent sees as an ordinary exit code.
    if (empty < 0 || ::dup2(empty, 0) < 0 || ::dup2(output, 1) < 0 || ::dup2(error, 2) < 0)
        ::_exit(127);
    if (*workingFolder && ::chdir(workingFolder) != 0)
        ::_exit(127);
    ::execvp(program, argv);
    ::_exit(127);
}

} // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingFolder, int timeoutMs)
{
    ProgramResult result;
    int output[2] = {-1, -1};
    int error[2] = {-1, -1};
    // Without O_CLOEXEC a child started by another thread could inherit a write end and keep the
    // reader from seeing the end of the output.
    if (::pipe2(output, O_CLOEXEC) != 0 || ::pipe2(error, O_CLOEXEC) != 0) {
        CloseBoth(output);
        CloseBoth(error);
        result.standardError = "the pipes for the program's output cannot be made";
        return result;
    }
    // Holds pointers into the caller's strings, not copies; execvp needs the closing null pointer.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0)
        StartChild(program.c_str(), argv.data(), workingFolder.c_str(), output[1], error[1]);
    ::close(output[1]);
    ::close(error[1]);
    // The parent must give up its write ends, or its own copies would keep the pipes from ever
    // ending.
    output[1] = error[1] = -1;
    if (child < 0) {
        CloseBoth(output);
        CloseBoth(error);
        result.standardError = "the program cannot be started";
        return result;
    }

    // One deadline covers the whole run: with a limit of 5000 ms and 1200 ms gone, the next poll
    // waits at most 3800 ms.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Both pipes are watched together, since a program blocked on a full error pipe would never
    // finish the output being waited for.
    struct pollfd entries[2] = {{output[0], POLLIN, 0}, {error[0], POLLIN, 0}};
    std::string* targets[2] = {&result.standardOutput, &result.standardError};
    bool timedOut = false;
    while (entries[0].fd >= 0 || entries[1].fd >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        const int ready = ::poll(entries, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2 && ready > 0; ++i) {
            // A hang-up without data also sets revents; the read then returns 0 and closes the
            // entry.
            if (entries[i].fd < 0 || entries[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t received = ::read(entries[i].fd, buffer, sizeof buffer);
            if (received > 0) {
                targets[i]->append(buffer, static_cast<std::size_t>(received));
            } else if (received == 0 || errno != EINTR) {
                ::close(entries[i].fd);
                // poll skips negative descriptors, and the loop ends once both are negative.
                entries[i].fd = -1;
            }
        }
    }
    if (timedOut)
        ::kill(child, SIGKILL);
    // Entries are still open here only after a time-out or a failed poll.
    for (auto& entry : entries) {
        if (entry.fd >= 0)
            ::close(entry.fd);
    }
    int status = 0;
    // Reaps the child, killed or not, so that no zombie stays behind; a signal merely repeats the
    // wait.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!timedOut && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

} // namespace BramoInstaller::TestSupport::NoQt
