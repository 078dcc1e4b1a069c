// Runs one command with standard input from a file and standard output to /dev/null, and
// prints its wall time and processor time (user + system) in milliseconds:
//   lexadra-bench-cas INPUT COMMAND [ARGUMENT]...
// Processor time counts only the command's own work, so it varies less than wall time
// when other programs share the machine.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace {

double Ms(const timeval &t) {
    return t.tv_sec * 1e3 + t.tv_usec / 1e3;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fputs("Použitie: lexadra-bench-cas VSTUP PRÍKAZ [ARGUMENT]...\n", stderr);
        return 2;
    }
    const auto zaciatok = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int vstup = ::open(argv[1], O_RDONLY);
        const int nic = ::open("/dev/null", O_WRONLY);
        if (vstup < 0 || nic < 0) _exit(127);
        ::dup2(vstup, STDIN_FILENO);
        ::dup2(nic, STDOUT_FILENO);
        ::execvp(argv[2], argv + 2);
        _exit(127);
    }
    int stav = 0;
    rusage r{};
    if (pid < 0 || ::wait4(pid, &stav, 0, &r) != pid) return 1;
    const std::chrono::duration<double, std::milli> stena =
        std::chrono::steady_clock::now() - zaciatok;
    std::printf("%.1f %.1f\n", stena.count(), Ms(r.ru_utime) + Ms(r.ru_stime));
    return WIFEXITED(stav) && WEXITSTATUS(stav) == 0 ? 0 : 1;
}
