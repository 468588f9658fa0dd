/*
 * Keeps loaded sprites in a map of shared pointers, so users of the same name share one copy of
 * the file. A sprite stays alive while someone still holds its pointer, even after the manager is
 * gone. NewSpriteNode ties lookup, loading and node creation together, using the sprite's path as
 * its name.
 */
#include "Common/ASpriteManager.h"

#include "3D/NMAspriteSceneNode.h"
#include "Common/Assert.h"
#include "Root.h"

#include "irrlicht.h"

#include <cstdio>

ASpriteManager::ASpriteManager()
{
}

ASpriteManager::~ASpriteManager()
{
	m_sprites.clear();
}

ASpritePtr ASpriteManager::GetASprite(const char* name) const
{
	if (!name)
		return ASpritePtr();
	std::map<std::string, ASpritePtr>::const_iterator it = m_sprites.find(name);
	return it == m_sprites.end() ? ASpritePtr() : it->second;
}

ASpritePtr ASpriteManager::CreateASprite(const char* name, const char* file, const char* texture)
{
	NM_ASSERT(name && file);
	if (m_sprites.find(name) != m_sprites.end())
		NM_ASSERT(!"An asprite with the same name already exist.");

	// Only warms the driver's cache; the result is not kept, and it stays there even if the sprite
	// then fails to load.
	if (texture && Root::msSingleton && Root::GetSingleton().m_pDriver)
		Root::GetSingleton().m_pDriver->getTexture(texture);

	ASpritePtr sprite = std::make_shared<ASprite>();
	if (!sprite->Load(file))
		return ASpritePtr();
	// Stored only after a good load, so a failed name can be tried again.
	m_sprites[name] = sprite;
	return sprite;
}

NMAspriteSceneNode* ASpriteManager::NewSpriteNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* smgr,
		const char* sprite, const char* image)
{
	ASpriteManager* sprites = msSingleton;
	if (!smgr || !sprites)
		return nullptr;
	if (!sprites->GetASprite(sprite) && !sprites->CreateASprite(sprite, sprite, image))
		return nullptr;
	return new NMAspriteSceneNode(parent, smgr, 0, sprite, image, irr::core::vector3df(0, 0, 0), irr::core::quaternion(),
			irr::core::vector3df(1, 1, 1));
}
