// Writes the coaches' skinned ".x" files: a figure of boxes on five bones (body, head,
// two arms, hips) in each coach's colours, and one animation file per coach animation
// that moves the bones visibly. Used by the demo data and the tests.
#ifndef CORTEX_3D_COACHMESHWRITER_H
#define CORTEX_3D_COACHMESHWRITER_H

#include <string>

//! The text of coach's mesh file (anim -1) or of its animation anim (0..9).
std::string WriteCoachX(int coach, int anim);
//! Writes the mesh and the ten animation files of coach under dataDir ("data/" stands
//! for dataDir); counts the files written.
bool WriteCoachFiles(const std::string& dataDir, int coach, int& files, std::string& error);

#endif
