/*
 * Builds a library file's bytes from a simulated device: each program's image becomes a record, in
 * device order or reversed, packed with the device's global data and a fixed view.
 */
#include "device_library_file.h"

#include "support/EditorFileLayouts.h"

namespace desktop_test {

DeviceSimulatorCore::Bytes DeviceLibraryFile(const DeviceSimulatorCore& device, bool reversed)
{
    std::vector<ProgramRecordLayout> programs;
    for (int n = 0; n < DeviceSimulatorCore::kProgramCount; ++n) {
        // Reversed, record n holds program kProgramCount - 1 - n, so the first record holds the
        // device's last program.
        const auto image = device.Program(reversed ? DeviceSimulatorCore::kProgramCount - 1 - n : n);
        ProgramRecordLayout record;
        record.image.assign(image.begin(), image.end());
        programs.push_back(record);
    }
    const auto global = device.Global();
    const std::int32_t view[4] = {0, 0, 1, 127};
    return AllDataBytes({ProgramSetBytes(programs, DeviceSimulatorCore::kProgramCount),
                         GlobalFileBytes(FileBytes(global.begin(), global.end()), 0, 0), LibraryPropertiesBytes(view)},
                        3);
}

}  // namespace desktop_test
