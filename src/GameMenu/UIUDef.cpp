/*
 * Wraps menu indexes round, limits the colour style and loads menu sprites, which the caller owns
 * and which may be null.
 */
#include "GameMenu/UIUDef.h"

#include "Common/Assert.h"
#include "Common/ASpriteManager.h"
#include "Common/AnimObject2D.h"
#include "MiniGame/MiniGameServices.h"
#include "Root.h"

int getOff(int a, int b, int n)
{
	if (a == b)
		return 0;
	int d = a - b;
	if (d < 0)
		d += n;
	// The shorter way round wins: of 6 items, 5 against 0 gives -1, while exactly half, 3 against
	// 0, stays 3.
	return d > n / 2 ? d - n : d;
}

int round_clamp(int a, int step, int n)
{
	int v = a + step;
	// One turn is added, so step must not go below -n: 0 with step -1 of 5 gives 4.
	if (v < 0)
		v += n;
	return v % n;
}

int getPN(int a, int off, int num)
{
	NM_ASSERT(off > -num && off < num);
	int v = a + off;
	if (v >= num)
		v %= num;
	if (v < 0)
		v += num;
	return v;
}

int ClampColorStyle(int style)
{
	return style >= 0 && style <= 5 ? style : 0;
}

int GetMenuColorStyle()
{
	return ClampColorStyle(MiniGameServices::GetColorStyle());
}

AnimObject2D* NewMenuSprite(const char* sprite, const char* image, float scale)
{
	if (!ASpriteManager::msSingleton || !Root::msSingleton || !Root::msSingleton->m_pDriver)
		return nullptr;
	AnimObject2D* a = new AnimObject2D;
	if (!a->Load(sprite, image))
	{
		delete a;
		return nullptr;
	}
	a->SetEnabled(true);
	a->SetVisible(true);
	a->SetScale(scale, scale);
	return a;
}
