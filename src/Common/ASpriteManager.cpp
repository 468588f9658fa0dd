#include "Common/ASpriteManager.h"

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

	if (texture && Root::msSingleton && Root::GetSingleton().m_pDriver)
		Root::GetSingleton().m_pDriver->getTexture(texture);

	ASpritePtr sprite = std::make_shared<ASprite>();
	if (!sprite->Load(file))
		return ASpritePtr();
	m_sprites[name] = sprite;
	return sprite;
}
