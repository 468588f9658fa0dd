// The game's entry object into the online service client: the game starts the client
// from its menu, and while it runs the view hands it every frame and touch.
#ifndef CORTEX_TAVNET_CTAVNETOBJECT_H
#define CORTEX_TAVNET_CTAVNETOBJECT_H

class CTavnet;

class CTavnetobject
{
public:
	//! Takes the application folder as the client's first resource folder.
	CTavnetobject();
	~CTavnetobject();
	CTavnetobject(const CTavnetobject&) = delete;
	CTavnetobject& operator=(const CTavnetobject&) = delete;

	//! Creates the client's host on the given platform objects.
	void createTavnet(void* application, void* window, void* view, int language, char* device);
	//! Destroys the host and clears it.
	void removeTavnet();
	bool hasTavnet() const { return m_pHost != nullptr; }
	CTavnet* GetHost() const { return m_pHost; }

	//! true: the game shows the landscape-right side.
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

	//! Marks a trophy as earned; the marks last for the run.
	static void setTrophy(int trophy);
	static bool hasTrophy(int trophy);
	static void clearTrophies();

	bool GetOrientation() const;
	int GetLang() const { return m_nLang; }

private:
	CTavnet* m_pHost;
	bool m_bRunning;
	int m_nLang;
};

//! The entry object the view created, or null.
CTavnetobject* getTavnetObj();
//! The game's start hook for an accepted game invitation.
void autoStartGame(int kind, const char* inviter);

#endif
