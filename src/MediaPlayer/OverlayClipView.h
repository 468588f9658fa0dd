// A view of the text overlay that holds labels of its own and shows only what of them
// lies inside its bounds, as the phone's clipping view does with its subviews. The
// labels are placed in the view's own upright points (top left 0, 0) and turn with it.
#ifndef CORTEX_MEDIAPLAYER_OVERLAYCLIPVIEW_H
#define CORTEX_MEDIAPLAYER_OVERLAYCLIPVIEW_H

#include "Platform/OverlayViews.h"

#include <memory>
#include <vector>

class OverlayClipView : public OverlayView
{
public:
	//! Adds a label (owned by the caller) on top of the others.
	void AddSubview(OverlayLabel* label);
	void RemoveSubview(OverlayLabel* label);
	//! Call after changing a label: the picture is made again when something it shows
	//! changed (a text, a place, a label hidden or shown).
	void Refresh();

	void Paint(OverlayCanvas& canvas) const override;

private:
	struct Child
	{
		OverlayLabel* label = nullptr;
		//! The label's own picture, kept while its version stays.
		mutable std::unique_ptr<OverlayCanvas> picture;
		mutable unsigned version = 0;
	};
	//! What the picture shows, to tell whether it changed.
	std::vector<float> Signature() const;

	std::vector<Child> mChildren;
	std::vector<float> mShown;
};

#endif
