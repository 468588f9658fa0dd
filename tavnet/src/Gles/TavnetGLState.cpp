/*
 * Takes a snapshot of GL state when an object is made and writes it back when the object goes, so
 * drawing placed within its lifetime leaves the surrounding state as it was. The constructor only
 * queries, apart from switching texture units, which it undoes itself. Both ends need the same GL
 * context to be current. A state is put back only if the constructor reads it and the destructor
 * writes it, so a new one has to be added to both.
 */
#include "Gles/TavnetGLState.h"

#include <GLES/gl.h>

namespace tavnet
{
	namespace
	{
		// The order ties each entry to the same index of m_caps, in the constructor and in the
		// destructor.
		const GLenum kCapList[] = {GL_CULL_FACE, GL_DEPTH_TEST, GL_BLEND, GL_ALPHA_TEST, GL_LIGHTING, GL_FOG,
			GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_COLOR_MATERIAL, GL_NORMALIZE};

		void Set(GLenum cap, bool on)
		{
			if (on)
				glEnable(cap);
			else
				glDisable(cap);
		}

		void SetClient(GLenum array, bool on)
		{
			if (on)
				glEnableClientState(array);
			else
				glDisableClientState(array);
		}

		int GetInt(GLenum name)
		{
			GLint v = 0;
			glGetIntegerv(name, &v);
			return v;
		}
	}

	TavnetGLState::TavnetGLState()
	{
		static_assert(sizeof(kCapList) / sizeof(kCapList[0]) == kCaps, "one saved flag per capability");
		for (int i = 0; i < kCaps; ++i)
			m_caps[i] = glIsEnabled(kCapList[i]);
		// Read before the loop below, which changes both selected units.
		m_activeUnit = GetInt(GL_ACTIVE_TEXTURE);
		m_clientUnit = GetInt(GL_CLIENT_ACTIVE_TEXTURE);
		for (int u = 0; u < kUnits; ++u)
		{
			// The queries that follow answer for the selected unit only. The texture coordinate
			// array goes by the client unit, the rest by the active one, so both are switched.
			glActiveTexture(GL_TEXTURE0 + u);
			glClientActiveTexture(GL_TEXTURE0 + u);
			m_texture2D[u] = glIsEnabled(GL_TEXTURE_2D);
			m_texCoordArray[u] = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
			m_binding[u] = GetInt(GL_TEXTURE_BINDING_2D);
			GLint mode = GL_MODULATE;
			glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
			m_texEnvMode[u] = mode;
			glGetFloatv(GL_TEXTURE_MATRIX, m_textureMatrix[u]);
		}
		// The loop ends on the last unit; selecting the old ones again leaves the caller's state
		// untouched by the snapshot.
		glActiveTexture((GLenum)m_activeUnit);
		glClientActiveTexture((GLenum)m_clientUnit);
		m_vertexArray = glIsEnabled(GL_VERTEX_ARRAY);
		m_colorArray = glIsEnabled(GL_COLOR_ARRAY);
		m_normalArray = glIsEnabled(GL_NORMAL_ARRAY);
		m_blendSrc = GetInt(GL_BLEND_SRC);
		m_blendDst = GetInt(GL_BLEND_DST);
		GLboolean b = GL_TRUE;
		glGetBooleanv(GL_DEPTH_WRITEMASK, &b);
		m_depthMask = b;
		GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
		glGetBooleanv(GL_COLOR_WRITEMASK, mask);
		for (int i = 0; i < 4; ++i)
			m_colorMask[i] = mask[i];
		m_shadeModel = GetInt(GL_SHADE_MODEL);
		m_cullFace = GetInt(GL_CULL_FACE_MODE);
		m_matrixMode = GetInt(GL_MATRIX_MODE);
		glGetIntegerv(GL_VIEWPORT, m_viewport);
		glGetFloatv(GL_CURRENT_COLOR, m_color);
		m_arrayBuffer = GetInt(GL_ARRAY_BUFFER_BINDING);
		m_elementBuffer = GetInt(GL_ELEMENT_ARRAY_BUFFER_BINDING);
		m_modelviewDepth = GetInt(GL_MODELVIEW_STACK_DEPTH);
		m_projectionDepth = GetInt(GL_PROJECTION_STACK_DEPTH);
		glGetFloatv(GL_MODELVIEW_MATRIX, m_modelview);
		glGetFloatv(GL_PROJECTION_MATRIX, m_projection);
	}

	// Restores in an order that matters: the units come first, each needing its own selection, and
	// the matrix mode comes last, because loading the matrices changes it.
	TavnetGLState::~TavnetGLState()
	{
		for (int i = 0; i < kCaps; ++i)
			Set(kCapList[i], m_caps[i] != 0);
		for (int u = 0; u < kUnits; ++u)
		{
			glActiveTexture(GL_TEXTURE0 + u);
			glClientActiveTexture(GL_TEXTURE0 + u);
			Set(GL_TEXTURE_2D, m_texture2D[u] != 0);
			SetClient(GL_TEXTURE_COORD_ARRAY, m_texCoordArray[u] != 0);
			// Binding costs much on Mesa's software rasteriser, even of the texture in place.
			if (GetInt(GL_TEXTURE_BINDING_2D) != m_binding[u])
				glBindTexture(GL_TEXTURE_2D, (GLuint)m_binding[u]);
			GLint mode = 0;
			glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
			if (mode != m_texEnvMode[u])
				glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, m_texEnvMode[u]);
			glMatrixMode(GL_TEXTURE);
			glLoadMatrixf(m_textureMatrix[u]);
		}
		glActiveTexture((GLenum)m_activeUnit);
		glClientActiveTexture((GLenum)m_clientUnit);
		SetClient(GL_VERTEX_ARRAY, m_vertexArray != 0);
		SetClient(GL_COLOR_ARRAY, m_colorArray != 0);
		SetClient(GL_NORMAL_ARRAY, m_normalArray != 0);
		glBlendFunc((GLenum)m_blendSrc, (GLenum)m_blendDst);
		glDepthMask(m_depthMask);
		glColorMask(m_colorMask[0], m_colorMask[1], m_colorMask[2], m_colorMask[3]);
		glShadeModel((GLenum)m_shadeModel);
		glCullFace((GLenum)m_cullFace);
		glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
		glColor4f(m_color[0], m_color[1], m_color[2], m_color[3]);
		glBindBuffer(GL_ARRAY_BUFFER, (GLuint)m_arrayBuffer);
		glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, (GLuint)m_elementBuffer);
		// Matrix stacks as deep as they were (the client's brackets push and pop in pairs).
		glMatrixMode(GL_MODELVIEW);
		// With a saved depth of 2 and a present depth of 4, this pops twice. GL keeps at least one
		// matrix on a stack, hence the stop at 1. A stack that is shallower than before is not
		// refilled.
		for (int d = GetInt(GL_MODELVIEW_STACK_DEPTH); d > m_modelviewDepth && d > 1; --d)
			glPopMatrix();
		// Loaded after the pops, since a pop would replace the top matrix again.
		glLoadMatrixf(m_modelview);
		glMatrixMode(GL_PROJECTION);
		for (int d = GetInt(GL_PROJECTION_STACK_DEPTH); d > m_projectionDepth && d > 1; --d)
			glPopMatrix();
		glLoadMatrixf(m_projection);
		glMatrixMode((GLenum)m_matrixMode);
	}
}
