// Automatic culling modes, numbered 0 to 3 as this engine stores them.
#ifndef __E_CULLING_TYPES_H_INCLUDED__
#define __E_CULLING_TYPES_H_INCLUDED__

#include "irrTypes.h"

namespace irr
{
namespace scene
{

enum E_CULLING_TYPE
{
	EAC_OFF = 0,
	EAC_BOX = 1,
	EAC_FRUSTUM_BOX = 2,
	EAC_FRUSTUM_SPHERE = 3
};

//! Literals of the "AutomaticCulling" attribute, indexed by E_CULLING_TYPE.
const c8* const AutomaticCullingNames[] =
{
	"false",
	"box",
	"frustum_box",
	"frustum_sphere",
	0
};

} // end namespace scene
} // end namespace irr

#endif
