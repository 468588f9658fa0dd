// Demo data of the online screens: the default advert picture and a script that starts
// the stand-in web service and a local chat server for trying the screens by hand.
#include "Platform/Png.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
	const char* const kServersScript = R"SCRIPT(#!/bin/sh
# Starts the stand-in web service and a local chat server (prosody) for the online screens
# of the demo data: web on 127.0.0.1:18642, chat on 127.0.0.1:15222 with TLS (a test
# certificate trusted through "CAFile" of oconf.bar), the account "demo" / "demo"; the
# leaderboard's players and lists from leaderboard.txt.
# Stop both with Ctrl-C.
set -e
here=$(cd "$(dirname "$0")" && pwd)
work=${TMPDIR:-/tmp}/cortex-online-demo
mkdir -p "$work/data"
standin=${CORTEX_STANDIN:-$here/../../tools/cortex_standin}
if [ ! -f "$work/ca.pem" ]; then
  openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj /CN=localhost \
    -addext basicConstraints=critical,CA:TRUE \
    -addext keyUsage=critical,digitalSignature,keyEncipherment,keyCertSign \
    -addext subjectAltName=DNS:localhost -keyout "$work/key.pem" -out "$work/ca.pem" 2>/dev/null
fi
cp "$work/ca.pem" "$here/chat-ca.pem"
cat > "$work/prosody.cfg.lua" <<CFG
data_path = "$work/data"
pidfile = "$work/prosody.pid"
run_as_root = true
log = { error = "$work/prosody.log" }
c2s_ports = { 15222 }
c2s_interfaces = { "127.0.0.1" }
s2s_ports = { }
modules_enabled = { "roster", "saslauth", "tls", "disco", "ping", "presence", "message" }
modules_disabled = { "s2s", "http", "posix" }
c2s_require_encryption = true
authentication = "internal_hashed"
ssl = { key = "$work/key.pem", certificate = "$work/ca.pem" }
VirtualHost "localhost"
Component "conference.localhost" "muc"
CFG
prosodyctl --config "$work/prosody.cfg.lua" register demo localhost demo >/dev/null 2>&1 || true
prosody --config "$work/prosody.cfg.lua" -F &
chat=$!
trap 'kill $chat 2>/dev/null' EXIT INT TERM
"$standin" --verbose --board "$here/leaderboard.txt"
)SCRIPT";
}

bool WriteDemoTavnetScreens(const fs::path& dataDir, int& files, std::string& error)
{
	const fs::path dir = dataDir / "tavnet";
	// The advert: a picture of four coloured quarters, 128 on a side: the menu draws its
	// texture whole from the advert's corner, and a picture a power of two on a side fills
	// its texture, so it starts at that corner.
	const int side = 128;
	std::vector<unsigned char> rgba((size_t)side * side * 4);
	for (int y = 0; y < side; ++y)
		for (int x = 0; x < side; ++x)
		{
			unsigned char* p = &rgba[((size_t)y * side + x) * 4];
			const bool right = x >= side / 2, low = y >= side / 2;
			p[0] = right ? 240 : 40;
			p[1] = low ? 200 : 90;
			p[2] = right != low ? 60 : 220;
			p[3] = 255;
		}
	if (!WritePng((dir / "ad.png").string(), side, side, rgba.data(), error))
		return false;
	++files;
	const fs::path script = dir / "start-servers.sh";
	std::ofstream out(script, std::ios::binary);
	out << kServersScript;
	out.close();
	if (!out)
	{
		error = "cannot write " + script.string();
		return false;
	}
	fs::permissions(script, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
	++files;
	return true;
}
