#pragma once
// A device of another program: a sequencer port, both readable and
// writable, that a child process owns until it is told to end.
#include <sys/types.h>

class OtherProgramsPort
{
public:
    static constexpr const char* kName = "Short-Lived Port";

    explicit OtherProgramsPort(const char* name = kName);
    ~OtherProgramsPort();
    OtherProgramsPort(const OtherProgramsPort&) = delete;
    OtherProgramsPort& operator=(const OtherProgramsPort&) = delete;

    bool IsMade() const { return made_; }
    // Ends the program, and with it its port.
    void End();

private:
    pid_t child_ = -1;
    int end_[2] = {-1, -1};
    bool made_ = false;
};
