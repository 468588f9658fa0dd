# The sanitizer build (tools/test.sh makes it in build-sanitize): our own code with
# AddressSanitizer and UndefinedBehaviorSanitizer. The published engine files are compiled
# without them, as in the normal build (cortex_published, source/Irrlicht/CMakeLists.txt): we
# never change them, so their findings would only be noise. Findings in system libraries and in published code
# reached through our calls are listed, each with its reason, in tools/sanitize/*.supp.
# The runtime options, those lists included, are built into every program (SanitizerOptions.cpp),
# so the test discovery, ctest, the script tests and a manual run all check the same way.
option(CORTEX_SANITIZE "Build our code with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(CORTEX_SANITIZE)
  # -O1 with line tables only (-g1) compiles in about half the time of -O2 -g once the
  # checks are in, and the reports still name function, file and line.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -O1 -g1)
  add_link_options(-fsanitize=address,undefined -no-pie
    LINKER:-u,__asan_default_options LINKER:-u,__ubsan_default_options LINKER:-u,__lsan_default_options)
  add_library(cortex_sanitizer_options STATIC "${PROJECT_SOURCE_DIR}/tools/sanitize/SanitizerOptions.cpp")
  target_compile_definitions(cortex_sanitizer_options PRIVATE
    CORTEX_SANITIZE_DIR="${PROJECT_SOURCE_DIR}/tools/sanitize")
  # Every target made after this point links it; the -u options above pull it into programs.
  link_libraries(cortex_sanitizer_options)
endif()
