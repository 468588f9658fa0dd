// Stand-in bodies for the parts of the OpenGL ES driver that live in their own files
// (2-D drawing, vertex drawing and hardware buffers, render targets and fixed-function
// services, material renderers). Each body is trivial or the base's; whoever writes one
// of those files deletes its stand-ins here.
#include "COpenGLESDriver.h"
#include "COpenGLESTexture.h"

namespace irr
{
namespace video
{

} // end namespace video
} // end namespace irr
