// The game's engine draws with the same GL context and remembers the state it left;
// the online client's drawing keeps that state as it found it.
#ifndef CORTEX_TAVNET_GLES_TAVNETGLSTATE_H
#define CORTEX_TAVNET_GLES_TAVNETGLSTATE_H

namespace tavnet
{
	//! Saves the GL state the client's drawing changes; restores it when it goes.
	class TavnetGLState
	{
	public:
		TavnetGLState();
		~TavnetGLState();
		TavnetGLState(const TavnetGLState&) = delete;
		TavnetGLState& operator=(const TavnetGLState&) = delete;

	private:
		static constexpr int kUnits = 4;
		static constexpr int kCaps = 10;
		unsigned char m_caps[kCaps];
		unsigned char m_texture2D[kUnits];
		unsigned char m_texCoordArray[kUnits];
		int m_binding[kUnits];
		int m_texEnvMode[kUnits];
		unsigned char m_vertexArray, m_colorArray, m_normalArray;
		int m_activeUnit, m_clientUnit;
		int m_blendSrc, m_blendDst;
		unsigned char m_depthMask;
		unsigned char m_colorMask[4];
		int m_shadeModel;
		int m_cullFace;
		int m_matrixMode;
		int m_viewport[4];
		float m_color[4];
		int m_arrayBuffer, m_elementBuffer;
		int m_modelviewDepth, m_projectionDepth;
		float m_modelview[16];
		float m_projection[16];
		float m_textureMatrix[kUnits][16];
	};
}

#endif
