#include "IGP/IGP.h"

// The catalogue's screens and downloads are not part of this build yet: it draws
// nothing and closes on its first paint, handing the screen back to the game.
IGP::IGP(void*, void*, void*, int language)
	: m_nLanguage(language)
{
}

IGP::~IGP() = default;

bool IGP::MustRender() const
{
	return false;
}

bool IGP::PaintIGP()
{
	return true;
}

void IGP::handleTouch(Touch)
{
}

void IGP::HideNotify()
{
}

void IGP::ShowNotify()
{
}
