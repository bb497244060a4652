// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "tools/validate/childprocess.h"

#include <fstream>
#include <iterator>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs a program without a shell, gives it empty input, gathers both output streams in one log
// file and blocks until it ends. run_program builds the log's path and passes everything to
// spawn_and_wait, of which the preprocessor keeps one form, for Windows or for POSIX; both reduce
// the outcome to an exit status or -1. read_file serves to get the log or other results back once
// the program has ended.
extern char **environ;
#endif

namespace {

#ifdef _WIN32

// One argument as the C runtime's command-line parser reads it back: in quotes,
// a quote escaped by a backslash, and backslashes doubled only before a quote.
std::wstring quoted_argument(const std::wstring &argument)
{
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote, n backslashes become 2n + 1, the last one escaping the quote; before
        // other characters they stay as they are. One backslash and a quote thus become three
        // backslashes and a quote, while a\b is unchanged.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    // Trailing backslashes stand before the closing quote, so they are doubled; otherwise the last
    // one would escape it and the next argument would run into this one.
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

int spawn_and_wait(const std::filesystem::path &folder, std::vector<std::string> argv,
                   const std::filesystem::path &log)
{
    std::wstring command_line;
    for (const std::string &argument : argv) {
        if (!command_line.empty())
            command_line += L' ';
        command_line += quoted_argument(std::filesystem::path(argument).wstring());
    }
    // TRUE makes the handles opened with it inheritable, without which the child could not use
    // them as its standard streams.
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE output = CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE)
        return -1;
    const HANDLE input = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     &inherited, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process{};
    // The program is looked up on the PATH, as posix_spawnp does.
    const BOOL started
        = CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                         nullptr, folder.c_str(), &startup, &process);
    // A started child holds its own inherited copies, so the parent's are closed whether or not
    // the start succeeded.
    CloseHandle(output);
    if (input != INVALID_HANDLE_VALUE)
        CloseHandle(input);
    if (!started)
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    const BOOL known = GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return known ? static_cast<int>(status) : -1;
}

#else

int spawn_and_wait(const std::filesystem::path &folder, std::vector<std::string> argv,
                   const std::filesystem::path &log)
{
    // posix_spawn, not system(): no shell sees the arguments. The change of
    // folder is an extension of glibc, musl and macOS to POSIX spawning.
    const std::string log_path = log.string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Comes after the opening of standard output, so that errors reach the log through the same
    // open file and share its write position.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

    std::vector<char *> arguments;
    // The pointers lead into argv's own strings, which must stay unchanged until the spawn.
    for (std::string &argument : argv)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    pid_t pid = 0;
    const int spawned
        = posix_spawnp(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;

    int status = 0;
    // A signal handled in the parent can interrupt the wait, which is then taken up again.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif

} // namespace

int run_program(const std::filesystem::path &folder, std::vector<std::string> argv,
                const std::string &log)
{
    // The only calls of one operating system are in spawn_and_wait: POSIX
    // spawning here, CreateProcess on Windows.
    return spawn_and_wait(folder, std::move(argv), folder / log);
}

std::string read_file(const std::filesystem::path &path)
{
    // Binary mode keeps line endings as written. If opening fails, the iterator equals the end
    // iterator at once and the string is empty.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
