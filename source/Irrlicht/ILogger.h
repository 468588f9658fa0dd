// The engine log with this engine's level numbering: 0 information, 1 warning, 2 error.
#ifndef __I_LOGGER_H_INCLUDED__
#define __I_LOGGER_H_INCLUDED__

#include "IReferenceCounted.h"

namespace irr
{

enum ELOG_LEVEL
{
	//! Below every threshold the engine uses, so debug chatter of kept code is filtered.
	ELL_DEBUG = -1,
	ELL_INFORMATION = 0,
	ELL_WARNING = 1,
	ELL_ERROR = 2,
	ELL_NONE = 3
};

class ILogger : public virtual IReferenceCounted
{
public:
	virtual ~ILogger() {}
	virtual ELOG_LEVEL getLogLevel() const = 0;
	virtual void setLogLevel(ELOG_LEVEL ll) = 0;
	virtual void log(const c8* text, ELOG_LEVEL ll = ELL_INFORMATION) = 0;
	virtual void log(const c8* text, const c8* hint, ELOG_LEVEL ll = ELL_INFORMATION) = 0;
	virtual void log(const c8* text, const wchar_t* hint, ELOG_LEVEL ll = ELL_INFORMATION) = 0;
	virtual void log(const wchar_t* text, const wchar_t* hint, ELOG_LEVEL ll = ELL_INFORMATION) = 0;
	virtual void log(const wchar_t* text, ELOG_LEVEL ll = ELL_INFORMATION) = 0;
};

} // end namespace irr

#endif
