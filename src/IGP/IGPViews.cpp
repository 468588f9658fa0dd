#include "IGP/IGPViews.h"

#include "Platform/Overlay.h"
#include "Platform/OverlayFont.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
	const OverlayColour kBack{18, 24, 52, 255};
	const OverlayColour kBar{40, 56, 110, 255};
	const OverlayColour kSelected{90, 120, 200, 255};
	const OverlayColour kWhite{255, 255, 255, 255};
	const OverlayColour kGrey{170, 180, 200, 255};
	const OverlayColour kBadge{220, 40, 40, 255};
	const OverlayColour kButton{60, 150, 70, 255};

	const int kTabWidth = 80;
	//! The catalogue's text of each tab's title: top games, what's new, catalogue, feedback.
	const int kTabText[4] = {0, 2, 1, 3};

	bool In(const Touch& t, int x, int y, int w, int h)
	{
		return t.x >= x && t.x < x + w && t.y >= y && t.y < y + h;
	}

	bool Exists(const std::string& path)
	{
		std::FILE* f = std::fopen(path.c_str(), "rb");
		if (f)
			std::fclose(f);
		return f != nullptr;
	}
}

IGPCatalogueView::IGPCatalogueView(IGP& igp) : mIgp(igp)
{
	SetFrame(0, 0, 320, 480);
	mAlert.AddButton(u"OK");
}

std::vector<IGPGame*> IGPCatalogueView::Games() const
{
	switch (mTab)
	{
	case 0: return mIgp.List(IGP_LIST_BS);
	case 1: return mIgp.List(IGP_LIST_WN);
	case 2: return mIgp.List(IGP_LIST_CATALOG);
	default: return mIgp.List(IGP_LIST_SORTED);
	}
}

void IGPCatalogueView::SelectTab(int tab)
{
	if (tab < 0 || tab > 3)
		return;
	static const IGPList kLists[4] = {IGP_LIST_BS, IGP_LIST_WN, IGP_LIST_CATALOG, IGP_LIST_SORTED};
	mIgp.SetCurrentList(kLists[tab]);
	Update(mTab, tab);
	Update(mPage, 0);
	mInfo = nullptr;
	Changed();
}

int IGPCatalogueView::IconPages() const
{
	const int n = static_cast<int>(mIgp.List(IGP_LIST_CATALOG).size());
	return std::max(1, (n + ICONS_PER_PAGE - 1) / ICONS_PER_PAGE);
}

void IGPCatalogueView::IconOrigin(int i, int& x, int& y)
{
	const int page = i / ICONS_PER_PAGE, k = i % ICONS_PER_PAGE;
	x = page * 320 + ICON_LEFT + (k % 4) * ICON_STEP_X;
	y = ICON_TOP + (k / 4) * ICON_STEP_Y;
}

void IGPCatalogueView::OpenInformation(IGPGame* game)
{
	mInfo = game;
	if (game)
	{
		// Opening the page clears the game's new mark.
		std::remove(mIgp.Library().DocPath(game->GetCode() + "_" + mIgp.Library().lang + "_save").c_str());
		game->LoadScreenshots(mIgp.Library());
	}
	Changed();
}

void IGPCatalogueView::Refresh()
{
	if (mIgp.m_openInformation)
	{
		mIgp.m_openInformation = false;
		const std::vector<IGPGame*> games = Games();
		const int c = mIgp.Center(mIgp.CurrentList());
		if (static_cast<size_t>(c) < games.size())
			OpenInformation(games[static_cast<size_t>(c)]);
	}
	if (mIgp.m_shownErrorTextId >= 0 && Layer())
	{
		mAlert.SetTitle(u"");
		mAlert.SetMessage(mIgp.Text(mIgp.m_shownErrorTextId));
		mAlert.Show(*Layer(), 0.0f);
		mIgp.m_shownErrorTextId = -1;
	}
	// What the page shows: the state, the lists and the centre.
	const unsigned seen = static_cast<unsigned>(mIgp.GetState()) * 7919u +
						  static_cast<unsigned>(mIgp.Center(mIgp.CurrentList())) * 31u +
						  static_cast<unsigned>(mIgp.GameCount()) * 131u + (mIgp.m_spinnerShown ? 1u : 0u);
	if (seen != mSeen)
	{
		mSeen = seen;
		Changed();
	}
}

