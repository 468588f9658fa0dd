#include "Game/CTavnetobject.h"

#include "Platform/Shell.h"

namespace tavnet
{
	// The client's screens are not part of this build yet: a host that ends at once,
	// so that the game gets its frames back in the frame after it was started.
	class CTavnetHost
	{
	};
}

CTavnetobject::CTavnetobject()
	: m_pHost(nullptr), m_bRunning(false), m_bOrientation(false), m_nLang(0)
{
}

CTavnetobject::~CTavnetobject()
{
	removeTavnet();
}

void CTavnetobject::createTavnet(void*, void*, void*, int, char*)
{
	if (!m_pHost)
		m_pHost = new tavnet::CTavnetHost;
}

void CTavnetobject::removeTavnet()
{
	delete m_pHost;
	m_pHost = nullptr;
}

void CTavnetobject::SetOrientation(bool side)
{
	m_bOrientation = side;
}

void CTavnetobject::setLang(int language)
{
	m_nLang = language;
}

void CTavnetobject::update()
{
}

bool CTavnetobject::isTerminal() const
{
	return true;
}

void CTavnetobject::touchesBegan(float, float)
{
}

void CTavnetobject::touchesMove(float, float)
{
}

void CTavnetobject::touchesEnded(float, float)
{
}

void CTavnetobject::setTrophy(int)
{
}

CTavnetobject* getTavnetObj()
{
	return gpTavnet;
}
