#pragma once

namespace platform {

/// The processor time of the calling thread: what a piece of work cost, whatever else the machine was doing.
double ThreadCpuSeconds();

} // namespace platform
