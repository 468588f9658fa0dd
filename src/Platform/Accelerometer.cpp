/*
 * Keeps the latest acceleration sample in a shared object made on first use, and requests a flip
 * when its x passes half a g. The game supplies two handlers that answer whether reorientation is
 * supported and carry out the turn.
 */
#include "Platform/Accelerometer.h"

#include "Platform/Shell.h"

namespace
{
	Accelerometer* s_shared = nullptr;
	std::function<bool()> s_supported;
	std::function<void()> s_change;
}

Accelerometer* Accelerometer::getSharedInstance()
{
	if (!s_shared)
		s_shared = new Accelerometer();
	return s_shared;
}

void Accelerometer::releaseSharedInstance()
{
	delete s_shared;
	s_shared = nullptr;
}

void Accelerometer::didAccelerate(double ax, double ay, double az)
{
	const double px = x, py = y, pz = z;
	x = ax;
	y = ay;
	z = az;
	dx = x - px;
	dy = y - py;
	dz = z - pz;
}

void Accelerometer::deliver(double ax, double ay, double az)
{
	// Until the first reorientation check has made the shared instance, the delegate
	// of the application gets the samples and does nothing with them.
	if (s_shared)
		s_shared->didAccelerate(ax, ay, az);
}

bool UpdatePhoneOrientation(bool side)
{
	// Between -0.5 and 0.5 nothing happens, so small tilts cause no flip: -0.6 flips only when
	// side is true.
	const float x = static_cast<float>(Accelerometer::getSharedInstance()->x);
	if ((side && x < -0.5f) || (!side && x > 0.5f))
	{
		g_changeOrientation = true;
		return true;
	}
	return false;
}

bool IsSupportReorientation()
{
	// Calling an empty std::function would throw.
	return s_supported && s_supported();
}

void ChangeOrientation()
{
	if (s_change)
		s_change();
}

void SetOrientationHandlers(std::function<bool()> supported, std::function<void()> change)
{
	s_supported = std::move(supported);
	s_change = std::move(change);
}
