#pragma once
// Runs a numbered piece of work for every index on a few threads. Each piece
// must depend on its index alone, so the results are the same however the
// pieces fall on the threads.

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace puzzle {

inline constexpr int kWorkerThreads = 2;

template <typename Work> void ParallelFor(int count, Work work) {
    std::atomic<int> next{0};
    auto worker = [&] {
        for (int index = next++; index < count; index = next++)
            work(index);
    };
    std::vector<std::thread> threads;
    for (int i = 1; i < kWorkerThreads; ++i)
        threads.emplace_back(worker);
    worker();
    for (auto& thread : threads)
        thread.join();
}

} // namespace puzzle
