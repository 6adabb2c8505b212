#pragma once

#include <functional>
#include <string>
#include <vector>

namespace test {

/// Calls `feed` with damaged copies of the samples, the same ones in every run, until the test fails.
/// It makes 2,000 unless the environment variable DRIFTDECK_FUZZ_RUNS asks for more.
void Fuzz(const std::vector<std::string>& samples, const std::function<void(const std::string&)>& feed);

}  // namespace test
