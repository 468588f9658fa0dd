// The device's timer: the engine's virtual time over the game clock's real time, so that
// a stepped clock moves the engine's time too. Its virtual time is handed on to the
// engine's static timer after every change, which the published nodes and animators read.
#ifndef __C_GAME_TIMER_H_INCLUDED__
#define __C_GAME_TIMER_H_INCLUDED__

#include "ITimer.h"

namespace irr
{

class CGameTimer : public ITimer
{
public:
	CGameTimer();
	//! Takes back the stops this timer made and did not undo.
	virtual ~CGameTimer();

	virtual u32 getRealTime() const;
	virtual RealTimeDate getRealTimeAndDate() const;
	virtual u32 getTime() const;
	virtual void setTime(u32 time);
	virtual void stop();
	virtual void start();
	virtual void setSpeed(f32 speed = 1.0f);
	virtual f32 getSpeed() const;
	virtual bool isStopped() const;
	virtual void tick();

private:
	void handOn() const;

	// The stops this timer made and has not yet undone: they end with it, so that a device
	// made later runs unless stopped itself.
	s32 Stops;

	// One virtual time for the process, as the engine's static timer has: a device made
	// later goes on from where the last one was.
	static f32 Speed;
	static s32 StopCounter;
	static u32 LastVirtualTime;
	static u32 StartRealTime;
	static u32 StaticTime;
};

} // end namespace irr

#endif
