// Reports the game to the promotion service once per run: the install notice, which
// also writes the install date the catalogue needs before it opens.
#ifndef CORTEX_IGP_IGPSENDINFO_H
#define CORTEX_IGP_IGPSENDINFO_H

#include <string>
#include <thread>

class IGPSendInfo
{
public:
	IGPSendInfo() : m_nLanguage(-1), m_nSent(0) {}
	//! Waits for a notice still on its way.
	~IGPSendInfo();
	IGPSendInfo(const IGPSendInfo&) = delete;
	IGPSendInfo& operator=(const IGPSendInfo&) = delete;

	//! Reports the game with the language id and the version text.
	void IGPSendGameInfo(int language, const char* version);
	//! The notice's address for these values (the install date already in place).
	static std::string BuildLink(const std::string& code, const std::string& country, const std::string& lang,
		const std::string& igpVersion, const std::string& installDate, const std::string& gameVersion);
	//! The stored install date; made and written ("yyyy-MM-dd_HH:mm:ss") when there is none.
	static std::string InstallDate();

	int m_nLanguage;
	std::string m_strVersion;
	//! Reports made by this object.
	int m_nSent;
	//! The last notice's address, empty when none was sent.
	std::string m_strLink;

private:
	std::thread m_sender;
};

#endif
