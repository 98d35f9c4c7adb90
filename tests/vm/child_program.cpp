/*
 * Starts another program in a child process whose standard output and standard error both go to
 * one file, and on destruction sends it SIGTERM and waits for it so no zombie stays. ReadFile
 * returns the whole file as text, which lets a test check what the program wrote so far.
 */
#include "child_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

ChildProgram::ChildProgram(const std::vector<std::string>& arguments, const std::string& outputFile)
{
    // The argument vector is built before the fork, so the child only has to open, redirect and
    // exec. The pointers stay valid because `arguments` outlives the call.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // In the child, fork returns 0. A failed fork leaves -1, which the destructor and IsRunning
    // treat as no program.
    pid_ = fork();
    if (pid_ == 0) {
        const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execvp(argv[0], argv.data());
        // Reached only when execvp fails; 127 is the shell's usual status for a command that could
        // not run.
        _exit(127);
    }
}

ChildProgram::~ChildProgram()
{
    // Returning here for zero or -1 keeps kill from getting 0 or -1, which would signal a whole
    // process group or every process.
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
