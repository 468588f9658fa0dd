// Reports the game to the promotion service once per run.
#ifndef CORTEX_IGP_IGPSENDINFO_H
#define CORTEX_IGP_IGPSENDINFO_H

#include <string>

class IGPSendInfo
{
public:
	IGPSendInfo() : m_nLanguage(-1), m_nSent(0) {}

	//! Reports the game with the language id and the version text.
	void IGPSendGameInfo(int language, const char* version);

	int m_nLanguage;
	std::string m_strVersion;
	//! Reports made by this object.
	int m_nSent;
};

#endif
