// Frame-rate counter over windows of at least 1500 ms, with the last frame's draw counts.
#ifndef __C_FPSCOUNTER_H_INCLUDED__
#define __C_FPSCOUNTER_H_INCLUDED__

#include "irrTypes.h"

namespace irr
{
namespace video
{

class CFPSCounter
{
public:
	CFPSCounter();

	s32 getFPS() const { return FPS; }
	u32 getPrimitive() const { return Primitive; }
	u32 getPrimitiveAverage() const { return PrimitiveAverage; }
	u32 getPrimitiveTotal() const { return PrimitiveTotal; }
	u32 getDrawCalls() const { return DrawCalls; }
	u32 getDrawCalls2D() const { return DrawCalls2D; }
	u32 getTextureBindings() const { return TextureBindings; }

	void registerFrame(u32 now, u32 primitive, u32 drawCalls = 0, u32 drawCalls2D = 0, u32 textureBindings = 0);

private:
	s32 FPS;
	u32 Primitive;
	u32 StartTime;
	u32 FramesCounted;
	u32 PrimitivesCounted;
	s32 PrimitiveAverage;
	u32 PrimitiveTotal;
	u32 DrawCalls;
	u32 DrawCalls2D;
	u32 TextureBindings;
};

} // end namespace video
} // end namespace irr

#endif
