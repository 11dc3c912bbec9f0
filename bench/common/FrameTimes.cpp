/*
 * Reads the process and thread CPU clocks and sums up frame times.
 */
#include "bench/common/FrameTimes.h"

#include <algorithm>

namespace benchframes {

double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    // 2 s and 500000 ns give 2000.5 ms.
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

FrameTimes Summarise(std::vector<double>& frameMs) {
    FrameTimes times;
    times.frames = frameMs.size();
    if (frameMs.empty()) return times;
    std::sort(frameMs.begin(), frameMs.end());
    // For an even count this takes the upper middle: with 4 frames, index 2.
    times.medianMs = frameMs[frameMs.size() / 2];
    times.worstMs = frameMs.back();
    // With 200 frames this is index 198, the second slowest; with 50, index 49, the worst.
    times.p99Ms = frameMs[frameMs.size() * 99 / 100];
    return times;
}

}  // namespace benchframes
