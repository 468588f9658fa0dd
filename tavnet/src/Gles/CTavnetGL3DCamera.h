// The fixed camera and renderer records the host sets up for its drawing surface.
#ifndef CORTEX_TAVNET_GLES_CTAVNETGL3DCAMERA_H
#define CORTEX_TAVNET_GLES_CTAVNETGL3DCAMERA_H

class CTavnet;

namespace tavnet
{
	class CTavnetMutableImage;
}

//! A 4 by 4 matrix of 16.16 fixed-point values.
struct GLTmatrix
{
	int m[16];
	void SetIdentity();
};

class CTavnetGL3DCamera
{
public:
	explicit CTavnetGL3DCamera(bool);
	virtual ~CTavnetGL3DCamera();
	void Init(CTavnet* host, bool);
	virtual void Update(int) {}

	int m_values[6];
	int m_far;
	int m_scale;
	int m_aspect;
	int m_depth;
	int m_reserved[2];
	int m_width;
	int m_height;
	int m_flag;
	GLTmatrix m_matrices[2];
};

class CTavnetGlRenderer
{
public:
	CTavnetGlRenderer() : m_reserved(0), m_host(nullptr), m_camera(nullptr), m_reserved2(0) {}
	//! The client's GL state: smooth shading, no depth test, culling, a 320 by 480
	//! viewport, no lighting or blending, identity projection, and the model-view stack
	//! at its bottom entry.
	bool Init(CTavnet* host, tavnet::CTavnetMutableImage*);
	bool InvertAspect(CTavnet* host, tavnet::CTavnetMutableImage* image) { return Init(host, image); }

	int m_reserved;
	CTavnet* m_host;
	CTavnetGL3DCamera* m_camera;
	int m_reserved2;
};

#endif
