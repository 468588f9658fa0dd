/*
 * Checks an address and hands it to xdg-open in a process of its own, whose exit a detached thread
 * collects so that the caller does not wait for it.
 */
#include "Platform/WebOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

bool IsOpenableWebAddress(const std::string& address)
{
	const bool http = address.compare(0, 7, "http://") == 0 && address.size() > 7;
	const bool https = address.compare(0, 8, "https://") == 0 && address.size() > 8;
	if (!http && !https)
		return false;
	for (unsigned char c : address)
		if (c <= ' ' || c == 0x7F)
			return false;
	return true;
}

bool OpenWebAddress(const std::string& address)
{
	if (!IsOpenableWebAddress(address))
		return false;
	std::string program = "xdg-open";
	char* argv[] = {&program[0], const_cast<char*>(address.c_str()), nullptr};
	pid_t pid = 0;
	if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
		return false;
	// The opener returns at once; reap it without holding the frame.
	std::thread([pid] {
		int status = 0;
		waitpid(pid, &status, 0);
	}).detach();
	return true;
}
