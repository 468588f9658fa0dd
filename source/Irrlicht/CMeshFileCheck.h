// Checks around the published mesh loaders, which trust what a file says. A ".b3d" or ".x"
// file is walked the way its loader reads it before the loader sees it; an ".irrmesh" file is walked
// for counts and element orders that would make its loader allocate without bound or use a
// buffer it never made; and every loaded mesh is checked for indices and bone weights that
// point past its vertices, which would be read out of bounds when the mesh is drawn.
#ifndef __C_MESH_FILE_CHECK_H_INCLUDED__
#define __C_MESH_FILE_CHECK_H_INCLUDED__

namespace irr
{
namespace io
{
	class IReadFile;
	class IFileSystem;
}
namespace scene
{
class IAnimatedMesh;

//! Null when the B3D loader can read the file safely, else why it cannot: a chunk that runs
//! past its parent or the end of the file, a read past the end of the file, a name without
//! its terminating zero, a brush or vertex index that does not exist. The file's read
//! position is put back to the start.
const char* findB3DFileFault(io::IReadFile* file);

//! Null when the DirectX loader can read the file safely, else why it cannot: a count that is
//! negative or larger than the file can hold, a face, texture coordinate, normal, material or
//! skin weight index that names nothing, a read past the end of the file, frames nested too
//! deeply or below themselves. Files the loader turns away by itself (no "xof " header,
//! compressed) pass. The file's read position is put back to the start.
const char* findXFileFault(io::IReadFile* file);

//! Null when the engine's own mesh format loader can read the file safely, else why not.
//! The file's read position is put back to the start.
const char* findIrrMeshFileFault(io::IReadFile* file, io::IFileSystem* fileSystem);

//! Null when every index and bone weight of the loaded mesh names an existing vertex.
const char* findMeshFault(IAnimatedMesh* mesh);

} // end namespace scene
} // end namespace irr

#endif
