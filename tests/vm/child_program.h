#pragma once
// Another program on the machine, started with its output going to a
// file, and ended when this object goes.
#include <sys/types.h>

#include <string>
#include <vector>

class ChildProgram
{
public:
    ChildProgram(const std::vector<std::string>& arguments, const std::string& outputFile);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    bool IsRunning() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// What the program wrote so far.
std::string ReadFile(const std::string& path);
