// The record through which all game code reaches the engine and the game object.
#ifndef CORTEX_ROOT_H
#define CORTEX_ROOT_H

#include "Common/Singleton.h"

namespace irr
{
	class IrrlichtDevice;
	namespace video
	{
		class IVideoDriver;
	}
}
class Graphics;
class NMGame;
struct lua_State;

class Root : public Singleton<Root>
{
public:
	//! Keeps the device the view created; the view releases it, not Root.
	explicit Root(irr::IrrlichtDevice* device)
		: m_pDevice(device)
	{
	}

	irr::IrrlichtDevice* m_pDevice;
	irr::video::IVideoDriver* m_pDriver = nullptr;
	Graphics* m_pGraphics = nullptr;
	NMGame* m_pGame = nullptr;
	lua_State* m_pLuaState = nullptr;
};

#endif
