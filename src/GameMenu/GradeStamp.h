// The grade stamp of the result charts: a sprite node in the page's own scene that falls
// from a large scale onto the chart, turning about the view axis, with the grade sound.
#ifndef CORTEX_GAMEMENU_GRADESTAMP_H
#define CORTEX_GAMEMENU_GRADESTAMP_H

class NMAspriteSceneNode;

namespace irr
{
	namespace scene
	{
		class ISceneManager;
		class ISceneNode;
	}
}

namespace GradeStamp
{
	//! A sprite node of the pages at the origin, id 0, in smgr under parent (none: the
	//! caller holds it alone); null when there is no sprite cache or the sprite file is
	//! missing, so that a page without its data goes without the node.
	NMAspriteSceneNode* NewSpriteNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* smgr,
			const char* sprite, const char* image);
	//! The stamp under the scene's root at (x, y, the camera's focal length), invisible,
	//! held by the scene alone.
	NMAspriteSceneNode* Create(irr::scene::ISceneManager* smgr, const char* sprite, const char* image, int x, int y);
	//! Takes the stamp out of its scene.
	void Release(NMAspriteSceneNode*& stamp);
	//! The grade sound: grade 0 43, 1 46, 2 45, 3 42, 4 to 6 41; -1 for others.
	int Sound(int grade);
	//! One frame of the fall over dt seconds: zoom moves towards 1.5 (where it rests), the
	//! grade sound plays while it falls, the stamp takes the zoom and its turn.
	void Fall(irr::scene::ISceneManager* smgr, NMAspriteSceneNode* stamp, float& zoom, float dt, int grade);
}

#endif