bool IGPCatalogueView::HandleTouch(const Touch& t)
{
	if (mAlert.IsShown())
		return mAlert.HandleTouch(t.phase, t.x, t.y);
	const bool grid = mTab == 2 && !mInfo;
	if (t.phase == 0)
	{
		mSwipeStartX = t.x;
		return t.y < TITLE_HEIGHT || t.y >= TAB_TOP || mInfo || mTab >= 2;
	}
	if (t.phase != 3)
		return t.y < TITLE_HEIGHT || t.y >= TAB_TOP || mInfo || mTab >= 2;
	// Taps, on lifting the finger.
	if (In(t, 6, 7, 64, 30))
	{
		if (mInfo)
			OpenInformation(nullptr);
		else
			mIgp.setState(IGP_STATE_QUIT);
		return true;
	}
	if (t.y >= TAB_TOP)
	{
		SelectTab(static_cast<int>(t.x) / kTabWidth);
		return true;
	}
	if (mInfo)
	{
		if (In(t, 110, 384, 100, 36))
			mIgp.OpenBuyLink(*mInfo, "", false);
		return true;
	}
	if (grid)
	{
		const float swipe = t.x - mSwipeStartX;
		if (swipe < -40 && mPage + 1 < IconPages())
			Update(mPage, mPage + 1);
		else if (swipe > 40 && mPage > 0)
			Update(mPage, mPage - 1);
		else
		{
			const std::vector<IGPGame*> games = Games();
			for (size_t i = 0; i < games.size(); ++i)
			{
				int x, y;
				IconOrigin(static_cast<int>(i), x, y);
				if (In(t, x - mPage * 320, y + TITLE_HEIGHT, ICON_SIZE, ICON_SIZE))
				{
					OpenInformation(games[i]);
					break;
				}
			}
		}
		return true;
	}
	return mTab == 3;
}

const IGPCatalogueView::Picture& IGPCatalogueView::Decode(const std::string& png) const
{
	auto found = mPictures.find(png.data());
	if (found != mPictures.end())
		return found->second;
	Picture& p = mPictures[png.data()];
	png_image image;
	std::memset(&image, 0, sizeof(image));
	image.version = PNG_IMAGE_VERSION;
	if (!png.empty() && png_image_begin_read_from_memory(&image, png.data(), png.size()) &&
		image.width <= 2048 && image.height <= 2048)
	{
		image.format = PNG_FORMAT_RGBA;
		p.rgba.resize(PNG_IMAGE_SIZE(image));
		if (png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr))
		{
			p.width = static_cast<int>(image.width);
			p.height = static_cast<int>(image.height);
		}
		else
			p.rgba.clear();
	}
	else
		png_image_free(&image);
	return p;
}

void IGPCatalogueView::DrawPicture(OverlayCanvas& canvas, const std::string& png, int x, int y, int w, int h,
	float shade) const
{
	const Picture& p = Decode(png);
	if (!p.width || !p.height)
	{
		canvas.Fill(x, y, w, h, kGrey);
		return;
	}
	for (int j = 0; j < h; ++j)
		for (int i = 0; i < w; ++i)
		{
			const unsigned char* s = &p.rgba[(static_cast<size_t>(j * p.height / h) * p.width + i * p.width / w) * 4];
			canvas.Blend(x + i, y + j,
				OverlayColour{static_cast<std::uint8_t>(s[0] * shade), static_cast<std::uint8_t>(s[1] * shade),
					static_cast<std::uint8_t>(s[2] * shade), s[3]},
				255);
		}
}

void IGPCatalogueView::Text(OverlayCanvas& canvas, const std::u16string& text, int pixels, int x, int y, int w, int h,
	OverlayColour colour, bool centred) const
{
	OverlayFont& font = OverlayFont::Shared();
	if (!font.Ready())
		return;
	const std::u32string fitted = font.FitTail(OverlayDecode(text), pixels, w);
	const OverlayFont::LineMetrics line = font.Line(pixels);
	const int baseline = y + (h - (line.ascent + line.descent)) / 2 + line.ascent;
	font.Draw(canvas, fitted, pixels, centred ? x + (w - font.Measure(fitted, pixels)) / 2 : x, baseline, colour);
}

