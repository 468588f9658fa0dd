/*
 * Puts null checks and fallbacks around the engine's singletons, so minigame code can ask for
 * devices, nodes, texts and files without testing each manager itself. The node helpers build on
 * one another: Stage supplies the scene, AddMeshNode and GetNode work through it, and AddSnowBox,
 * RemoveNode and RemoveNodes rest on those. The file readers log why a file is refused and report
 * it by their result. The functions keep no state between calls; what must last, such as the snow
 * box position, stays with the caller.
 */
#include "MiniGame/MiniGameKit.h"

#include "3D/NMCOpenGLMaterialRenderer.h"
#include "3D/NMStageManager.h"
#include "3D/NMTextSceneNode.h"
#include "3D/ParticleFXManager.h"
#include "Common/ASpriteManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Keyboard.h"
#include "Common/Mouse.h"
#include "Common/WideText.h"
#include "FontManager.h"
#include "Lang.h"
#include "MiniGame/MiniGame.h"
#include "Root.h"
#include "Utility/Log.h"
#include "Utility/MyStream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace MiniGameKit
{

// The cast is not checked at run time, so the device registered under this name must really be a
// Mouse.
Mouse* GetMouse()
{
	return InputManager::msSingleton ? static_cast<Mouse*>(InputManager::msSingleton->GetInputDevice("MOUSE_0"))
									 : nullptr;
}

Keyboard* GetKeyboard()
{
	return InputManager::msSingleton
		? static_cast<Keyboard*>(InputManager::msSingleton->GetInputDevice("KEYBOARD_0"))
		: nullptr;
}

NMStageManager* Stage()
{
	return NMStageManager::msSingleton;
}

// Root is tested before its members are read, so the order of the conditions matters.
bool CanDraw()
{
	return Root::msSingleton && Root::msSingleton->m_pDriver && Root::msSingleton->m_pGraphics
		&& ASpriteManager::msSingleton && NMStageManager::msSingleton;
}

bool LoadSprite(AnimObject2D& s, const char* sprite, const char* image)
{
	return CanDraw() && s.Load(sprite, image);
}

// The warning also appears when CanDraw is false, so a run without graphics logs each sprite it
// skips.
bool LoadSprite(const char* who, AnimObject2D& s, const char* sprite, const char* image)
{
	if (LoadSprite(s, sprite, image))
		return true;
	Logging::Warn(LogCat::MiniGame, "%s: cannot load its sprite \"%s\"; it is not drawn\n", who, sprite);
	return false;
}

// The kit keeps no pointer to the new object; the caller has to hold on to it.
ParticleFXManager* NewParticles()
{
	if (!Stage())
		return nullptr;
	ParticleFXManager* particles = new ParticleFXManager;
	particles->Initialize(nullptr);
	return particles;
}

int FrameWidth(const AnimObject2D& s, int frame)
{
	return s.GetSprite() ? s.GetFrameWidth(frame) : 0;
}

int FrameHeight(const AnimObject2D& s, int frame)
{
	return s.GetSprite() ? s.GetFrameHeight(frame) : 0;
}

void PuzzleTitle(MiniGame& g, const wchar_t* text, int x, int y, bool onNode)
{
	if (g.m_pTitleTex)
		g.SetPuzzleTitle(text, x, y, Font::FONT_ALIGN_HCENTER, 255, onNode, -7);
}

void RenderTitleNodes(MiniGame& g)
{
	for (irr::scene::ISceneNode* node : {g.m_pTitleNode, g.m_pPuzzleTitleNode})
		if (node)
			node->render();
}

void DrawTitles(MiniGame& g)
{
	GFX_Start3DRender(true, g.m_pSceneMgr);
	RenderTitleNodes(g);
	GFX_End3DRender();
}

// Never returns null, so the result can go straight to the title functions.
const wchar_t* Text(int id)
{
	const wchar_t* t = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, id);
	return t ? t : L"";
}

irr::scene::ISceneNode* AddMeshNode(const char* mesh, int id, bool animated)
{
	NMStageManager* stage = Stage();
	return stage ? stage->AddMinigameMeshNode(mesh, id, SCENE_INDEX_MINIGAME, animated) : nullptr;
}

