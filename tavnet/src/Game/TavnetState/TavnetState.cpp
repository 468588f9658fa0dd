#include "Game/TavnetState/TavnetState.h"

#include "System/Menu.h"

#include <cstring>

const char* const TavnetState::k_country[84] = {"", "US", "AR", "AU", "AT", "BE", "BW", "BR", "BG", "CF", "CM", "CA",
	"CL", "CO", "HR", "CZ", "DK", "DO", "FI", "FR", "EC", "EG", "SV", "EE", "DE", "GR", "GT", "GN", "HN", "HK", "HU", "IN",
	"ID", "IE", "IT", "CI", "JM", "JP", "JO", "KE", "LV", "LI", "LT", "LU", "MO", "MK", "MG", "MY", "ML", "MT", "MU", "MX",
	"MD", "ME", "NL", "NZ", "NI", "NE", "NO", "PA", "PY", "PE", "PH", "PL", "PT", "PR", "RO", "RU", "AS", "SN", "SG", "ZA",
	"ES", "SI", "SE", "CH", "TW", "TH", "TR", "AE", "GB", "UY", "VG", "VE"};

int TavnetState::CountryToIndex(const char* code)
{
	if (!code)
		return 1;
	for (int i = 1; i <= 83; ++i)
		if (std::strcmp(k_country[i], code) == 0)
			return i;
	return 1;
}

const char* TavnetState::IndexToCountry(int index)
{
	return index >= 1 && index <= 83 ? k_country[index] : "";
}

TavnetState::TavnetState(TavnetStateHandler* host) : m_pHost(host), m_pMenu(nullptr), m_pMessageBox(nullptr)
{
}

TavnetState::~TavnetState()
{
	delete m_pMenu;
	delete m_pMessageBox;
}

void TavnetState::HandleEvent(tavnet::_event event)
{
	if (m_pMenu)
		m_pMenu->HandleEvent(event);
}

void TavnetState::Paint()
{
	if (m_pMenu)
		m_pMenu->Repaint(m_pHost);
}

void TavnetState::UpdateAnimation()
{
	if (m_pMenu)
		m_pMenu->Update();
}
