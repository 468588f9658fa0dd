// The game object's list of native text labels.
#include "NMGame.h"

namespace
{
	std::vector<NMGame::Label>& Labels()
	{
		static std::vector<NMGame::Label> labels;
		return labels;
	}
}

void NMGame::addLabel(const wchar_t* text, int x, int y, int width, int fontSize, void*, FontAlign align)
{
	Labels().push_back(Label{text ? text : L"", x, y, width, fontSize, align, false});
}

void NMGame::hideLabels()
{
	for (Label& l : Labels())
		l.hidden = true;
}

void NMGame::showLabels()
{
	for (Label& l : Labels())
		l.hidden = false;
}

void NMGame::removeLabels()
{
	Labels().clear();
}

const std::vector<NMGame::Label>& NMGame::GetLabels()
{
	return Labels();
}
