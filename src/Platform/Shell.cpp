/*
 * Holds the shell state shared with the game and the small functions around it: frame timing, the
 * application folder, device answers and the catalogue's life. LoadIGP creates the catalogue, and
 * DrawIGP paints it each time it is called until it reports its end, then deletes it; igp being
 * null is what marks it closed.
 */
#include "Platform/Shell.h"

#include "IGP/IGP.h"
#include "Platform/Documents.h"

#include <cstdio>
#include <cstring>

// The sound player reads the first three; the sound library carries weak stand-ins
// for builds without the shell.
char appPath[1024] = "";
int gRealTimeInterval = 0;
bool g_bIsReloadSoundsNeeded = false;

bool g_bIphone = true;
bool g_changeOrientation = false;
int s_nGameStep = 0;
bool s_firstStartUp = true;
bool g_isInterrupted = false;
bool g_inIgp = false;
int curTime = 0;
int recTime = 0;
int gFrameElapsed = 0;
int gFrameTimeElapsed = 0;
float gFps = 0.0f;
int gTimeDelta = 0;
CTavnetobject* gpTavnet = nullptr;
bool g_liveSupportReorientation = false;
IGP* igp = nullptr;
EAGLView* g_sharedInstanceUIView = nullptr;

namespace
{
	// The model this desktop build reports: its window starts on the side of that model.
	const char* const kDeviceModel = "iPhone";
	const char* const kSystemVersion = "3.1.3";
}

// 2 and 199 pass as 0 and 197, while 1 wraps round to a huge unsigned value and gives 33.
int ClampFrameInterval(int measured)
{
	// One unsigned compare catches both ends and negative values.
	if (static_cast<unsigned>(measured - 2) > 197u)
		return kFrameMilliseconds;
	return measured;
}

double NextFrameInterval(int d)
{
	// A d of 29 leaves 0.004 s and a d of -67 gives 0.1 s, the longest wait; anything outside the
	// range gets 3 ms.
	if (d >= -67 && d <= 29)
		return static_cast<double>(static_cast<float>(kFrameMilliseconds - d) / 1000.0f);
	return static_cast<double>(0.003f);
}

double StartUpFrameInterval()
{
	return static_cast<double>(0.033f);
}

void CountFrame(int interval)
{
	gFrameTimeElapsed += interval;
	// The frame that closes a window is counted into the next one. From zero, with 33 ms frames,
	// the 31st call reaches 1023 ms with 30 counted, so gFps becomes about 29.3.
	if (static_cast<unsigned>(gFrameTimeElapsed) > 1000u)
	{
		gFps = static_cast<float>(gFrameElapsed) * 1000.0f / static_cast<float>(gFrameTimeElapsed);
		gFrameElapsed = 0;
		gFrameTimeElapsed = 0;
	}
	gFrameElapsed += 1;
}

void ResetShellGlobals()
{
	g_bIphone = true;
	g_changeOrientation = false;
	s_nGameStep = 0;
	s_firstStartUp = true;
	g_isInterrupted = false;
	g_inIgp = false;
	gRealTimeInterval = 0;
	curTime = recTime = 0;
	gFrameElapsed = gFrameTimeElapsed = 0;
	gFps = 0.0f;
	gTimeDelta = 0;
	g_bIsReloadSoundsNeeded = false;
	// The pointers are only cleared; nothing they point to is deleted here.
	gpTavnet = nullptr;
	g_liveSupportReorientation = false;
	igp = nullptr;
	g_sharedInstanceUIView = nullptr;
}

void SetAppPathFromArgv0(const char* argv0)
{
	appPath[0] = '\0';
	if (!argv0)
		return;
	const char* slash = std::strrchr(argv0, '/');
	if (!slash)
		return;
	// The added one keeps the slash: "/opt/game/run" gives "/opt/game/". A folder that is too long
	// leaves appPath empty.
	const size_t length = static_cast<size_t>(slash - argv0) + 1;
	if (length >= sizeof(appPath))
		return;
	std::memcpy(appPath, argv0, length);
	appPath[length] = '\0';
}

bool SetAppPath(const char* folder)
{
	const size_t length = std::strlen(folder);
	const bool slash = length > 0 && folder[length - 1] == '/';
	// The slash and the closing zero must fit too, and this is checked before appPath is touched.
	// An empty folder becomes "/".
	if (length + (slash ? 0 : 1) >= sizeof(appPath))
		return false;
	std::memcpy(appPath, folder, length);
	if (!slash)
		appPath[length] = '/';
	appPath[length + (slash ? 0 : 1)] = '\0';
	return true;
}

char* GetFilePathWrite()
{
	char* buffer = new char[500];
	// A null Documents path gives an empty string, and a longer one is cut at 499 characters.
	std::snprintf(buffer, 500, "%s", g_szDocumentPath ? g_szDocumentPath : "");
	return buffer;
}

bool IsDeviceIphone()
{
	char model[64];
	std::snprintf(model, sizeof(model), "%s", kDeviceModel);
	for (char* p = model; *p; ++p)
		if (*p == ' ')
			*p = '_';
	return std::strstr(model, "iPhone") != nullptr;
}

bool IsFirmwareSDK2()
{
	return kSystemVersion[0] - '0' < 3;
}

bool isInIGP()
{
	return igp != nullptr;
}

void LoadIGP(int language)
{
	// The catalogue opens from its own menu button once; a second open would lose the
	// first catalogue.
	if (igp)
		return;
	igp = new IGP(nullptr, nullptr, nullptr, language);
}

int DrawIGP()
{
	// 1 means no catalogue is open any more, 0 that it stays for another frame.
	if (!igp)
		return 1;
	if (igp->PaintIGP())
	{
		delete igp;
		igp = nullptr;
		return 1;
	}
	return 0;
}
