#include "Platform/Accelerometer.h"

#include "MediaPlayer/MusicManager.h"
#include "NMGame.h"
#include "NMPlayerMgr.h"
#include "Platform/Shell.h"

namespace
{
	Accelerometer* s_shared = nullptr;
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
	return NMPlayerMgr::msSingleton && NMPlayerMgr::GetSingleton().m_bReorientation;
}

void ChangeOrientation()
{
	NMGame::changeOrientationOfLables();
	if (MusicManager::msSingleton)
		MusicManager::GetSingleton().ChangeOrientation();
}
