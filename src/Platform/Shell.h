// The platform shell's globals and the small device functions the game calls.
#ifndef CORTEX_PLATFORM_SHELL_H
#define CORTEX_PLATFORM_SHELL_H

#include <cstddef>

class CTavnetobject;
class EAGLView;
class IGP;

//! Folder of the application, ending in '/': "data/..." paths are found under it.
extern char appPath[1024];
//! The landscape side in use: true is status-bar orientation 4 and driver 3-D
//! orientation 1, false is 3 and 3.
extern bool g_bIphone;
//! A flip of the landscape side has been requested and not yet carried out.
extern bool g_changeOrientation;
//! Start-up step: 0 logo not yet drawn, 1 start-up pending, 2 running.
extern int s_nGameStep;
extern bool s_firstStartUp;
//! The application resigned active and has not been resumed.
extern bool g_isInterrupted;
//! The catalogue was open in the previous frame.
extern bool g_inIgp;
//! Length of the previous frame in milliseconds, 2 to 199 (anything else counts as 33).
extern int gRealTimeInterval;
extern int curTime;
extern int recTime;
extern int gFrameElapsed;
extern int gFrameTimeElapsed;
extern float gFps;
extern int gTimeDelta;
extern bool g_bIsReloadSoundsNeeded;
extern CTavnetobject* gpTavnet;
//! The online client follows the accelerometer.
extern bool g_liveSupportReorientation;
//! The open promotion catalogue, or null.
extern IGP* igp;
//! The GL view, kept by the application at launch (null before and after); the game's
//! native text field and labels are its.
extern EAGLView* g_sharedInstanceUIView;

//! The frame the game aims at.
const int kFrameMilliseconds = 33;

//! The frame time the game uses for a measured one: below 2 or above 199 ms (a stall,
//! a resume, a clock step) counts as a plain frame.
int ClampFrameInterval(int measured);

//! Seconds until the next frame after a game frame whose own work took d ms: the rest
//! of the 33 ms, but never sooner than 3 ms.
double NextFrameInterval(int d);

//! The interval after the logo and start-up frames.
double StartUpFrameInterval();

//! Adds one frame of interval ms to the frames-per-second window; closes the window
//! once more than 1000 ms have gathered.
void CountFrame(int interval);

//! Resets every global above to its value at program start (tests run several shells).
void ResetShellGlobals();

//! Cuts argv0 right after its last '/' into appPath (empty when it has none).
void SetAppPathFromArgv0(const char* argv0);
//! appPath = folder, with a '/' appended when missing; false (appPath unchanged) when
//! it does not fit.
bool SetAppPath(const char* folder);

//! A new 500-byte buffer holding the Documents folder; the caller frees it with delete[].
char* GetFilePathWrite();
//! Whether the device model's name, spaces made '_', contains "iPhone". The desktop
//! reports the model whose landscape side the window shows first.
bool IsDeviceIphone();
//! Whether the system's major version is below 3; the desktop reports a current one.
bool IsFirmwareSDK2();

// Catalogue entries of the shell.
bool isInIGP();
void LoadIGP(int language);
int DrawIGP();

#endif
