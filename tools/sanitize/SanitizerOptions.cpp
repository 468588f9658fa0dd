// Runtime options of the sanitizer build (cmake/Sanitize.cmake), read by the sanitizers'
// runtimes as a program starts; ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS in the
// environment still override them. Every finding stops the program with a failure.
#ifndef CORTEX_SANITIZE_DIR
#error "CORTEX_SANITIZE_DIR names the folder of the suppression lists"
#endif

#define CORTEX_VISIBLE extern "C" __attribute__((visibility("default"), used))

CORTEX_VISIBLE const char* __asan_default_options()
{
	// allocator_may_return_null: an allocation larger than the sanitizer's limit fails as
	// malloc does, so the program's own handling of a failed allocation runs and is tested.
	// intercept_tls_get_addr=0: the leak check's own record of dynamic thread-local blocks,
	// kept by watching __tls_get_addr, now and then holds a bogus range once Mesa's libraries
	// ran on the main thread, and scanning it crashes the check ("Tracer caught signal 11").
	// Those blocks are still scanned: they are heap blocks reached through glibc's pointers.
	// quarantine_size_mb=64: freed blocks wait in a quarantine of 64 MB, not 256, before
	// reuse; a use after free is still caught for the last 64 MB freed, and a test process
	// that draws frames needs half the memory and a quarter less time.
	// clear_shadow_mmap_threshold: the shadow of a large block (a picture, a read-back frame)
	// is cleared by writing it rather than by mapping fresh pages over it; a new mapping
	// flushes the address cache on every core and is faulted in again at the next use, which
	// took a third of a drawing test's time. The shadow's content is the same either way.
	return "halt_on_error=1:detect_leaks=1:allocator_may_return_null=1:intercept_tls_get_addr=0:"
	       "quarantine_size_mb=64:clear_shadow_mmap_threshold=1073741824";
}

CORTEX_VISIBLE const char* __ubsan_default_options()
{
	return "halt_on_error=1:print_stacktrace=1:suppressions=" CORTEX_SANITIZE_DIR "/ubsan.supp";
}

CORTEX_VISIBLE const char* __lsan_default_options()
{
	return "suppressions=" CORTEX_SANITIZE_DIR "/lsan.supp";
}

// Mesa's libraries keep blocks for the life of the process, reachable from their globals.
// SDL unloads the libraries at exit, before LeakSanitizer looks, and the blocks would then
// show as leaks whose owner cannot be named. Libraries stay loaded in this build instead.
extern "C" __attribute__((visibility("default"))) int dlclose(void*)
{
	return 0;
}
