// The pictures and meshes of NumberOrder, AnimalCounter, Cube and Triangles.
#ifndef CORTEX_TOOLS_DATAGEN_MINIGAMESCART_H
#define CORTEX_TOOLS_DATAGEN_MINIGAMESCART_H

#include <cstdint>
#include <string>

namespace mgb
{
	struct Out;
}

namespace mgc
{
	//! The counter of the next number: digits 0..9, its panel (10) and its label (11).
	bool WriteNumberOrderArt(mgb::Out& out);
	//! The animals and their question badges, the counter panel and the ready button.
	bool WriteAnimalCounterArt(mgb::Out& out);
	//! The blue and the yellow cube and the title panel.
	bool WriteCubeArt(mgb::Out& out);
	//! The counter panel.
	bool WriteTrianglesArt(mgb::Out& out);
	//! The text of a cube mesh of edge 16 in that colour, as the cube minigames use.
	std::string CubeMeshText(std::uint32_t colour);
}

#endif
