#pragma once
// Frames timed one by one, for the benchmarks that judge a frame against a budget: the
// budget is the median frame, and the worst shows the hitches.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <vector>

namespace benchframes {

struct FrameTimes {
    std::size_t frames = 0;
    double medianMs = 0.0;
    double worstMs = 0.0;
    // The frame that 99 in 100 frames are no slower than: the worst without the odd frame
    // that the machine took elsewhere.
    double p99Ms = 0.0;
    // The CPU time of every thread of the process a frame, the renderer's own included: the
    // fill shows here even when other programs share the machine and blur the wall time.
    double allThreadsCpuMs = 0.0;
};

// The CPU time used so far by every thread of the process.
double ProcessCpuMs();
// The CPU time used so far by the calling thread alone: in a level frame, all of the frame's
// work but the fill that Mesa's rasteriser threads do.
double ThreadCpuMs();

// The median and the worst of `frameMs` (sorted in place); zeros when it is empty.
FrameTimes Summarise(std::vector<double>& frameMs);

// Runs `frame` once an iteration, each timed whole.
template <typename Frame>
FrameTimes TimeFrames(benchmark::State& state, Frame frame) {
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<std::size_t>(state.max_iterations));
    const double cpuStart = ProcessCpuMs();
    for (auto _ : state) {
        const auto frameStart = std::chrono::steady_clock::now();
        frame();
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart)
                .count());
    }
    const double cpuMs = ProcessCpuMs() - cpuStart;
    FrameTimes times = Summarise(frameMs);
    if (times.frames > 0) times.allThreadsCpuMs = cpuMs / static_cast<double>(times.frames);
    return times;
}

}  // namespace benchframes