irr::scene::ISceneNode* GetNode(int id)
{
	NMStageManager* stage = Stage();
	return stage ? stage->GetMinigameNodeByID(id, SCENE_INDEX_MINIGAME) : nullptr;
}

// Without a scene the answer is (0, 0, z): the depth is kept, but x and y are lost.
irr::core::vector3df ScreenToWorld(int x, int y, float z)
{
	NMStageManager* stage = Stage();
	return stage && stage->GetMiniGameSceneMgr() ? stage->ScreenToWorldAtCamZ(x, y, z, nullptr)
												  : irr::core::vector3df(0, 0, z);
}

void NoDepth(irr::scene::ISceneNode* node)
{
	if (!node)
		return;
	node->setMaterialFlag(irr::video::EMF_ZWRITE_ENABLE, false);
	node->setMaterialFlag(irr::video::EMF_ZBUFFER, false);
}

// Touches only material 0, and a node without materials is left alone. The cast is needed because
// the type is the game's own and not part of Irrlicht's enum.
void SetAlpha(irr::scene::ISceneNode* node, float a)
{
	if (!node || node->getMaterialCount() == 0)
		return;
	irr::video::SMaterial& m = node->getMaterial(0);
	m.MaterialType = (irr::video::E_MATERIAL_TYPE)NM_EMT_VERTEX_ALPHA_TRANS;
	m.AlphaFactor = a;
}

irr::core::quaternion TurnFromMinusZ(irr::core::vector3df v)
{
	if (v.getLength() != 0.0f)
		v.normalize();
	// The cosine of the angle between (0, 0, -1) and v.
	const irr::f32 c = -v.Z;
	// For opposite directions 1 + c is 0 and the division below would fail, so a fixed axis at
	// right angles is used.
	if (c <= -1.0f)
		return irr::core::quaternion(0, 1, 0, 0);
	if (c >= 1.0f)
		return irr::core::quaternion(0, 0, 0, 1);
	// The axis is the cross product (v.Y, -v.X, 0), and s / 2 is the cosine of half the angle. For
	// v = (1, 0, 0), c is 0 and s about 1.414, giving (0, -0.707, 0, 0.707), a quarter turn about
	// y.
	const irr::f32 s = std::sqrt(2.0f * (1.0f + c));
	return irr::core::quaternion(v.Y / s, -v.X / s, 0.0f, s / 2.0f);
}

irr::scene::ISceneNode* AddSnowBox(int id, int x, int y, irr::core::vector3df& border, bool& borderSet)
{
	irr::scene::ISceneNode* box = AddMeshNode("data/minigames/numberhunter/snowbox.x", id, false);
	if (!box)
		return nullptr;
	box->setVisible(false);
	NoDepth(box);
	// Once borderSet is true, x and y are ignored and the stored point is used again; the caller
	// must clear the flag to have it worked out anew. Stage() cannot be null here, since the box
	// came from it.
	if (!borderSet)
	{
		border = Stage()->ScreenToWorldAtCamZ(x, y, 150.0f, nullptr);
		borderSet = true;
	}
	box->setPosition(border);
	// setPosition changes only the relative position; this brings the absolute one up to date
	// without waiting for the next scene animation.
	box->updateAbsolutePosition();
	box->setVisible(true);
	return box;
}

NMTextSceneNode* AddBallLabel(irr::scene::ISceneNode* ball, float scale)
{
	irr::scene::ISceneManager* scene = ball ? ball->getSceneManager() : nullptr;
	// Irrlicht's own factory takes index 0, so the game's factory that knows the text node must be
	// the next one registered.
	irr::scene::ISceneNodeFactory* factory = scene ? scene->getSceneNodeFactory(1) : nullptr;
	irr::scene::ISceneNode* label = factory ? factory->addSceneNode(NMTextSceneNode::SceneNodeTypeName, ball) : nullptr;
	if (!label)
		return nullptr;
	NoDepth(label);
	label->setScale(irr::core::vector3df(scale, scale, scale));
	label->setVisible(false);
	return static_cast<NMTextSceneNode*>(label);
}

