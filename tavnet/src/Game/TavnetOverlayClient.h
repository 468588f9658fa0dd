// The online client as the GL view drives it: the entry object in gpTavnet, the host
// made on the first frame after startRun and removed once it reports its end, the raw
// touches, and the picture chooser and text entries on the view's overlay.
#ifndef CORTEX_TAVNET_TAVNETOVERLAYCLIENT_H
#define CORTEX_TAVNET_TAVNETOVERLAYCLIENT_H

#include "Platform/OverlayClient.h"

class Overlay;

class TavnetOverlayClient : public OverlayClient
{
public:
	//! Creates the entry object in gpTavnet.
	explicit TavnetOverlayClient(Overlay* overlay);
	//! Deletes the entry object; the client's text entries and picture chooser leave this
	//! overlay.
	~TavnetOverlayClient() override;
	TavnetOverlayClient(const TavnetOverlayClient&) = delete;
	TavnetOverlayClient& operator=(const TavnetOverlayClient&) = delete;

	void Touch(int phase, float x, float y) override;
	bool IsRunning() const override;
	void Frame(void* host, int language, const std::function<void()>& beforeUpdate) override;
	void SetOrientation(bool side) override;
	//! The online screens' "add a photo" chooses from the pictures folder on the overlay.
	void Started() override;

private:
	Overlay* m_pOverlay;
	bool m_started = false; //!< the picture chooser on m_pOverlay is the photo library's
};

#endif
