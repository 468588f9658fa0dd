// Scene files and the scene manager's own attributes. Reading goes through the engine's
// scene loader; writing walks the tree here, skipping debug objects.
#include "CSceneManager.h"
#include "IVideoDriver.h"
#include "IFileSystem.h"
#include "IReadFile.h"
#include "IWriteFile.h"
#include "IXMLReader.h"
#include "IXMLWriter.h"
#include "ISceneUserDataSerializer.h"
#include "CSceneLoaderIrr.h"
#include "os.h"

namespace irr
{
namespace scene
{

namespace
{
const wchar_t* const XML_ATTRIBUTES = L"attributes";
const wchar_t* const XML_MATERIALS = L"materials";
const wchar_t* const XML_ANIMATORS = L"animators";
const wchar_t* const XML_USER_DATA = L"userData";

// Nesting deeper than this is not a scene anyone wrote; it is refused before reading.
const u32 MAX_SCENE_DEPTH = 256;
}

bool CSceneManager::loadColladaScene(const c8* filename)
{
	// A missing file system takes the same failure path as a file that cannot be opened.
	io::IReadFile* file = FileSystem ? FileSystem->createAndOpenFile(filename) : 0;
	if (!file)
	{
		os::Printer::log("Could not load mesh, because file could not be opened.", filename, ELL_ERROR);
		return false;
	}
	const bool loaded = loadColladaScene(file);
	file->drop();
	return loaded;
}

bool CSceneManager::loadScene(const io::path& filename, ISceneUserDataSerializer* userDataSerializer)
{
	io::IReadFile* file = FileSystem ? FileSystem->createAndOpenFile(filename) : 0;
	if (!file)
	{
		os::Printer::log("Unable to open scene file", filename, ELL_ERROR);
		return false;
	}
	const bool loaded = loadScene(file, userDataSerializer);
	// The reference from createAndOpenFile belongs to this function, so it is dropped whether or
	// not the load succeeded.
	file->drop();
	return loaded;
}

// Reads the whole file once without applying anything, counting open elements. A scene holding one
// empty node goes to depth 1 and back to 0 and passes, while a file cut off inside a node ends at
// 2 and fails. FileSystem must not be null, which loadScene checks first.
bool CSceneManager::isWellFormedScene(io::IReadFile* file)
{
	io::IXMLReader* reader = FileSystem->createXMLReader(file);
	if (!reader)
		return false;
	// The reader accepts anything and reads what it can; a scene must open with a scene
	// element and close every element it opens, or nothing of it is applied.
	bool sawScene = false;
	bool first = true;
	u32 depth = 0;
	bool ok = true;
	while (ok && reader->read())
	{
		switch (reader->getNodeType())
		{
		case io::EXN_ELEMENT:
			// Only the first element's name is tested; the names of later ones are left to the
			// loader.
			if (first && core::stringw(reader->getNodeName()) != IRR_XML_FORMAT_SCENE)
				ok = false;
			if (first)
				sawScene = true;
			first = false;
			// The reader reports no end event for an empty element, so counting it would leave
			// depth too high.
			if (!reader->isEmptyElement())
			{
				++depth;
				// Depth 256 still passes; 257 clears ok and ends the loop.
				ok = ok && depth <= MAX_SCENE_DEPTH;
			}
			break;
		case io::EXN_ELEMENT_END:
			// depth is unsigned, so a stray closing tag must be refused before the decrement wraps
			// it to a huge value.
			if (depth == 0)
				ok = false;
			else
				--depth;
			break;
		default:
			break;
		}
	}
	reader->drop();
	// The check has consumed the file; the loader reads the same object and needs it back at the
	// start.
	file->seek(0);
	return ok && sawScene && depth == 0;
}

bool CSceneManager::loadScene(io::IReadFile* file, ISceneUserDataSerializer* userDataSerializer)
{
	if (!file)
	{
		os::Printer::log("Unable to open scene file", ELL_ERROR);
		return false;
	}
	// FileSystem is tested first because isWellFormedScene uses it unchecked. A refusal here
	// leaves the current scene untouched.
	if (!FileSystem || !isWellFormedScene(file))
	{
		os::Printer::log("Scene is not a valid XML file", file->getFileName(), ELL_ERROR);
		return false;
	}
	// The engine's loader reads one element level at a time from the top with no parent,
	// saves and restores "COLLADA_CreateSceneInstances", and offers node types to the
	// factories through addSceneNode and animator types through createSceneNodeAnimator.
	CSceneLoaderIrr loader(this, FileSystem);
	const io::path name = file->getFileName();
	// LoadingSceneFile will point at the local name, so the former value must be back before
	// returning. Saving it also lets a scene loaded from within another load hand the outer file
	// name back.
	const io::path* outer = LoadingSceneFile;
	LoadingSceneFile = &name;
	const bool loaded = loader.loadScene(file, userDataSerializer, 0);
	LoadingSceneFile = outer;
	return loaded;
}

bool CSceneManager::saveScene(const io::path& filename, ISceneUserDataSerializer* userDataSerializer)
{
	io::IWriteFile* file = FileSystem ? FileSystem->createAndWriteFile(filename) : 0;
	if (!file)
		return false;
	const bool saved = saveScene(file, userDataSerializer);
	file->drop();
	return saved;
}

bool CSceneManager::saveScene(io::IWriteFile* file, ISceneUserDataSerializer* userDataSerializer)
{
	if (!file || !FileSystem)
		return false;
	io::IXMLWriter* writer = FileSystem->createXMLWriter(file);
	if (!writer)
		return false;
	writer->writeXMLHeader();
	writeSceneNode(writer, this, userDataSerializer, true);
	writer->drop();
	return true;
}

// Writes one node and then recurses into its children, in the order attributes, materials,
// animators, user data, children. A debug object is skipped together with its whole subtree.
void CSceneManager::writeSceneNode(io::IXMLWriter* writer, ISceneNode* node,
		ISceneUserDataSerializer* userDataSerializer, bool isRoot)
{
	if (!node || node->isDebugObject())
		return;

	// Kept for the whole call because the closing tag at the end must match the one opened here.
	const wchar_t* element;
	if (isRoot)
	{
		element = IRR_XML_FORMAT_SCENE.c_str();
		writer->writeElement(element, false);
	}
	else
	{
		element = IRR_XML_FORMAT_NODE.c_str();
		const core::stringw typeName(getSceneNodeTypeName(node->getType()));
		writer->writeElement(element, false, IRR_XML_FORMAT_NODE_ATTR_TYPE.c_str(), typeName.c_str());
	}
	writer->writeLineBreak();
	writer->writeLineBreak();

	io::IAttributes* attr = FileSystem->createEmptyAttributes(Driver);
	node->serializeAttributes(attr);
	if (attr->getAttributeCount())
	{
		attr->write(writer);
		writer->writeLineBreak();
	}

	// The driver turns materials into attributes, so without one the whole block is left out.
	if (node->getMaterialCount() && Driver)
	{
		writer->writeElement(XML_MATERIALS);
		writer->writeLineBreak();
		for (u32 i = 0; i < node->getMaterialCount(); ++i)
		{
			io::IAttributes* materialAttr = Driver->createAttributesFromMaterial(node->getMaterial(i));
			materialAttr->write(writer);
			materialAttr->drop();
		}
		writer->writeClosingTag(XML_MATERIALS);
		writer->writeLineBreak();
	}

	const ISceneNodeAnimatorList& animators = node->getAnimators();
	if (!animators.empty())
	{
		writer->writeElement(XML_ANIMATORS);
		writer->writeLineBreak();
		for (ISceneNodeAnimatorList::ConstIterator it = animators.begin(); it != animators.end(); ++it)
		{
			// attr is reused for each animator; without clearing, the node's attributes or the
			// previous animator's would be written again under this one.
			attr->clear();
			attr->addString("Type", getAnimatorTypeName((*it)->getType()));
			(*it)->serializeAttributes(attr);
			attr->write(writer);
		}
		writer->writeClosingTag(XML_ANIMATORS);
		writer->writeLineBreak();
	}
	attr->drop();

	if (userDataSerializer)
	{
		// A null result means there is nothing to add for this node; otherwise the object is
		// dropped here after writing.
		io::IAttributes* userData = userDataSerializer->createUserData(node);
		if (userData)
		{
			writer->writeLineBreak();
			writer->writeElement(XML_USER_DATA);
			writer->writeLineBreak();
			userData->write(writer);
			writer->writeClosingTag(XML_USER_DATA);
			writer->writeLineBreak();
			writer->writeLineBreak();
			userData->drop();
		}
	}

	const ISceneNodeList& children = node->getChildren();
	for (ISceneNodeList::ConstIterator it = children.begin(); it != children.end(); ++it)
		writeSceneNode(writer, *it, userDataSerializer, false);

	writer->writeClosingTag(element);
	writer->writeLineBreak();
	writer->writeLineBreak();
}

// Position, rotation and scale are left out; deserializeAttributes sets them to fixed values.
void CSceneManager::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
	if (!out)
		return;
	out->addString("Name", Name.c_str());
	out->addInt("Id", ID);
	out->addColorf("AmbientLight", AmbientLight);
}

void CSceneManager::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
	if (!in)
		return;
	Name = in->getAttributeAsString("Name");
	ID = in->getAttributeAsInt("Id");
	AmbientLight = in->getAttributeAsColorf("AmbientLight");

	// the root itself never moves
	setPosition(core::vector3df(0, 0, 0));
	setRotation(core::quaternion(0, 0, 0, 1));
	setScale(core::vector3df(1, 1, 1));
	Visible = 1;
	AutomaticCullingState = EAC_BOX;
	DebugDataVisible = 0;
	setIsDebugObject(false);
	// Comes last so that the absolute transform is worked out from the values just reset.
	updateAbsolutePosition(false);
}

} // end namespace scene
} // end namespace irr
