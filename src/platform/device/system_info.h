#pragma once

#include <string>

namespace platform {

/// A random id kept in the data folder, so that two folders are two devices.
std::string DeviceId();
/// The two-letter code of the user's language; "en" where none is set.
std::string SystemLanguage();
int ProcessorCount();
int SystemMemoryMegabytes();
/// What this process holds now, and the most that it has held.
double ResidentMegabytes();
double PeakResidentMegabytes();

} // namespace platform
