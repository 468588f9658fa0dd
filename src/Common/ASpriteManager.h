// The cache that shares every loaded sprite by name (the sprite file's path).
#ifndef CORTEX_COMMON_ASPRITEMANAGER_H
#define CORTEX_COMMON_ASPRITEMANAGER_H

#include "Common/ASprite.h"
#include "Common/Singleton.h"

#include <map>
#include <memory>
#include <string>

typedef std::shared_ptr<ASprite> ASpritePtr;

class NMAspriteSceneNode;

namespace irr
{
	namespace scene
	{
		class ISceneManager;
		class ISceneNode;
	}
}

class ASpriteManager : public Singleton<ASpriteManager>
{
public:
	ASpriteManager();
	virtual ~ASpriteManager();

	//! The shared sprite stored under the name, or an empty pointer.
	ASpritePtr GetASprite(const char* name) const;
	//! Loads the file and stores it under the name; the texture, when named, is loaded
	//! into the driver's cache. An empty pointer (nothing stored) when the file cannot be
	//! loaded.
	ASpritePtr CreateASprite(const char* name, const char* file, const char* texture);

	std::size_t GetCount() const { return m_sprites.size(); }

	//! A node drawing the shared sprite (loaded first when it is not yet) at the origin,
	//! id 0, in smgr under parent (none: the caller holds it alone); null when there is
	//! no sprite cache or the sprite file is missing, so that a page without its data goes
	//! without the node.
	static NMAspriteSceneNode* NewSpriteNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* smgr,
			const char* sprite, const char* image);

private:
	std::map<std::string, ASpritePtr> m_sprites;
};

#endif
