#pragma once
// Names that tell apart the ports the system lists under one name (two
// interfaces of one make): a number after the name, from " (2)" on. A port
// keeps its name for as long as it is there, whatever comes and goes beside
// it, so that an open finds it under the name it was looked at by. An
// interface that the system numbers itself takes that number, so that the
// name saved for it names it again at the next start, also when its twin
// has gone meanwhile.
#include "backend.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform::midi {

struct ListedPort
{
    PortInfo info;  // under the port's own name
    // The system's number for the interface among those of its kind, 1 for
    // the first; 0 when it gives none (the port of a program).
    int systemNumber = 0;
};

// The number that a sound card's id carries: the system gives a card whose
// id is taken the id with "_1", "_2" ... "_A" ... "_10" after it.
int CardNumber(const std::string& cardId);

// Names the ports of one direction, one list after the other.
class TwinNames
{
public:
    // The ports in list order, under the names to show.
    std::vector<PortInfo> Name(const std::vector<ListedPort>& listed);

private:
    struct Given
    {
        std::string name;  // the port's own
        int number = 1;
    };
    std::map<std::pair<int, int>, Given> given_;  // by client and port
};

}  // namespace platform::midi
