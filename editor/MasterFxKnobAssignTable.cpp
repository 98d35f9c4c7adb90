/*
 * Lists, for one master effect of a program, the parameters the long ribbon can be assigned to,
 * and converts between menu positions, parameter numbers and menu texts. The constructor reads the
 * effect's type and asks the accessor's effect parameter table how many parameters that type has.
 * It keeps, in ascending order and up to 20, those whose row exists and that the program reports
 * available. ParameterAt and PositionOf both reserve position 0 for no assignment. Without an
 * accessor or a program the list is empty and only position 0 exists.
 */
#include "editor/MasterFxKnobAssignTable.h"

#include "editor/MasterFxAddresses.h"
#include "model/Q3917ProgramAccessor.h"

namespace {

constexpr const char* kAssignOff = "\"Assign Off\"";
constexpr const char* kNull = "(null)";

const CQ3917ProgramAccessor* KnobTableAccessor()
{
    return CQ3917ProgramAccessor::PeekInstance();
}

}  // namespace

CMasterFxKnobAssignTable::CMasterFxKnobAssignTable(const CVpProgramData* program, int effect)
    : m_program(program), m_effect(effect)
{
    const CQ3917ProgramAccessor* accessor = KnobTableAccessor();
    if (accessor == nullptr || program == nullptr)
        return;
    m_type = accessor->GetValue(program, GetMasterFxAddress(master_fx::RowOf(effect, master_fx::kTypeRow)));
    const auto parameters =
        static_cast<int>(accessor->GetFxParameterTable().GetParametersPerType(static_cast<std::uint32_t>(m_type)));
    // For example, a type with 6 parameters where 1 and 4 are unavailable gives the list 0, 2, 3,
    // 5 with a count of 4. Rows at or beyond kRows are skipped.
    for (int k = 0; k < parameters && m_count < kMaxEntries; ++k) {
        const int row = master_fx::ParameterRow(effect, k);
        if (row < master_fx::kRows && accessor->IsAvailable(program, GetMasterFxAddress(row)))
            m_list[static_cast<std::size_t>(m_count++)] = k;
    }
}

// Position p maps to list entry p − 1. With the list 0, 2, 3, 5, position 3 gives 3 and position 5
// gives -1.
std::int32_t CMasterFxKnobAssignTable::ParameterAt(int position) const
{
    if (position == 0)
        return master_fx::kNoAssignment;
    if (position < 0 || position > m_count)
        return -1;
    return m_list[static_cast<std::size_t>(position - 1)];
}

int CMasterFxKnobAssignTable::PositionOf(std::int32_t parameter) const
{
    if (parameter == master_fx::kNoAssignment)
        return 0;
    // Searches from the end. A parameter the list lacks falls back to 0, the same position as no
    // assignment.
    for (int index = m_count - 1; index >= 0; --index) {
        if (m_list[static_cast<std::size_t>(index)] == parameter)
            return index + 1;
    }
    return 0;
}

std::string CMasterFxKnobAssignTable::GetAssignText(std::int32_t parameter) const
{
    if (parameter == master_fx::kNoAssignment)
        return kAssignOff;
    if (parameter < 0 || parameter >= master_fx::kParameters)
        return kNull;
    const CQ3917ProgramAccessor* accessor = KnobTableAccessor();
    const ParameterAddress address = GetMasterFxAddress(master_fx::ParameterRow(m_effect, parameter));
    // A parameter the program reports unavailable is shown as "Assign Off", the same as no
    // assignment.
    if (accessor == nullptr || m_program == nullptr || !accessor->IsAvailable(m_program, address))
        return kAssignOff;
    const char* name = accessor->GetName(m_program, address);
    return name != nullptr ? name : kNull;
}

std::string CMasterFxKnobAssignTable::GetItemText(int position) const
{
    const std::int32_t parameter = ParameterAt(position);
    return parameter == -1 ? kNull : GetAssignText(parameter);
}
