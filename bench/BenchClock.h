// CPU clocks and medians for the driver benchmarks. Free of any engine header: the
// benchmark of the published engine includes it too.
#ifndef CORTEX_BENCH_CLOCK_H
#define CORTEX_BENCH_CLOCK_H

#include <algorithm>
#include <ctime>
#include <vector>

namespace bench
{

//! A clock (CLOCK_PROCESS_CPUTIME_ID, CLOCK_THREAD_CPUTIME_ID, ...) in milliseconds.
inline double cpuMs(clockid_t clock)
{
	timespec ts;
	clock_gettime(clock, &ts);
	return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

inline double median(std::vector<double> v)
{
	std::sort(v.begin(), v.end());
	return v[v.size() / 2];
}

} // namespace bench

#endif
