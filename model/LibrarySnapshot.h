#pragma once
// The programs' regions and the global image of a library as they stood at
// one moment, kept to tell later whether anything of them has changed.
#include "model/LibraryData.h"
#include "model/Q3917GlobalData.h"

#include <array>
#include <cstdint>
#include <optional>

class CLibrarySnapshot
{
public:
    void Take(const LibraryData& library);
    // True only when the library holds exactly what was taken: a bank or a
    // global that came or went since counts as a change.
    bool Matches(const LibraryData& library) const;

private:
    std::optional<std::array<ProgramRegion, kProgramBankSize>> m_regions;
    std::optional<std::array<std::uint8_t, CQ3917GlobalData::kImageSize>> m_global;
};
