// The shared accelerometer delegate: keeps the last sample and its change. The desktop
// has no sensor of its own; samples come from the input script or from tests.
#ifndef CORTEX_PLATFORM_ACCELEROMETER_H
#define CORTEX_PLATFORM_ACCELEROMETER_H

#include <functional>

class Accelerometer
{
public:
	static Accelerometer* getSharedInstance();
	//! Forgets the shared instance (tests).
	static void releaseSharedInstance();

	//! One sample, in units of g.
	void didAccelerate(double ax, double ay, double az);

	double x = 0, y = 0, z = 0;
	double dx = 0, dy = 0, dz = 0;

	//! The sample the application delegate receives before the shared instance
	//! exists; it ignores it, as the phone does, so it is only kept for hand-over.
	static void deliver(double ax, double ay, double az);
};

//! Requests a flip (g_changeOrientation) when the device has been turned over to the
//! other landscape side; returns whether it did.
bool UpdatePhoneOrientation(bool side);
//! The player's reorientation option; false until the game answers it.
bool IsSupportReorientation();
//! Turns the native labels and the music panel to the new side, as the game has set.
void ChangeOrientation();
//! The game's answer to IsSupportReorientation and its turn of what it shows: the
//! platform asks the game through these rather than reaching into it.
void SetOrientationHandlers(std::function<bool()> supported, std::function<void()> change);

#endif
