#include "Game/TavnetOverlayClient.h"

#include "Game/CTavnetobject.h"
#include "Game/TavnetPhotoChooser.h"
#include "Game/TavnetState/TavnetStateEdit.h"
#include "Platform/Shell.h"

namespace
{
	// Game language (English, French, Spanish, German, Italian, Japanese) to the online
	// client's language index.
	const int langMap[6] = {0, 3, 5, 2, 4, 0};
}

TavnetOverlayClient::TavnetOverlayClient(Overlay* overlay) : m_pOverlay(overlay)
{
	gpTavnet = new CTavnetobject();
}

TavnetOverlayClient::~TavnetOverlayClient()
{
	delete gpTavnet;
	gpTavnet = nullptr;
	// The online client's text entries go on the overlay of whichever view opened it:
	// a view made after this one must not find this one's.
	if (TVNGetOverlay() == m_pOverlay)
		TVNSetOverlay(nullptr);
	// So does the picture chooser it set: kept, it opened on this overlay once it was gone.
	if (m_started)
		TavnetUtil::SetPicker(nullptr);
}

void TavnetOverlayClient::Touch(int phase, float x, float y)
{
	if (!gpTavnet)
		return;
	if (phase == 0)
		gpTavnet->touchesBegan(x, y);
	else if (phase == 1)
		gpTavnet->touchesMove(x, y);
	else
		gpTavnet->touchesEnded(x, y);
}

bool TavnetOverlayClient::IsRunning() const
{
	return gpTavnet && gpTavnet->isRunning();
}

void TavnetOverlayClient::Frame(void* host, int language, const std::function<void()>& beforeUpdate)
{
	if (!gpTavnet->hasTavnet())
	{
		TVNSetOverlay(m_pOverlay);
		gpTavnet->createTavnet(nullptr, nullptr, host, 0, nullptr);
		gpTavnet->SetOrientation(g_bIphone);
		if (language < 0 || language > 5)
			language = 0;
		gpTavnet->setLang(langMap[language]);
	}
	else if (gpTavnet->isTerminal())
	{
		gpTavnet->stopRun();
		gpTavnet->removeTavnet();
	}
	else
	{
		beforeUpdate();
		gpTavnet->update();
	}
}

void TavnetOverlayClient::SetOrientation(bool side)
{
	if (gpTavnet && gpTavnet->isRunning() && gpTavnet->hasTavnet())
		gpTavnet->SetOrientation(side);
}

void TavnetOverlayClient::Started()
{
	TavnetUtil::SetPicker(TavnetPhotoChooser::PickerOn(m_pOverlay));
	m_started = true;
}
