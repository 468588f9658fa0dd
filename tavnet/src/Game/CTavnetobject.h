// The game's entry object into the online service client: the game starts the client
// from its menu, and while it runs the view hands it every frame and touch.
#ifndef CORTEX_TAVNET_CTAVNETOBJECT_H
#define CORTEX_TAVNET_CTAVNETOBJECT_H

namespace tavnet
{
	class CTavnetHost;
}

class CTavnetobject
{
public:
	CTavnetobject();
	~CTavnetobject();

	//! Creates the client's host on the given platform objects.
	void createTavnet(void* application, void* window, void* view, int, char*);
	//! Destroys the host and clears it.
	void removeTavnet();
	bool hasTavnet() const { return m_pHost != nullptr; }

	void SetOrientation(bool side);
	void setLang(int language);
	//! From the next frame on the view hands frames and touches to the client.
	void startRun() { m_bRunning = true; }
	void stopRun() { m_bRunning = false; }
	bool isRunning() const { return m_bRunning; }

	//! One frame of the host.
	void update();
	//! The host has finished.
	bool isTerminal() const;

	// Every touch, in raw device coordinates.
	void touchesBegan(float x, float y);
	void touchesMove(float x, float y);
	void touchesEnded(float x, float y);

	//! Marks a trophy as earned.
	void setTrophy(int trophy);

	bool GetOrientation() const { return m_bOrientation; }
	int GetLang() const { return m_nLang; }

private:
	tavnet::CTavnetHost* m_pHost;
	bool m_bRunning;
	bool m_bOrientation;
	int m_nLang;
};

//! The entry object the view created, or null.
CTavnetobject* getTavnetObj();

#endif
