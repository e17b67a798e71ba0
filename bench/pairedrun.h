// A whole run against its floor, measured in turns in one process: on a busy
// machine the two see the same load, and the ratio of their medians is what
// counts, not either time alone. CPU time (user + system, this process and the
// children it waited for) is the steadier figure; wall time is shown beside it.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

namespace bench {

struct Spent {
    double cpu = 0;     // seconds
    double wall = 0;    // seconds
};

inline double cpuSeconds() {
#if defined(_WIN32)
    return 0;
#else
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    rusage self{};
    rusage children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    return seconds(self.ru_utime) + seconds(self.ru_stime) + seconds(children.ru_utime) + seconds(children.ru_stime);
#endif
}

// Times one call of `run`.
inline Spent timed(const std::function<void()>& run) {
    const double cpu = cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    return {cpuSeconds() - cpu, wall.count()};
}

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs `floor` and `subject` `rounds` times each, in turns (which one goes
// first alternates), `prepare` before every single run and untimed. Reports
// the medians in milliseconds and the ratios subject / floor.
inline void pairedRuns(benchmark::State& state, int rounds, const std::function<void()>& prepare,
                       const std::function<void()>& floor, const std::function<void()>& subject) {
    std::vector<double> floorCpu, floorWall, subjectCpu, subjectWall;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            for (int turn = 0; turn < 2; ++turn) {
                const bool floorTurn = (turn == 0) == (round % 2 == 0);
                prepare();
                const Spent spent = timed(floorTurn ? floor : subject);
                (floorTurn ? floorCpu : subjectCpu).push_back(spent.cpu);
                (floorTurn ? floorWall : subjectWall).push_back(spent.wall);
            }
        }
    }
    const double fc = median(floorCpu), sc = median(subjectCpu);
    const double fw = median(floorWall), sw = median(subjectWall);
    state.counters["floor_cpu_ms"] = fc * 1e3;
    state.counters["run_cpu_ms"] = sc * 1e3;
    state.counters["ratio_cpu"] = fc > 0 ? sc / fc : 0;
    state.counters["floor_wall_ms"] = fw * 1e3;
    state.counters["run_wall_ms"] = sw * 1e3;
    state.counters["ratio_wall"] = fw > 0 ? sw / fw : 0;
    state.counters["rounds"] = static_cast<double>(floorCpu.size());
}

}    // namespace bench
