// The units of a layout: each turns one item record into scene nodes every frame and
// draws the item's 2-D overlays after the layout's scene. UIUIcon is one menu card:
// background, icon, label, the new and off marks, an optional volume slider and an
// optional number under the card. UIUNavigator is the page navigator: a centre piece
// with a caption (the page counter by default) and two arrows that step the layout.
#ifndef CORTEX_GAMEMENU_UIUNIT_H
#define CORTEX_GAMEMENU_UIUNIT_H

#include "GameMenu/UILayout.h"
#include "GameMenu/UIUZoom.h"

#include <string>

class AnimObject2D;
class NMAspriteSceneNode;

class UIUnit
{
public:
	UIUnit();
	virtual ~UIUnit() {}

	//! Binds the unit to record n, creates its nodes and becomes unit n of the layout.
	virtual void build(UILayout& layout, int n) = 0;
	//! Applies the record to the nodes; redraws them when dirty.
	virtual void update() = 0;
	//! 2-D overlays, after the layout's scene.
	virtual void render() = 0;

	UIUnitCore* m_core;
	UILayoutCore* m_layoutCore;
	UIPagePath* m_path;
	//! The navigator's caption: -3 m_caption, -2 none, -1 the page counter, else a text id.
	int m_captionMode;
	wchar_t m_caption[64];
	NMTextSceneNode* m_node;
	//! The card must be drawn again into its node.
	bool m_dirty;
	irr::scene::ISceneManager* m_sceneMgr;
	UIUZoom m_zoom;

protected:
	//! The record rests in front of the player: overlays show.
	bool RestsInFront() const;
};

class UIUIcon : public UIUnit
{
public:
	enum { PATH_SIZE = 64, LABEL_SIZE = 41 };
	static const char* const k_MarksSprite;
	static const char* const k_MarksImage;

	UIUIcon();
	~UIUIcon() override;

	void build(UILayout& layout, int n) override;
	void update() override;
	void render() override;

	//! Copies at most 63 characters.
	void SetBackground(const char* path);
	void SetIcon(const char* path);
	//! Copies at most 40 characters.
	void SetLabel(const wchar_t* text);

	//! The slider's screen geometry: the card's centre, the bar's width and the knob's x.
	struct SliderGeometry
	{
		int cx, cy, w, half, knob;
	};
	SliderGeometry GetSliderGeometry() const;

	char m_bgPath[PATH_SIZE];
	char m_iconPath[PATH_SIZE];
	wchar_t m_label[LABEL_SIZE];
	irr::video::ITexture* m_bgTex;
	irr::video::ITexture* m_iconTex;
	int m_textId;
	AnimObject2D* m_marks;
	bool m_slider;
	//! A number shown under the card while above 0.
	int m_badge;
	int m_knobRect[4];
	//! 0..100; negative while switched off.
	int m_sliderValue;

private:
	void Redraw();
	irr::video::ITexture* Texture(const char* path) const;
};

class UIUNavigator : public UIUnit
{
public:
	UIUNavigator();
	~UIUNavigator() override;

	void build(UILayout& layout, int n) override;
	//! The arrows' visibility, light and animation; a release on an arrow posts a step.
	void update() override;
	//! The caption over the centre piece.
	void render() override;

	//! The caption as render draws it; empty for none.
	std::wstring GetCaption() const;

	const char* m_arrowSprite;
	const char* m_arrowImage;
	NMAspriteSceneNode* m_centre;
	NMAspriteSceneNode* m_left;
	NMAspriteSceneNode* m_right;
	int m_leftId;
	int m_rightId;

private:
	NMAspriteSceneNode* NewPiece(irr::scene::ISceneNode* parent, int id, int frame, const irr::core::vector3df& pos);
};

#endif
