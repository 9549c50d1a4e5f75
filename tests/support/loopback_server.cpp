/*
 * Runs a Python script as a child process and learns its port through a pipe on the child's
 * standard output. The constructor blocks until that line arrives or the pipe closes; the
 * destructor stops the child, then deletes the folder it served.
 */
#include "loopback_server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

LoopbackServer::LoopbackServer()
{
    std::random_device rd;
    folder_ = std::filesystem::temp_directory_path() / ("longshot_server_" + std::to_string(rd()));
    std::filesystem::create_directories(folder_);
    int out[2];
    if (pipe(out) != 0) return;
    const std::string script = std::string(LONGSHOT_TESTS_DIR) + "/support/loopback_server.py";
    const std::string folder = folder_.string();
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test that crashes takes its server with it
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        execlp("python3", "python3", script.c_str(), folder.c_str(), static_cast<char*>(nullptr));
        // Skips the exit handlers and stream buffers copied from the parent.
        _exit(127);
    }
    // While the parent held this end open, the read below would never see end of file if the child
    // died.
    close(out[1]);
    if (pid_ < 0) {
        close(out[0]);
        return;
    }
    // The first line is the port it bound.
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    // An empty line gives 0, so running() is false.
    port_ = std::atoi(line.c_str());
}

LoopbackServer::~LoopbackServer()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Waits for the child to end before its folder goes.
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

std::string LoopbackServer::address(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::serve(const std::string& name, const std::string& content) const
{
    std::ofstream(folder_ / name, std::ios::binary) << content;
}
