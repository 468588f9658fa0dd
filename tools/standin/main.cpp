// The stand-in player web API, by hand:
//
//   cortex_standin [--port N] [--tls CERT KEY] [--replies FILE] [--board FILE] [--delay MS] [--verbose]
//
// Listens on 127.0.0.1 (default port 18642, the one the demo data's "oconf.bar" names),
// answers every function with a plausible success, and prints each request's unpacked
// line with --verbose. A replies file holds lines "<function> <reply>" (for example
// "15 f|15|r|e|47|") that replace the default answer of that function. A board file adds
// players and rank lists to the leaderboard's table (StandinLeaderboard::LoadFile). --delay
// holds every answer that many milliseconds, as a slow service would. Ctrl-C stops it.
#include "StandinLeaderboard.h"
#include "StandinServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace
{
	volatile std::sig_atomic_t g_stop = 0;

	void OnSignal(int)
	{
		g_stop = 1;
	}

	void Usage(std::FILE* out)
	{
		std::fprintf(out, "usage: cortex_standin [--port N] [--tls CERT KEY] [--replies FILE] [--board FILE] [--delay MS] [--verbose]\n");
	}
}

int main(int argc, char** argv)
{
	int port = StandinServer::kDefaultPort;
	std::string cert, key, replies, board;
	bool verbose = false;
	int delay = 0;
	for (int i = 1; i < argc; ++i)
	{
		const std::string a = argv[i];
		if (a == "--port" && i + 1 < argc)
			port = std::atoi(argv[++i]);
		else if (a == "--tls" && i + 2 < argc)
		{
			cert = argv[++i];
			key = argv[++i];
		}
		else if (a == "--replies" && i + 1 < argc)
			replies = argv[++i];
		else if (a == "--board" && i + 1 < argc)
			board = argv[++i];
		else if (a == "--delay" && i + 1 < argc)
			delay = std::atoi(argv[++i]);
		else if (a == "--verbose")
			verbose = true;
		else
		{
			Usage(a == "--help" ? stdout : stderr);
			return a == "--help" ? 0 : 2;
		}
	}

	StandinServer server;
	server.SetReplyDelay(delay);
	StandinLeaderboard leaderboard;
	leaderboard.Install(server);
	std::string error;
	if (!board.empty() && !leaderboard.LoadFile(board, error))
	{
		std::fprintf(stderr, "cortex_standin: %s\n", error.c_str());
		return 1;
	}
	if (!cert.empty() && !server.UseTls(cert, key, error))
	{
		std::fprintf(stderr, "cortex_standin: %s\n", error.c_str());
		return 1;
	}
	if (!replies.empty())
	{
		std::ifstream in(replies);
		if (!in)
		{
			std::fprintf(stderr, "cortex_standin: cannot read %s\n", replies.c_str());
			return 1;
		}
		std::string line;
		while (std::getline(in, line))
		{
			const size_t space = line.find(' ');
			if (line.empty() || line[0] == '#' || space == std::string::npos)
				continue;
			server.SetReply(std::atoi(line.c_str()), StandinServer::Reply::Text(line.substr(space + 1)));
		}
	}
	if (!server.Start(port, error))
	{
		std::fprintf(stderr, "cortex_standin: %s\n", error.c_str());
		return 1;
	}
	std::printf("cortex_standin: listening on %s://127.0.0.1:%d/\n", cert.empty() ? "http" : "https", server.Port());
	std::fflush(stdout);
	std::signal(SIGINT, OnSignal);
	std::signal(SIGTERM, OnSignal);
	size_t shown = 0;
	while (!g_stop)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
		if (!verbose)
			continue;
		const auto requests = server.Requests();
		for (; shown < requests.size(); ++shown)
			std::printf("%s %s\n", requests[shown].method.c_str(),
				requests[shown].line.empty() ? "(no request line)" : requests[shown].line.c_str());
		std::fflush(stdout);
	}
	server.Stop();
	return 0;
}
