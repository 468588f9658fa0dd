#include "IGP/IGPSendInfo.h"

void IGPSendInfo::IGPSendGameInfo(int language, const char* version)
{
	// The catalogue service is not reachable yet; the report is kept until it is.
	m_nLanguage = language;
	m_strVersion = version ? version : "";
	++m_nSent;
}
