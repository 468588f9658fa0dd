// Puts LangMgr back at its start state: no language and no string tables. A test that
// ran the game leaves the tables the game loaded, and a later test in the same process
// would find texts (the coach's speech among them) it does not expect.
#ifndef CORTEX_TESTS_LANGRESET_H
#define CORTEX_TESTS_LANGRESET_H

#include "Lang.h"

inline void ForgetStringTables()
{
	// Only the current language ever holds tables.
	if (LangMgr::s_idLang >= 0)
		LangMgr::SetLangId(LangMgr::MULTILANG(LangMgr::s_idLang));
	LangMgr::s_idLang = -1;
}

#endif
