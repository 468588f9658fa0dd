/*
 * Forwards frames, touches, side and language to the client's host, which createTavnet makes and
 * removeTavnet deletes. Frames need only a host that has not finished, while touches also need
 * startRun; earned trophies sit apart in a set shared by the whole process.
 */
#include "Game/CTavnetobject.h"

#include "Game/CTavnet.h"
#include "Game/TavnetUtil.h"
#include "Platform/Shell.h"

#include <set>

CTavnetobject::CTavnetobject() : m_pHost(nullptr), m_bRunning(false), m_nLang(0)
{
	// The application folder up to and including its last '/' (searched from the second
	// character on).
	std::string path = appPath;
	const size_t slash = path.size() > 1 ? path.find_last_of('/') : std::string::npos;
	// "/apps/game" has its last '/' at 5 and is cut to "/apps/".
	if (slash != std::string::npos && slash >= 1)
		path.resize(slash + 1);
	else if (path.size() > 2)
		path.resize(2);
	g_tvnResourcePath = path;
}

CTavnetobject::~CTavnetobject()
{
	removeTavnet();
}

void CTavnetobject::createTavnet(void* application, void* window, void* view, int language, char* device)
{
	// A second call keeps the existing host and ignores the new arguments.
	if (!m_pHost)
		m_pHost = new CTavnet(application, window, view, language, device, false);
}

void CTavnetobject::removeTavnet()
{
	delete m_pHost;
	m_pHost = nullptr;
}

void CTavnetobject::SetOrientation(bool side)
{
	tvn_isLandscapeRight = side;
	if (m_pHost)
		m_pHost->RespondOrientation();
}

bool CTavnetobject::GetOrientation() const
{
	return tvn_isLandscapeRight;
}

void CTavnetobject::setLang(int language)
{
	// createTavnet passes on its own language, not this one, so setLang has to follow it to reach
	// the host.
	m_nLang = language;
	if (m_pHost)
		m_pHost->SetLanguage(language);
}

void CTavnetobject::update()
{
	// A finished host gets no more frames, but stays until removeTavnet.
	if (m_pHost && !m_pHost->IsTerminated())
		m_pHost->Update();
}

bool CTavnetobject::isTerminal() const
{
	return m_pHost && m_pHost->IsTerminated();
}

void CTavnetobject::touchesBegan(float x, float y)
{
	if (m_pHost && m_bRunning)
		m_pHost->handleTouch(x, y, true);
}

void CTavnetobject::touchesMove(float x, float y)
{
	// A move is sent as pressed, like a touch that begins; only the end sends false.
	if (m_pHost && m_bRunning)
		m_pHost->handleTouch(x, y, true);
}

void CTavnetobject::touchesEnded(float x, float y)
{
	if (m_pHost && m_bRunning)
		m_pHost->handleTouch(x, y, false);
}

namespace
{
	std::set<int>& Trophies()
	{
		static std::set<int> trophies;
		return trophies;
	}
}

void CTavnetobject::setTrophy(int trophy)
{
	Trophies().insert(trophy);
}

bool CTavnetobject::hasTrophy(int trophy)
{
	return Trophies().count(trophy) != 0;
}

void CTavnetobject::clearTrophies()
{
	Trophies().clear();
}

CTavnetobject* getTavnetObj()
{
	return gpTavnet;
}

void autoStartGame(int, const char*)
{
}
