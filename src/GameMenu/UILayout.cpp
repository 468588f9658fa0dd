#include "GameMenu/UILayout.h"

#include "Common/Assert.h"

UIPagePath* UILayout::mpUIPagePath = nullptr;

UIPagePath* UILayout::getPath()
{
	NM_ASSERT(mpUIPagePath);
	return mpUIPagePath;
}
