// The window events' codes are defined once, in the table that every layer
// from model/ up includes; a second constant for one of them would drift.
#pragma once

#include <string>
#include <vector>

namespace layering {

struct CodeDefinition
{
    std::string file;  // relative to the source root
    int line = 0;
    std::string name;
};

// Every constant under root, outside the table file, that copies an entry of
// the table: named as the entry's event (kEventProgramDataChanged = 7: any
// k...ProgramDataChanged) and given its code; in folder order. Sources of
// the libraries, tests, tools and benchmarks count.
std::vector<CodeDefinition> FindSecondEventCodes(const std::string& root, const std::string& table);

}  // namespace layering
