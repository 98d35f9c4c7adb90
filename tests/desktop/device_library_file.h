#pragma once
// A library file holding what a simulated device holds.
#include "support/DeviceSimulatorCore.h"

namespace desktop_test {

// The file as the editor writes one: the device's programs in the given
// order, its global data and the window's default view.
DeviceSimulatorCore::Bytes DeviceLibraryFile(const DeviceSimulatorCore& device, bool reversed);

}  // namespace desktop_test
