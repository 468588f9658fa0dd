// Frame-rate counter: frames and primitives per window of at least 1500 ms, and the last
// frame's draw counts.
#include "CFPSCounter.h"
#include <math.h>

namespace irr
{
namespace video
{

CFPSCounter::CFPSCounter()
: FPS(60), Primitive(0), StartTime(0), FramesCounted(0), PrimitivesCounted(0),
  PrimitiveAverage(0), PrimitiveTotal(0), DrawCalls(0), DrawCalls2D(0), TextureBindings(0)
{
}

void CFPSCounter::registerFrame(u32 now, u32 primitive, u32 drawCalls, u32 drawCalls2D, u32 textureBindings)
{
	++FramesCounted;
	DrawCalls = drawCalls;
	DrawCalls2D = drawCalls2D;
	TextureBindings = textureBindings;
	PrimitiveTotal += primitive;
	PrimitivesCounted += primitive;
	Primitive = primitive;

	const u32 ms = now - StartTime;
	if (ms < 1500)
		return;

	// single precision on purpose: 100 frames in 2000 ms round up to 51. The counts are
	// scaled as floats, so a busy window's primitives cannot wrap around 32 bits.
	const f32 inv = 1.f / (f32)ms;
	FPS = (s32)ceilf(inv * ((f32)FramesCounted * 1000.f));
	PrimitiveAverage = (s32)ceilf(inv * ((f32)PrimitivesCounted * 1000.f));
	FramesCounted = 0;
	PrimitivesCounted = 0;
	StartTime = now;
}

} // end namespace video
} // end namespace irr
