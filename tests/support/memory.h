#pragma once

namespace test {

/// The memory that this process holds now, in bytes.
long ResidentBytes();
/// The most memory that this process has held, in megabytes.
double PeakMegabytes();

}  // namespace test
