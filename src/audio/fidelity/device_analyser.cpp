/*
 * Places the processor count, memory and graphics memory of the device on the scale of the
 * reference devices, then averages the three scores with equal weight.
 */
#include "audio/fidelity/device_analyser.h"

#include "engine/math/scalar.h"
#include "engine/system/device.h"

namespace {

using Benchmark = DeviceAnalyser::Benchmark;

/// Interpolates between the reference devices, and is proportional below the first and above the last.
float Score(int figure, int Benchmark::*column) {
    // Starts as a row of zeros, so a figure under the first row is measured from nothing: 1
    // processor scores 1/2 of 250, or 125.
    Benchmark below{};
    for (const Benchmark& row : DeviceAnalyser::ANDROID_BENCHMARKS) {
        if (figure <= row.*column) {
            // Six processors lie halfway between 4 and 8 and score 750. Each column must rise from
            // row to row, or this would divide by zero.
            const float share = float(figure - below.*column) / float(row.*column - below.*column);
            return engine::LerpUnclamped(float(below._benchmarkScore), float(row._benchmarkScore), share);
        }
        below = row;
    }
    // There is no upper limit: 16 processors score 2000.
    return float(figure) / float(below.*column) * float(below._benchmarkScore);
}

}  // namespace

void DeviceAnalyser::CalculateScores() {
    const engine::device::Facts& facts = engine::device::GetFacts();
    _processorScore = Score(facts.processorCount, &Benchmark::_numProcessors);
    _ramScore = Score(facts.memoryMegabytes, &Benchmark::_systemMemory);
    _graphicsRamScore = Score(facts.graphics.memoryMegabytes, &Benchmark::_graphicsMemory);
    _overallScore = (_processorScore + _ramScore + _graphicsRamScore) / 3;
}