void IGPCatalogueView::Paint(OverlayCanvas& canvas) const
{
	canvas.Fill(0, 0, 320, 480, kBack);
	canvas.Fill(0, 0, 320, TITLE_HEIGHT, kBar);
	canvas.Fill(6, 7, 64, 30, kSelected);
	Text(canvas, mInfo ? u"Back" : mIgp.Text(4), 14, 6, 7, 64, 30, kWhite);
	const std::vector<IGPGame*> games = Games();
	Text(canvas, mInfo ? mInfo->GetName() : mIgp.Text(kTabText[mTab]), 18, 76, 0, 238, TITLE_HEIGHT, kWhite);
	if (mIgp.GetState() < IGP_STATE_IDLE && mIgp.GetState() != IGP_STATE_NONE)
		Text(canvas, mIgp.Text(19), 18, 0, 200, 320, 40, kGrey);
	else if (mInfo)
	{
		DrawPicture(canvas, mInfo->GetIcon(), 14, 56, ICON_SIZE, ICON_SIZE, 1.0f);
		Text(canvas, mInfo->GetName(), 18, 80, 56, 230, 28, kWhite, false);
		Text(canvas, mInfo->HasPrice() ? std::u16string(mInfo->GetPrice().begin(), mInfo->GetPrice().end()) : u"",
			15, 80, 84, 230, 24, kGrey, false);
		Text(canvas, mInfo->GetDescription(), 14, 14, 120, 292, 24, kWhite, false);
		for (int i = 0; i < 3; ++i)
		{
			const bool wide = mInfo->IsLandscape(i);
			DrawPicture(canvas, mInfo->GetScreenshot(i), 14 + i * 100, 160, 92, wide ? 61 : 138, 1.0f);
		}
		canvas.Fill(110, 384, 100, 36, kButton);
		Text(canvas, mIgp.Text(6), 16, 110, 384, 100, 36, kWhite);
	}
	else if (mTab <= 1)
	{
		const int c = mIgp.Center(mIgp.CurrentList());
		for (int d : {-1, 1, 0})
		{
			const int i = c + d;
			if (i < 0 || static_cast<size_t>(i) >= games.size())
				continue;
			const int w = d ? 100 : 161, h = d ? 158 : 255;
			const int x = 160 + d * 118 - w / 2, y = 80 + (255 - h) / 2;
			DrawPicture(canvas, games[static_cast<size_t>(i)]->GetSplash(), x, y, w, h, d ? 0.6f : 1.0f);
			if (games[static_cast<size_t>(i)]->m_hasNewPrice)
				canvas.Fill(x + w - 18, y + 4, 14, 14, kBadge);
		}
		if (static_cast<size_t>(c) < games.size())
			Text(canvas, games[static_cast<size_t>(c)]->GetName(), 18, 0, 350, 320, 30, kWhite);
	}
	else if (mTab == 2)
	{
		for (size_t i = 0; i < games.size(); ++i)
		{
			int x, y;
			IconOrigin(static_cast<int>(i), x, y);
			x -= mPage * 320;
			if (x < 0 || x >= 320)
				continue;
			y += TITLE_HEIGHT;
			DrawPicture(canvas, games[i]->GetIcon(), x, y, ICON_SIZE, ICON_SIZE, 1.0f);
			Text(canvas, games[i]->GetShortName(), 12, x - 8, y + ICON_SIZE + 2, ICON_SIZE + 16, 16, kWhite);
			const std::string mark = games[i]->GetCode() + "_" + mIgp.Library().lang + "_save";
			if (games[i]->m_priceUpdated || Exists(mIgp.Library().DocPath(mark)))
				canvas.Fill(x + ICON_SIZE - 12, y - 4, 16, 16, kBadge);
		}
		for (int p = 0; p < IconPages(); ++p)
			canvas.Fill(160 - IconPages() * 8 + p * 16, 418, 8, 8, p == mPage ? kWhite : kGrey);
	}
	else
	{
		Text(canvas, mIgp.Text(21), 16, 14, 60, 292, 30, kWhite, false);
		Text(canvas, mIgp.Text(25), 14, 14, 100, 292, 30, kGrey, false);
	}
	canvas.Fill(0, TAB_TOP, 320, 480 - TAB_TOP, kBar);
	for (int tab = 0; tab < 4; ++tab)
	{
		if (tab == mTab && !mInfo)
			canvas.Fill(tab * kTabWidth, TAB_TOP, kTabWidth, 480 - TAB_TOP, kSelected);
		Text(canvas, mIgp.Text(kTabText[tab]), 12, tab * kTabWidth, TAB_TOP, kTabWidth, 480 - TAB_TOP, kWhite);
	}
}
