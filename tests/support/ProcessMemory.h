#pragma once

#include <fstream>
#include <string>

//! The process's resident anonymous memory in KiB (RssAnon of /proc/self/status), -1 unknown.
inline long RssAnonKb()
{
	std::ifstream in("/proc/self/status");
	std::string key;
	while (in >> key)
	{
		long kb = -1;
		if (key == "RssAnon:" && in >> kb)
			return kb;
		in.ignore(1 << 12, '\n');
	}
	return -1;
}
