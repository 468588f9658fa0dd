// The catalogue's demo pictures: the "window" file's fourteen and the pictures of the
// demo catalogue's games.
#ifndef CORTEX_TOOLS_DATAGEN_CATALOGUEART_H
#define CORTEX_TOOLS_DATAGEN_CATALOGUEART_H

#include <string>

//! Picture i (0..13) of the "window" file, in the file's order, as PNG bytes.
std::string CatalogueWindowImage(int i);
//! The mark on the icon of a game with news: a red disc with a white "!".
std::string CatalogueBadge();

//! What a demo game is about, which its pictures show.
enum class DemoGameLook
{
	Brain,    //!< the running game itself
	Garden,   //!< sliding flower tiles
	Road,     //!< a race on a coast road, screenshots in landscape
	Numbers,  //!< a grid where no number repeats
	Words     //!< hidden words in a grid of letters
};

struct DemoGamePictures
{
	std::string cover;  //!< 161 x 255 PNG with the title at its top
	std::string icon;   //!< 57 x 57 PNG with the cover's emblem
	//! PNG 160 x 240, or for the road game JPEG 240 x 160; empty when a JPEG cannot be made.
	std::string screenshots[3];
};
//! A demo game's pictures in its colour, its title in capitals on the cover.
DemoGamePictures DemoGameArt(DemoGameLook look, const std::string& title, const unsigned char colour[3]);

#endif
