#pragma once

#include <array>

/// Scores the device against a few reference phones: 250 is a weak one and 1000 a strong one.
class DeviceAnalyser {
public:
    /// A reference device. Memory is in megabytes.
    struct Benchmark {
        int _benchmarkScore;
        int _numProcessors;
        int _systemMemory;
        int _graphicsMemory;
    };

    static constexpr std::array<Benchmark, 3> ANDROID_BENCHMARKS{{
        {250, 2, 500, 128},
        {500, 4, 2000, 512},
        {1000, 8, 3000, 1024},
    }};

    /// The scores are 0 until this has run.
    void CalculateScores();

    /// The mean of the other three.
    float _pOverallScore() const { return _overallScore; }
    float _pProcessorScore() const { return _processorScore; }
    float _pRAMScore() const { return _ramScore; }
    float _pGraphicsRAMScore() const { return _graphicsRamScore; }

private:
    float _overallScore = 0;
    float _processorScore = 0;
    float _ramScore = 0;
    float _graphicsRamScore = 0;
};
