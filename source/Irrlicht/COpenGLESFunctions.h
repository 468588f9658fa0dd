// One dispatch table for every OpenGL ES 1.1 entry point the engine calls. Mesa's GLES
// library does not export the OES extension functions, so all entries are loaded through
// the platform's GetProcAddress; tests can also swap single entries to record calls.
#ifndef __C_OPENGLES_FUNCTIONS_H_INCLUDED__
#define __C_OPENGLES_FUNCTIONS_H_INCLUDED__

#include <GLES/gl.h>
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GLES/glext.h>

// The core OpenGL ES 1.1 functions.
#define CORTEX_GLES_CORE_FUNCTIONS(X) \
	X(glActiveTexture) \
	X(glAlphaFunc) \
	X(glAlphaFuncx) \
	X(glBindBuffer) \
	X(glBindTexture) \
	X(glBlendFunc) \
	X(glBufferData) \
	X(glBufferSubData) \
	X(glClear) \
	X(glClearColor) \
	X(glClearColorx) \
	X(glClearDepthf) \
	X(glClearDepthx) \
	X(glClearStencil) \
	X(glClientActiveTexture) \
	X(glClipPlanef) \
	X(glClipPlanex) \
	X(glColor4f) \
	X(glColor4ub) \
	X(glColor4x) \
	X(glColorMask) \
	X(glColorPointer) \
	X(glCompressedTexImage2D) \
	X(glCompressedTexSubImage2D) \
	X(glCopyTexImage2D) \
	X(glCopyTexSubImage2D) \
	X(glCullFace) \
	X(glDeleteBuffers) \
	X(glDeleteTextures) \
	X(glDepthFunc) \
	X(glDepthMask) \
	X(glDepthRangef) \
	X(glDepthRangex) \
	X(glDisable) \
	X(glDisableClientState) \
	X(glDrawArrays) \
	X(glDrawElements) \
	X(glEnable) \
	X(glEnableClientState) \
	X(glFinish) \
	X(glFlush) \
	X(glFogf) \
	X(glFogfv) \
	X(glFogx) \
	X(glFogxv) \
	X(glFrontFace) \
	X(glFrustumf) \
	X(glFrustumx) \
	X(glGenBuffers) \
	X(glGenTextures) \
	X(glGetBooleanv) \
	X(glGetBufferParameteriv) \
	X(glGetClipPlanef) \
	X(glGetClipPlanex) \
	X(glGetError) \
	X(glGetFixedv) \
	X(glGetFloatv) \
	X(glGetIntegerv) \
	X(glGetLightfv) \
	X(glGetLightxv) \
	X(glGetMaterialfv) \
	X(glGetMaterialxv) \
	X(glGetPointerv) \
	X(glGetString) \
	X(glGetTexEnvfv) \
	X(glGetTexEnviv) \
	X(glGetTexEnvxv) \
	X(glGetTexParameterfv) \
	X(glGetTexParameteriv) \
	X(glGetTexParameterxv) \
	X(glHint) \
	X(glIsBuffer) \
	X(glIsEnabled) \
	X(glIsTexture) \
	X(glLightModelf) \
	X(glLightModelfv) \
	X(glLightModelx) \
	X(glLightModelxv) \
	X(glLightf) \
	X(glLightfv) \
	X(glLightx) \
	X(glLightxv) \
	X(glLineWidth) \
	X(glLineWidthx) \
	X(glLoadIdentity) \
	X(glLoadMatrixf) \
	X(glLoadMatrixx) \
	X(glLogicOp) \
	X(glMaterialf) \
	X(glMaterialfv) \
	X(glMaterialx) \
	X(glMaterialxv) \
	X(glMatrixMode) \
	X(glMultMatrixf) \
	X(glMultMatrixx) \
	X(glMultiTexCoord4f) \
	X(glMultiTexCoord4x) \
	X(glNormal3f) \
	X(glNormal3x) \
	X(glNormalPointer) \
	X(glOrthof) \
	X(glOrthox) \
	X(glPixelStorei) \
	X(glPointParameterf) \
	X(glPointParameterfv) \
	X(glPointParameterx) \
	X(glPointParameterxv) \
	X(glPointSize) \
	X(glPointSizePointerOES) \
	X(glPointSizex) \
	X(glPolygonOffset) \
	X(glPolygonOffsetx) \
	X(glPopMatrix) \
	X(glPushMatrix) \
	X(glReadPixels) \
	X(glRotatef) \
	X(glRotatex) \
	X(glSampleCoverage) \
	X(glSampleCoveragex) \
	X(glScalef) \
	X(glScalex) \
	X(glScissor) \
	X(glShadeModel) \
	X(glStencilFunc) \
	X(glStencilMask) \
	X(glStencilOp) \
	X(glTexCoordPointer) \
	X(glTexEnvf) \
	X(glTexEnvfv) \
	X(glTexEnvi) \
	X(glTexEnviv) \
	X(glTexEnvx) \
	X(glTexEnvxv) \
	X(glTexImage2D) \
	X(glTexParameterf) \
	X(glTexParameterfv) \
	X(glTexParameteri) \
	X(glTexParameteriv) \
	X(glTexParameterx) \
	X(glTexParameterxv) \
	X(glTexSubImage2D) \
	X(glTranslatef) \
	X(glTranslatex) \
	X(glVertexPointer) \
	X(glViewport)

// Extension functions; null when the implementation does not offer them.
#define CORTEX_GLES_EXTENSION_FUNCTIONS(X) \
	X(glBindFramebufferOES) \
	X(glBindRenderbufferOES) \
	X(glCheckFramebufferStatusOES) \
	X(glDeleteFramebuffersOES) \
	X(glDeleteRenderbuffersOES) \
	X(glFramebufferRenderbufferOES) \
	X(glFramebufferTexture2DOES) \
	X(glGenFramebuffersOES) \
	X(glGenRenderbuffersOES) \
	X(glGenerateMipmapOES) \
	X(glGetFramebufferAttachmentParameterivOES) \
	X(glGetRenderbufferParameterivOES) \
	X(glIsFramebufferOES) \
	X(glIsRenderbufferOES) \
	X(glRenderbufferStorageOES) \
	X(glCurrentPaletteMatrixOES) \
	X(glLoadPaletteFromModelViewMatrixOES) \
	X(glMatrixIndexPointerOES) \
	X(glWeightPointerOES)

namespace irr
{
namespace video
{

struct SGLESFunctions
{
#define CORTEX_GLES_DECLARE(name) decltype(&::name) name;
	CORTEX_GLES_CORE_FUNCTIONS(CORTEX_GLES_DECLARE)
	CORTEX_GLES_EXTENSION_FUNCTIONS(CORTEX_GLES_DECLARE)
#undef CORTEX_GLES_DECLARE
};

//! The table every GL call of the engine goes through.
extern SGLESFunctions GL;

//! Fills the table through getProc (the platform's GetProcAddress). Returns false when a
//! core function is missing; extension entries may stay null.
bool loadGLESFunctions(void* (*getProc)(const char* name));

} // end namespace video
} // end namespace irr

#endif
