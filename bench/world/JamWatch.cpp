/*
 * Judges a sliding window of frames for jams. At 0.016 s frames the window is lround(312.5) = 313
 * frames. The ring keeps the window's samples so the leaving frame's thrust and touch can be
 * subtracted. Four monotonic deques give the window's x and z spread. Once the window is full,
 * each jammed window marks its frames, and windows that overlap or abut join into one episode.
 */
#include "bench/world/JamWatch.h"

#include <algorithm>
#include <cmath>

JamWatch::JamWatch(float frameSeconds)
    : frame(frameSeconds),
      window(static_cast<std::size_t>(std::lround(kWindowSeconds / frameSeconds))),
      ring(window) {}

void JamWatch::Sample(float x, float z, bool thrust, bool touchingPlayer) {
    // Until the ring has filled, slot `next` holds no real sample to subtract.
    if (frames >= static_cast<long long>(window)) {
        const Moment& leaving = ring[next];
        thrustFrames -= leaving.thrust ? 1 : 0;
        touchFrames -= leaving.touching ? 1 : 0;
    }
    ring[next] = Moment{x, z, thrust, touchingPlayer};
    // The new sample is added before old ones are dropped, so no deque is empty when Value reads
    // its front.
    leastX.Add(frames, x, false);
    greatestX.Add(frames, x, true);
    leastZ.Add(frames, z, false);
    greatestZ.Add(frames, z, true);
    thrustFrames += thrust ? 1 : 0;
    touchFrames += touchingPlayer ? 1 : 0;
    next = (next + 1) % window;
    ++frames;
    if (frames < static_cast<long long>(window)) return;

    // The first frame still in the window: with 313 frames, after the 314th sample it is 1.
    const long long oldest = frames - static_cast<long long>(window);
    for (Extreme* e : {&leastX, &greatestX, &leastZ, &greatestZ}) e->DropBefore(oldest);
    // The thrust test needs at least 157 of 313 frames, since 0.5 × 313 = 156.5.
    const bool jammed =
        touchFrames == 0 && static_cast<float>(thrustFrames) >= kThrustShare * window &&
        greatestX.Value() - leastX.Value() < kReach && greatestZ.Value() - leastZ.Value() < kReach;
    if (jammed) MarkWindow();
}

void JamWatch::MarkWindow() {
    const long long last = frames - 1;
    const long long windowStart = frames - static_cast<long long>(window);
    // Jammed windows one sample apart start at most one frame after markedThrough. For example,
    // markedThrough 400 and a window starting at 402 leave frame 401 unjammed, so a new episode
    // begins.
    if (episodeStart < 0 || markedThrough < windowStart - 1) {
        // A gap since the last jammed frame: the episode before it is over.
        if (episodeStart >= 0)
            episodes.push_back(Episode{episodeStart, markedThrough - episodeStart + 1});
        episodeStart = windowStart;
    }
    // Counts only frames not counted yet: a first window adds all 313, and the next window adds 1.
    jammedFrames += last - std::max(markedThrough + 1, windowStart) + 1;
    markedThrough = last;
    longestFrames = std::max(longestFrames, last - episodeStart + 1);
}

// Ties pop the older entry, keeping the newer one, which stays in the window longer.
void JamWatch::Extreme::Add(long long at, float value, bool greatest) {
    // A kept frame that the new one beats can never be the extreme again.
    while (!kept.empty() && (greatest ? kept.back().second <= value : kept.back().second >= value))
        kept.pop_back();
    kept.emplace_back(at, value);
}

void JamWatch::Extreme::DropBefore(long long at) {
    while (!kept.empty() && kept.front().first < at) kept.pop_front();
}

std::vector<JamWatch::Episode> JamWatch::Episodes() const {
    std::vector<Episode> all = episodes;
    // The running episode is included with its length so far.
    if (episodeStart >= 0) all.push_back(Episode{episodeStart, markedThrough - episodeStart + 1});
    return all;
}

int JamWatch::EpisodesOver(double seconds) const {
    int count = 0;
    for (const Episode& e : Episodes())
        if (static_cast<double>(e.frames) * frame > seconds) ++count;
    return count;
}