void WriteBallNumber(NMTextSceneNode* label, int value, float a)
{
	if (!label)
		return;
	// Removes the previous number first, or the new glyphs would be added to it. Without a font
	// the label stays empty.
	label->ClearMeshBuffers();
	Font* font = FontManager::msSingleton ? FontManager::msSingleton->GetFont(FontManager::FONT_T, 0, 1.0f, 0xFFFFFFFF)
										  : nullptr;
	if (font)
	{
		font->SetScale(0.625f);
		font->SetHorGap(-5);
		// Half the scaled letter height plus 6: a height of 40 gives 12.5 + 6, cut to 18.
		const int h = (int)((float)font->GetCharHeight(L'M') * 0.625f * 0.5f + 6.0f);
		wchar_t digits[16];
		sprintfW(digits, L"%d", value);
		font->DrawTextOnNode(label, digits, 0, -h, Font::FONT_ALIGN_HCENTER, -1);
		// The font comes from the manager and is used elsewhere too, so scale and gap are put
		// back.
		font->SetScale(1.0f);
		font->SetHorGap(0);
	}
	SetAlpha(label, a);
	// Expects a between 0 and 1, since the product must fit a byte; 0.5 becomes 127.
	label->setAlpha((irr::u8)(a * 255.0f));
}

// With the parent as the sole holder, remove destroys the node, so the pointer must not be used
// afterwards. The node may not be null; RemoveNode checks that before calling.
void RemoveFromScene(irr::scene::ISceneNode* node)
{
	NM_ASSERT(node->getReferenceCount() == 1);
	if (!node->getParent())
		NM_ASSERT(0);
	node->remove();
}

void RemoveNode(int id)
{
	if (irr::scene::ISceneNode* node = GetNode(id))
		RemoveFromScene(node);
}

void RemoveNodes(irr::scene::ISceneManager* scene, int first, int last)
{
	NMStageManager* stage = Stage();
	if (!stage)
		return;
	// GetNode searches the stage's current minigame scene, so the scene must be set before the
	// loop. It stays set afterwards. Both ends of the id range are included, and ids without a
	// node are skipped.
	stage->SetMiniGameSceneMgr(scene);
	for (int id = first; id <= last; ++id)
		RemoveNode(id);
}

bool Emit(ParticleFXManager* particles, int type, const irr::core::vector3df& pos, float size, int life,
		int emitTime, unsigned maxRate, unsigned minRate)
{
	if (!particles)
		return false;
	tagParticleParam p;
	p.fWidth = p.fHeight = size;
	p.posX = pos.X;
	p.posY = pos.Y;
	p.posZ = pos.Z;
	p.scaleX = p.scaleY = p.scaleZ = 1.0f;
	p.dirX = p.dirY = p.dirZ = -1000.0f;
	p.nLife = life;
	p.nEmitTime = emitTime;
	p.nMaxParticlesPerSecond = maxRate;
	p.nMinParticlesPerSecond = minRate;
	p.gravityX = p.gravityY = p.gravityZ = 0.0f;
	p.bGravity = false;
	p.emitRotX = p.emitRotY = p.emitRotZ = -1.0;
	return particles->EmitParticle(type, p);
}

// The three emissions are independent and their results are ignored, so a burst can come out
// incomplete when slots are busy. With first = 5 the types are 5, 6 and 7.
void EmitBurst(ParticleFXManager* particles, int first, const irr::core::vector3df& pos, int life, int emitTime)
{
	const struct
	{
		float size;
		unsigned maxRate, minRate;
	} kinds[3] = {{6.0f, 60, 30}, {3.0f, 100, 50}, {10.0f, 30, 10}};
	for (int i = 0; i < 3; ++i)
		Emit(particles, first + i, pos, kinds[i].size, life, emitTime, kinds[i].maxRate, kinds[i].minRate);
}

