// The online screens of the benchmark: the answers that feed a screen are fetched from
// the stand-in while the login screen is on top, then the screen is put on the stack.
#ifndef CORTEX_BENCH_ONLINEBENCHSCREENS_H
#define CORTEX_BENCH_ONLINEBENCHSCREENS_H

#include <functional>
#include <string>

//! name: login, menu, chat, profile, avatars (the avatar grid in edit mode), friends, compare
//! (the games both own), messages or trophies;
//! frame runs one frame.
void PushOnlineBenchScreen(const std::string& name, const std::function<void()>& frame);

#endif
