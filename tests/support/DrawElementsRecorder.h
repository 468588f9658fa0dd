// The index count of every glDrawElements call while started, through a wrapper in the
// driver's dispatch table: how many draws a piece of drawing costs.
#pragma once

#include "COpenGLESFunctions.h"

#include <vector>

class DrawElementsRecorder
{
public:
	DrawElementsRecorder() = default;
	DrawElementsRecorder(const DrawElementsRecorder&) = delete;
	DrawElementsRecorder& operator=(const DrawElementsRecorder&) = delete;
	~DrawElementsRecorder() { Stop(); }

	void Start()
	{
		Stop();
		Counts().clear();
		Real() = irr::video::GL.glDrawElements;
		irr::video::GL.glDrawElements = &Record;
	}

	//! Puts the driver's own function back; the counts stay readable.
	void Stop()
	{
		if (!Real())
			return;
		irr::video::GL.glDrawElements = Real();
		Real() = nullptr;
	}

	const std::vector<int>& IndexCounts() const { return Counts(); }

private:
	using DrawElements = decltype(irr::video::GL.glDrawElements);

	// The wrapper is a plain function, so what it reaches is static.
	static std::vector<int>& Counts()
	{
		static std::vector<int> counts;
		return counts;
	}
	static DrawElements& Real()
	{
		static DrawElements real = nullptr;
		return real;
	}
	static void GL_APIENTRY Record(GLenum mode, GLsizei count, GLenum type, const void* indices)
	{
		Counts().push_back(count);
		Real()(mode, count, type, indices);
	}
};
