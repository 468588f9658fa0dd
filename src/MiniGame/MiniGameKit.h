// Small helpers the built-in minigames share: the input devices, the stage's minigame
// scene, texts of the game string table, fading a node through its first material, and
// reading a whole level file. Each tolerates a missing neighbour (headless tools).
#ifndef CORTEX_MINIGAME_MINIGAMEKIT_H
#define CORTEX_MINIGAME_MINIGAMEKIT_H

#include "Utility/Log.h"
#include "irrlicht.h"

#include <functional>
#include <vector>

class AnimObject2D;
class CFileStream;
class Keyboard;
class MiniGame;
class Mouse;
class NMStageManager;
class NMTextSceneNode;
class ParticleFXManager;

namespace MiniGameKit
{
	Mouse* GetMouse();
	Keyboard* GetKeyboard();
	//! The stage manager, null when there is none.
	NMStageManager* Stage();

	//! Whether pictures can be loaded and drawn: a video driver, Graphics, the sprite
	//! manager and a stage. Headless tools run minigames without them.
	bool CanDraw();
	//! Loads a sprite and its image when pictures can be drawn; false otherwise.
	bool LoadSprite(AnimObject2D& s, const char* sprite, const char* image);
	//! The same, saying in the log which minigame could not load which sprite.
	bool LoadSprite(const char* who, AnimObject2D& s, const char* sprite, const char* image);
	//! A particle manager on the stage's minigame scene; null when there is no stage.
	ParticleFXManager* NewParticles();
	//! The size of a frame as the sprite paints it; 0 without a sprite.
	int FrameWidth(const AnimObject2D& s, int frame);
	int FrameHeight(const AnimObject2D& s, int frame);

	//! The puzzle title, centred, laid out on the minigame's title node; nothing without
	//! the title bar's picture (headless tools).
	void PuzzleTitle(MiniGame& g, const wchar_t* text, int x, int y, bool onNode);

	//! The minigame's two title nodes, inside the caller's 3-D pass.
	void RenderTitleNodes(MiniGame& g);
	//! The same in a 3-D pass of their own on the minigame's scene.
	void DrawTitles(MiniGame& g);

	//! Game text id of table 0; an empty text when the table is not loaded.
	const wchar_t* Text(int id);

	//! A mesh node of the minigame scene (stage scene index 2); null when the mesh
	//! cannot be loaded or there is no stage.
	irr::scene::ISceneNode* AddMeshNode(const char* mesh, int id, bool animated);
	irr::scene::ISceneNode* GetNode(int id);
	//! The minigame-scene point at depth z under the design-space point (x, y).
	irr::core::vector3df ScreenToWorld(int x, int y, float z);

	//! The shortest turn of the direction (0, 0, -1) onto v (normalised here): none when
	//! they agree, a half turn about y when they are opposite. Frog tongues aim with it.
	irr::core::quaternion TurnFromMinusZ(irr::core::vector3df v);

	//! Switches the z-buffer test and z-writes of every material off.
	void NoDepth(irr::scene::ISceneNode* node);
	//! The game's vertex-alpha material on the first material, with alpha a.
	void SetAlpha(irr::scene::ISceneNode* node, float a);
	//! The snow box the ball games show their balls in, as node id of the minigame
	//! scene, without depth test, placed at border: the world point under the screen
	//! point (x, y) at depth 150, worked out by the first call only (borderSet). Null
	//! when the mesh cannot be loaded or there is no stage.
	irr::scene::ISceneNode* AddSnowBox(int id, int x, int y, irr::core::vector3df& border, bool& borderSet);
	//! A number label for a ball: a text node made by the ball's scene as a child of the
	//! ball node, so it moves and scales with it; no depth test, at scale, hidden. Null
	//! when the scene cannot make text nodes.
	NMTextSceneNode* AddBallLabel(irr::scene::ISceneNode* ball, float scale);
	//! Writes value on a ball's label as glyph quads: the game font at 0.625 with a gap
	//! of -5, centred a little above the ball's centre, with alpha a.
	void WriteBallNumber(NMTextSceneNode* label, int value, float a);
	//! Takes a node out of its scene; it must be held by its parent alone.
	void RemoveFromScene(irr::scene::ISceneNode* node);
	//! Takes the node of that id out of the minigame scene when it exists.
	void RemoveNode(int id);
	//! Makes scene the stage's minigame scene again and takes out every node of the
	//! ids first..last that exists (a minigame's own nodes, when it goes).
	void RemoveNodes(irr::scene::ISceneManager* scene, int first, int last);

	//! One emission of template type at pos: particles of size x size, alive for life
	//! updates and emitting for emitTime, maxRate/minRate a second, the template's
	//! direction and rotation, no gravity. False when every slot is busy.
	bool Emit(ParticleFXManager* particles, int type, const irr::core::vector3df& pos, float size, int life,
			int emitTime, unsigned maxRate, unsigned minRate);
	//! The burst of a right pick: types first, first + 1 and first + 2 at pos, sized 6, 3
	//! and 10, 60/30, 100/50 and 30/10 particles a second, life updates long (16 unless
	//! given), emitting for emitTime (4).
	void EmitBurst(ParticleFXManager* particles, int first, const irr::core::vector3df& pos, int life = 16,
			int emitTime = 4);

	//! Reads a whole data file; false (with a log line naming the minigame) when it is
	//! missing or shorter than minSize bytes.
	bool ReadLevelFile(const char* who, const char* path, unsigned minSize, std::vector<unsigned char>& bytes);
	//! True, after a log line naming who and the file, when the file read from path holds
	//! only 0xFF bytes (a block the disk lost): it holds no level, and the minigame cannot
	//! be played from it.
	bool LevelFileErased(const char* who, const char* path, const CFileStream& file);
	//! Reads an XML data file through the engine's reader, calling node for each node;
	//! false (with a log line naming who and the file) when it cannot be opened. A file
	//! whose elements do not nest into one root (cut short, a closing tag that closes
	//! nothing open, a second root) is named in one line as well; what it held up to there
	//! has been read.
	bool ReadXmlFile(LogCat cat, const char* who, const char* path,
			const std::function<void(irr::io::IXMLReader&)>& node);
}

#endif
