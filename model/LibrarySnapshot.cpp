/*
 * Keeps each program's region and a copy of the global image, taken from the library at the moment
 * Take is called. Each optional stays empty when the library has no bank or no global. Matches
 * rebuilds the global image the same way, compares presence and content, then compares the regions
 * one program at a time. A snapshot that was never taken matches only a library with neither a
 * bank nor a global.
 */
#include "model/LibrarySnapshot.h"

#include <algorithm>

namespace {

std::optional<std::array<ProgramRegion, kProgramBankSize>> RegionsOf(const LibraryData& library)
{
    const ProgramBank* bank = library.GetProgramBank();
    if (bank == nullptr)
        return std::nullopt;
    std::array<ProgramRegion, kProgramBankSize> regions;
    std::transform(bank->begin(), bank->end(), regions.begin(),
                   [](const CProgram& program) { return program.GetRegion(); });
    return regions;
}

std::optional<std::array<std::uint8_t, CQ3917GlobalData::kImageSize>> GlobalOf(const LibraryData& library)
{
    const CGlobal* global = library.GetGlobal();
    if (global == nullptr)
        return std::nullopt;
    std::array<std::uint8_t, CQ3917GlobalData::kImageSize> image;
    // Copies exactly kImageSize bytes from the global's data.
    std::copy_n(global->GetData(), image.size(), image.begin());
    return image;
}

}  // namespace

void CLibrarySnapshot::Take(const LibraryData& library)
{
    m_regions = RegionsOf(library);
    m_global = GlobalOf(library);
}

bool CLibrarySnapshot::Matches(const LibraryData& library) const
{
    const ProgramBank* bank = library.GetProgramBank();
    // The optional comparison fails when only one side has an image, or when both do and any byte
    // differs.
    if ((bank != nullptr) != m_regions.has_value() || GlobalOf(library) != m_global)
        return false;
    // With no bank present on either side, only the global decides.
    return bank == nullptr ||
           std::equal(bank->begin(), bank->end(), m_regions->begin(),
                      [](const CProgram& program, const ProgramRegion& kept) { return program.GetRegion() == kept; });
}
