// Operating-system services of the device: the version text and nothing more on this
// platform (no clipboard, no hardware queries).
#ifndef __C_OS_OPERATOR_H_INCLUDED__
#define __C_OS_OPERATOR_H_INCLUDED__

#include "IOSOperator.h"

namespace irr
{

class COSOperator : public IOSOperator
{
public:
	COSOperator(const core::stringc& osVersion) : OperatingSystem(osVersion) {}

	virtual const core::stringc& getOperatingSystemVersion() const { return OperatingSystem; }
	virtual void copyToClipboard(const c8* text) const {}
	virtual const c8* getTextFromClipboard() const { return 0; }
	virtual bool getProcessorSpeedMHz(u32* MHz) const { return false; }
	virtual bool getSystemMemory(u32* Total, u32* Avail) const { return false; }

private:
	core::stringc OperatingSystem;
};

} // end namespace irr

#endif
