/*
 * Fills the camera record with 16.16 fixed-point constants without touching GL, while the
 * renderer's Init issues GL calls and so needs a current context.
 */
#include "Gles/CTavnetGL3DCamera.h"

#include <GLES/gl.h>

namespace
{
	const int kOne = 65536;
}

void GLTmatrix::SetIdentity()
{
	// Indexes 0, 5, 10 and 15 form the diagonal.
	for (int i = 0; i < 16; ++i)
		m[i] = i % 5 == 0 ? kOne : 0;
}

CTavnetGL3DCamera::CTavnetGL3DCamera(bool)
	: m_values(), m_far(5 * kOne), m_scale(0), m_aspect(0), m_depth(0), m_reserved(), m_width(0), m_height(0), m_flag(0),
	  m_matrices()
{
}

CTavnetGL3DCamera::~CTavnetGL3DCamera()
{
}

void CTavnetGL3DCamera::Init(CTavnet*, bool)
{
	m_scale = kOne;
	// Multiplying first keeps the half: 196608 / 2 = 98304, which is 1.5, or 480 / 320.
	m_aspect = kOne * 3 / 2;
	m_depth = 129 * kOne;
	m_reserved[0] = m_reserved[1] = 0;
	m_width = 320;
	m_height = 480;
	m_flag = 1;
	m_matrices[0].SetIdentity();
	m_matrices[1].SetIdentity();
	m_far = 21 * kOne;
}

bool CTavnetGlRenderer::Init(CTavnet* host, tavnet::CTavnetMutableImage*)
{
	m_host = host;
	glShadeModel(GL_SMOOTH);
	glDisable(GL_DEPTH_TEST);
	glEnable(GL_CULL_FACE);
	glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
	glViewport(0, 0, 320, 480);
	glDisable(GL_LIGHTING);
	glDisable(GL_BLEND);
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	glMatrixMode(GL_MODELVIEW);
	// Back to the stack's bottom entry, whatever its depth: popping an empty stack only
	// leaves errors for the engine's driver to read.
	GLint depth = 1;
	glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
	// The depth counts the bottom entry, so 3 pops twice; that entry's matrix is left as it was.
	for (GLint i = 1; i < depth; ++i)
		glPopMatrix();
	return true;
}
