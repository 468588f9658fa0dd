// The confirm button a speech bubble turns its pages with, as the bubble sees it.
#ifndef CORTEX_COMMON_BOXTEXTCONFIRM_H
#define CORTEX_COMMON_BOXTEXTCONFIRM_H

//! The confirm button the box turns its pages with. The title bar lends its own (it
//! registers itself while it lives), so the box needs nothing from the pages above it.
class BoxTextConfirm
{
public:
	virtual ~BoxTextConfirm() = default;
	//! Answer buttons are on show: the confirm button is not.
	virtual void HideConfirm() = 0;
	//! The confirm button was released this frame.
	virtual bool ConfirmReleased() const = 0;
};

#endif
