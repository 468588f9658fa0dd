// The game object's list of native text labels, shown by the GL view's overlay.
#include "NMGame.h"

#include "Platform/EAGLView.h"
#include "Platform/Overlay.h"
#include "Platform/Shell.h"

namespace
{
	// The phone's label: white text with a black shadow one point up, clear behind.
	const OverlayColour kLabelText{255, 255, 255, 255};
	const OverlayColour kLabelShadow{0, 0, 0, 255};

	OverlayLabel* labels[NMGame::LABEL_MAX];
	int labelCount = 0;

	std::vector<NMGame::Label>& Described()
	{
		static std::vector<NMGame::Label> described;
		return described;
	}

	OverlayAlign Align(NMGame::FontAlign align)
	{
		switch (align)
		{
		case NMGame::FONT_ALIGN_LEFT:
			return OverlayAlign::Left;
		case NMGame::FONT_ALIGN_RIGHT:
			return OverlayAlign::Right;
		default:
			return OverlayAlign::Center;
		}
	}
}

void NMGame::addLabel(const wchar_t* text, int x, int y, int width, int fontSize, void* parentView, FontAlign align)
{
	// The list has no room beyond its 64 slots: a further label is not shown.
	if (labelCount >= LABEL_MAX)
		return;
	const int height = fontSize + 4;
	const int halfWidth = width / 2;
	const int halfHeight = height / 2;
	// The label's centre in the portrait surface, for the landscape side in use.
	const int cx = g_bIphone ? y : GLView::kSurfaceWidth - y;
	const int cy = g_bIphone ? GLView::kSurfaceHeight - x : x;

	std::u16string shown;
	std::wstring kept;
	for (int i = 0; text && text[i] && i < LABEL_TEXT_MAX; ++i)
	{
		shown.push_back(static_cast<char16_t>(text[i] & 0xFFFF));
		kept.push_back(static_cast<wchar_t>(text[i] & 0xFFFF));
	}

	OverlayLabel* label = new OverlayLabel();
	label->SetFrame(static_cast<float>(cx - halfWidth), static_cast<float>(cy - halfHeight), static_cast<float>(width),
		static_cast<float>(height));
	label->SetText(shown);
	label->SetFontSize(fontSize);
	label->SetTextColour(kLabelText);
	label->SetShadow(kLabelShadow, 0, -1);
	label->SetAlignment(Align(align));
	label->SetRotation(EAGLView::NativeViewTurn());
	labels[labelCount++] = label;
	Described().push_back(Label{kept, x, y, width, fontSize, align, false});

	// A parent view is an overlay of the caller's; none means the GL view's.
	Overlay* parent = static_cast<Overlay*>(parentView);
	if (!parent && g_sharedInstanceUIView)
		parent = &g_sharedInstanceUIView->glView().GetOverlay();
	if (parent)
		parent->AddSubview(label);
}

void NMGame::hideLabels()
{
	for (int i = 0; i < labelCount; ++i)
		labels[i]->SetHidden(true);
	for (Label& l : Described())
		l.hidden = true;
}

void NMGame::showLabels()
{
	for (int i = 0; i < labelCount; ++i)
		labels[i]->SetHidden(false);
	for (Label& l : Described())
		l.hidden = false;
}

void NMGame::removeLabels()
{
	for (int i = 0; i < labelCount; ++i)
	{
		labels[i]->SetHidden(true);
		labels[i]->RemoveFromLayer();
		delete labels[i];
		labels[i] = nullptr;
	}
	labelCount = 0;
	Described().clear();
}

const std::vector<NMGame::Label>& NMGame::GetLabels()
{
	return Described();
}

void NMGame::changeOrientationOfLables()
{
	for (int i = 0; i < labelCount; ++i)
	{
		const int cx = static_cast<int>(labels[i]->CenterX());
		const int cy = static_cast<int>(labels[i]->CenterY());
		labels[i]->SetCenter(static_cast<float>(GLView::kSurfaceWidth - cx),
			static_cast<float>(GLView::kSurfaceHeight - cy));
		labels[i]->SetRotation(EAGLView::NativeViewTurn());
	}
}
