// A scratch XMPP server for the chat tests: prosody on 127.0.0.1 at a free port, in the
// foreground with its own configuration, data folder and certificate (made by the test
// and trusted through "CAFile"), TLS required, no server-to-server, the virtual host
// "localhost" and the room service "conference.localhost".
#ifndef CORTEX_TESTS_PROSODY_FIXTURE_H
#define CORTEX_TESTS_PROSODY_FIXTURE_H

#include "LocalhostCertificate.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

// Runs a prosody child process for as long as the object lives. Start writes the certificate and
// the configuration, forks the server and polls its port until a connection succeeds; Register,
// which reads the same configuration, therefore comes after it. Port and CAFile then tell a client
// where to connect and what to verify against. The methods share m_pid, which is above 0 only
// while there is a child to end; Stop, also run by the destructor, ends and reaps it.
class ProsodyServer
{
public:
	~ProsodyServer() { Stop(); }

	static bool Available() { return std::system("command -v prosody >/dev/null 2>&1") == 0; }

	//! Starts it; false with a reason when it does not come up within 15 s.
	bool Start(const std::string& dir, std::string& error)
	{
		m_dir = dir;
		std::filesystem::create_directories(dir + "/data");
		std::string cert, key;
		if (!MakeLocalhostCertificate(dir, cert, key))
		{
			error = "openssl could not make the certificate";
			return false;
		}
		m_caFile = cert;
		m_port = FreePort();
		m_config = dir + "/prosody.cfg.lua";
		std::ofstream cfg(m_config);
		cfg << "data_path = \"" << dir << "/data\"\n"
			<< "pidfile = \"" << dir << "/prosody.pid\"\n"
			<< "run_as_root = true\n"
			<< "log = { error = \"" << dir << "/prosody.log\" }\n"
			<< "c2s_ports = { " << m_port << " }\n"
			<< "c2s_interfaces = { \"127.0.0.1\" }\n"
			<< "s2s_ports = { }\n"
			<< "modules_enabled = { \"roster\", \"saslauth\", \"tls\", \"disco\", \"ping\", \"presence\", \"message\" }\n"
			<< "modules_disabled = { \"s2s\", \"http\", \"posix\" }\n"
			<< "c2s_require_encryption = true\n"
			<< "authentication = \"internal_hashed\"\n"
			<< "ssl = { key = \"" << key << "\", certificate = \"" << cert << "\" }\n"
			<< "VirtualHost \"localhost\"\n"
			<< "Component \"conference.localhost\" \"muc\"\n";
		// Closing flushes the text before the fork, so the server finds a complete file.
		cfg.close();
		m_pid = fork();
		if (m_pid == 0)
		{
			// The child leads a process group numbered like its pid, which lets Stop signal the
			// server and its own children together.
			setpgid(0, 0);
			const std::string out = dir + "/prosody.out";
			if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(out.c_str(), "a", stderr))
				_exit(127);
			execlp("prosody", "prosody", "--config", m_config.c_str(), "-F", (char*)nullptr);
			// Reached only when exec fails. _exit skips the exit handlers and stream buffers
			// copied from the test process; the parent then sees an ended child.
			_exit(127);
		}
		if (m_pid < 0)
		{
			error = "fork failed";
			return false;
		}
		for (int i = 0; i < 150; ++i)
		{
			if (Listening())
				return true;
			int status = 0;
			// WNOHANG gives 0 while the child runs. Its pid means it has ended and is now reaped,
			// so m_pid is cleared to keep Stop from signalling a number the system may reuse.
			if (waitpid(m_pid, &status, WNOHANG) == m_pid)
			{
				m_pid = -1;
				error = "prosody ended: " + Tail(dir + "/prosody.out");
				return false;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(100));
		}
		// The child is still running here and m_pid still set, so Stop or the destructor ends it.
		error = "prosody did not listen: " + Tail(dir + "/prosody.out");
		return false;
	}

	bool Register(const std::string& user, const std::string& password)
	{
		const std::string cmd = "prosodyctl --config '" + m_config + "' register '" + user + "' localhost '" + password
			+ "' >>'" + m_dir + "/prosodyctl.out' 2>&1";
		return std::system(cmd.c_str()) == 0;
	}

	void Stop()
	{
		if (m_pid > 0)
		{
			// A negative pid addresses the whole group. The loop then allows 50 waits of 100 ms,
			// about 5 s, for an orderly end.
			kill(-m_pid, SIGTERM);
			int status = 0;
			for (int i = 0; i < 50 && waitpid(m_pid, &status, WNOHANG) != m_pid; ++i)
				std::this_thread::sleep_for(std::chrono::milliseconds(100));
			// 0 means still running. If the loop has already reaped the child, this gives -1 and
			// the kill is skipped.
			if (waitpid(m_pid, &status, WNOHANG) == 0)
			{
				kill(-m_pid, SIGKILL);
				waitpid(m_pid, &status, 0);
			}
			m_pid = -1;
		}
	}

	int Port() const { return m_port; }
	const std::string& CAFile() const { return m_caFile; }

private:
	// The zeroed address asks for port 0, for which the system picks an unused port; getsockname
	// reads it back.
	static int FreePort()
	{
		const int fd = socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in a{};
		a.sin_family = AF_INET;
		a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		bind(fd, (sockaddr*)&a, sizeof(a));
		socklen_t n = sizeof(a);
		getsockname(fd, (sockaddr*)&a, &n);
		close(fd);
		return ntohs(a.sin_port);
	}

	bool Listening() const
	{
		const int fd = socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in a{};
		a.sin_family = AF_INET;
		a.sin_port = htons((uint16_t)m_port);
		a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		const bool ok = connect(fd, (sockaddr*)&a, sizeof(a)) == 0;
		close(fd);
		return ok;
	}

	// At most the last 600 bytes, to keep error messages short; empty when the file cannot be
	// read.
	static std::string Tail(const std::string& file)
	{
		std::ifstream f(file);
		std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
		return all.size() > 600 ? all.substr(all.size() - 600) : all;
	}

	std::string m_dir, m_config, m_caFile;
	int m_port = 0;
	pid_t m_pid = -1;
};

#endif
