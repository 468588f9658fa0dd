// Loaded first into programs run under valgrind: the SIMD library the image codecs pull in
// measures its timer's resolution in a static initialiser with RDTSCP, an instruction
// valgrind stops on where it does not know the host CPU's. Its initialiser calls this
// function through its own symbol table, so this definition takes its place. The value
// serves that library's own benchmark helpers only, which nothing here uses.
#include <cstdint>

namespace hwy {
namespace platform {
std::uint64_t TimerResolution();
std::uint64_t TimerResolution()
{
	return 1;
}
}  // namespace platform
}  // namespace hwy