namespace
{
	//! An element name for the log: what is not printable ASCII shows as '?'.
	std::string Printable(const irr::core::stringw& name)
	{
		std::string out;
		for (irr::u32 i = 0; i < name.size(); ++i)
			out += name[i] >= 0x20 && name[i] < 0x7F ? static_cast<char>(name[i]) : '?';
		return out;
	}
}

// Returns true for a damaged file as well; the damage is only logged, and node has by then seen
// whatever the reader delivered. The callback must not advance the reader itself, because the
// nesting check looks at the current node after it returns.
bool ReadXmlFile(LogCat cat, const char* who, const char* path, const std::function<void(irr::io::IXMLReader&)>& node)
{
	irr::io::IXMLReader* xml = nullptr;
	if (Root::msSingleton && Root::msSingleton->m_pDevice)
		xml = Root::msSingleton->m_pDevice->getFileSystem()->createXMLReader(path);
	if (!xml)
	{
		Logging::Warn(cat, "%s: cannot read \"%s\"\n", who, path);
		return false;
	}
	// The reader takes any text; the nesting of its elements shows a damaged one.
	std::vector<irr::core::stringw> open;
	bool rooted = false;
	std::string fault;
	while (xml->read())
	{
		node(*xml);
		// Only the first fault is kept, but the loop goes on so that node still gets the remaining
		// nodes.
		if (!fault.empty())
			continue;
		const irr::io::EXML_NODE type = xml->getNodeType();
		const irr::core::stringw name = xml->getNodeName();
		if (type == irr::io::EXN_ELEMENT)
		{
			if (open.empty() && rooted)
				fault = "a second root element <" + Printable(name) + ">";
			rooted = true;
			// An element such as <a/> has no closing tag to take it off the stack, so it is not
			// pushed.
			if (!xml->isEmptyElement())
				open.push_back(name);
		}
		else if (type == irr::io::EXN_ELEMENT_END)
		{
			// In <a><b></a> the top of the stack is b when </a> arrives, so the log names </a>
			// where <b> is open.
			if (open.empty() || open.back() != name)
				fault = "a closing tag </" + Printable(name) + "> where " +
						(open.empty() ? std::string("no element") : "<" + Printable(open.back()) + ">") +
						" is open";
			else
				open.pop_back();
		}
	}
	// The reader came from a create function, so this reference has to be dropped here.
	xml->drop();
	if (fault.empty() && !open.empty())
		fault = "it ends inside the element <" + Printable(open.back()) + ">";
	else if (fault.empty() && !rooted)
		fault = "it holds no element";
	if (!fault.empty())
		Logging::Warn(cat, "%s: \"%s\" is damaged, %s; what it held before is used\n", who, path, fault.c_str());
	return true;
}

// The bytes are cleared first, so they are empty after each failure. On success they hold the
// whole file, including what lies beyond minSize.
bool ReadLevelFile(const char* who, const char* path, unsigned minSize, std::vector<unsigned char>& bytes)
{
	bytes.clear();
	CFileStream file;
	if (!file.RequestRead(path))
	{
		Logging::Warn(LogCat::MiniGame, "%s: cannot read its level file \"%s\"; the minigame cannot be played\n", who, path);
		return false;
	}
	if (file.GetSize() < minSize)
	{
		Logging::Warn(LogCat::MiniGame, "%s: level file \"%s\" holds %u bytes, %u needed; the minigame cannot be played\n", who, path,
				file.GetSize(), minSize);
		return false;
	}
	if (LevelFileErased(who, path, file))
		return false;
	bytes.assign(file.GetData(), file.GetData() + file.GetSize());
	return true;
}

bool LevelFileErased(const char* who, const char* path, const CFileStream& file)
{
	const unsigned char* data = file.GetData();
	// The size is tested first because all_of is true for an empty range, which would make an
	// empty file count as erased. One byte other than 0xFF is enough for false.
	if (file.GetSize() == 0 || !std::all_of(data, data + file.GetSize(), [](unsigned char b) { return b == 0xFF; }))
		return false;
	Logging::Warn(LogCat::MiniGame, "%s: level file \"%s\" holds only 0xFF bytes; the minigame cannot be played\n", who, path);
	return true;
}

}
